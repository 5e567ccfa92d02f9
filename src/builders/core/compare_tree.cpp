/*
 * Builds nodes for configured items and files row nodes beneath them. Setup adds the items and,
 * for bill tables, maps compare keys to item names; AttachDifference then goes from compare key to
 * name to node, and AttachResultNode adds the row there or groups it with its twin. Found nodes
 * are cached as raw pointers, so nodes must stay in the tree, and an item's children may only be
 * appended to, while a CompareTree is in use.
 */
#include "builders/core/compare_tree.h"

#include <utility>

#include "frame/bill_rules.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

// An item is the same item whether or not it is marked as carrying fees.
CString NormaliseFeeMarks(TextView key) {
  // Brackets are made half-width first, so that both spellings meet the tests below. "(费)X"
  // becomes "X", and "(费、补)X" becomes "(补)X".
  const CString text = HalfWidthBrackets(key);
  if (text.starts_with(L"(费)")) return RemoveAll(text, L"(费)");
  return text.starts_with(L"(费、补)") ? RemoveAll(text, L"费、") : text;
}

CCmpResultNode& AddItemNode(CCmpResultNode& parent, TextView name, TextView qualifier,
                            TextView fieldKeys, bool tolerated) {
  auto node =
      std::make_unique<CCmpResultNode>(CCmpResultNode::kNoRow, name, qualifier, L"", fieldKeys);
  node->firstFlag = tolerated;
  // The mark tells item nodes from row nodes: SearchItemNode accepts marked nodes, IndexRowNodes
  // unmarked ones.
  node->SetMark(true);
  return *parent.children.emplace_back(std::move(node));
}

void AddNormItemNode(CCmpResultNode& parent, const tagNORMITEMCFG& item) {
  CCmpResultNode& node = AddItemNode(parent, item.name, item.firstText, item.fieldKeys, item.flag);
  for (const tagNORMITEMCFG& child : item.children) AddNormItemNode(node, child);
}

// The first match of a level ends that level's scan, and of the matches so found the last wins.
CCmpResultNode* SearchItemNode(const CCmpResultNode& parent, TextView name) {
  // If X stands under both A and B, the one under B is kept; an X directly beside A and B is
  // returned instead of either.
  CCmpResultNode* found = nullptr;
  for (const auto& child : parent.children) {
    if (child->mark && child->code == name) return child.get();
    if (CCmpResultNode* below = SearchItemNode(*child, name)) found = below;
  }
  return found;
}

void TurnIntoGroup(CCmpResultNode& node) {
  // The clone must be taken before the texts are cleared, as it becomes the group's first row. The
  // node itself keeps its key and address, so the index still leads later twins to it.
  node.children.push_back(node.Clone());
  node.name.clear();
  node.firstValue.clear();
  node.secondValue.clear();
}

}  // namespace

std::unique_ptr<CCmpResultNode> NewRowNode(const IWorkItem& item, int rowIndex) {
  const CString key = item.GetKey(ItemKey::CodeAndName);
  if (const std::size_t at = key.find(kKeySeparator); at != CString::npos) {
    return std::make_unique<CCmpResultNode>(rowIndex, key.substr(0, at),
                                            key.substr(at + kKeySeparator.size()), key);
  }
  auto node = std::make_unique<CCmpResultNode>(rowIndex, item.GetCode(), item.GetName(), key);
  // The key stands in for a missing code.
  if (node->code.empty()) node->code = key;
  return node;
}

void CompareTree::InitCompareTree(std::span<const tagCMPITEMCFG> items) {
  itemNames_.clear();
  // Answers cached earlier, nulls included, would hide the nodes added below.
  itemNodes_.clear();
  if (!root_) return;
  for (const tagCMPITEMCFG& item : items) AddCompareItemNode(*root_, item);
}

void CompareTree::AddCompareItemNode(CCmpResultNode& parent, const tagCMPITEMCFG& item) {
  CCmpResultNode& node =
      AddItemNode(parent, item.name, item.qualifier, item.fieldKeys, item.firstFlag);
  node.secondFlag = item.secondFlag;
  // Field keys "a,b" with qualifier "Q" are learnt as "aQ" and "bQ". A compare key listed twice
  // leads to the name of the later item.
  for (const CString& key : SplitWords(item.fieldKeys, L','))
    itemNames_[key + item.qualifier] = item.name;
  for (const tagCMPITEMCFG& child : item.children) AddCompareItemNode(node, child);
}

void CompareTree::BuildItemNodes(std::span<const tagNORMITEMCFG> items) {
  itemNodes_.clear();
  for (const tagNORMITEMCFG& item : items) {
    if (root_ && !item.name.empty()) AddNormItemNode(*root_, item);
  }
}

CCmpResultNode* CompareTree::FindItemNode(TextView name) {
  if (const auto known = itemNodes_.find(name); known != itemNodes_.end()) return known->second;
  return itemNodes_[CString(name)] = root_ ? SearchItemNode(*root_, name) : nullptr;
}

CCmpResultNode* CompareTree::FindCompareItemNode(TextView compareKey) {
  const auto name = itemNames_.find(compareKey);
  return name == itemNames_.end() ? nullptr : FindItemNode(name->second);
}

CompareTree::RowNodeIndex& CompareTree::IndexRowNodes(const CCmpResultNode& itemNode) {
  RowNodeIndex& index = rowNodes_[&itemNode];
  // Resumes where the last call stopped, so that no child is indexed twice. try_emplace keeps the
  // first row of a key.
  for (; index.indexed < itemNode.children.size(); ++index.indexed) {
    CCmpResultNode& child = *itemNode.children[index.indexed];
    if (!child.mark) index.byKey.try_emplace(NormaliseFeeMarks(child.key), &child);
  }
  return index;
}

void CompareTree::AttachResultNode(CCmpResultNode* itemNode,
                                   std::unique_ptr<CCmpResultNode> rowNode) {
  if (!itemNode || !rowNode) return;
  rowNode->fieldKeys = itemNode->fieldKeys;
  const TextMap<CCmpResultNode*>& byKey = IndexRowNodes(*itemNode).byKey;
  const auto twin = byKey.find(NormaliseFeeMarks(rowNode->key));
  CCmpResultNode* parent = itemNode;
  if (twin != byKey.end()) {
    parent = twin->second;
    // Of three rows with one key, the first is a plain child, the second turns it into a group of
    // two, and the third joins that group.
    if (parent->children.empty()) TurnIntoGroup(*parent);
  }
  parent->children.push_back(std::move(rowNode));
}

void CompareTree::AttachDifference(std::unique_ptr<CCmpResultNode> rowNode, TextView fieldKey) {
  if (!rowNode) return;
  // Fee rates are told apart by the fee's name, which has to be read before the row node is moved
  // away.
  const TextView qualifier = IsFeeRateKey(fieldKey) ? CanonicalFeeName(rowNode->name) : TextView();
  CCmpResultNode* itemNode = FindCompareItemNode(Concat(fieldKey, qualifier));
  AttachResultNode(itemNode, std::move(rowNode));
}

}  // namespace zentrix
