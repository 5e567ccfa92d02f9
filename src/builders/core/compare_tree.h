#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>

#include "host/check_records.h"
#include "host/quantities.h"
#include "host/result_tree.h"

namespace zentrix {

// A node for the row at `rowIndex` of the output list, named after its item.
std::unique_ptr<CCmpResultNode> NewRowNode(const IWorkItem& item, int rowIndex);

// Files findings in the host's result tree, under the configured items that they belong to. What
// the root already holds stays. Without a root nothing is kept. No operation costs more for the
// rows that were filed before.
class CompareTree {
 public:
  explicit CompareTree(CCmpResultNode* root) : root_(root) {}

  CCmpResultNode* GetRoot() const { return root_; }

  // Adds the items of a bill table, and learns their keys in place of those known so far.
  void InitCompareTree(std::span<const tagCMPITEMCFG> items);
  // Adds the items of a fee or summary table, but for the top-level ones without a name.
  void BuildItemNodes(std::span<const tagNORMITEMCFG> items);

  // Both give null when there is no such item. A compare key is a field key and its qualifier.
  CCmpResultNode* FindItemNode(TextView name);
  CCmpResultNode* FindCompareItemNode(TextView compareKey);

  // Rows with equal keys under one item form a group. The row node is dropped when `itemNode` is
  // null, or when no item lists `fieldKey`.
  void AttachResultNode(CCmpResultNode* itemNode, std::unique_ptr<CCmpResultNode> rowNode);
  void AttachDifference(std::unique_ptr<CCmpResultNode> rowNode, TextView fieldKey);

 private:
  // The first row node of each key among the leading `indexed` children of an item node.
  struct RowNodeIndex {
    std::size_t indexed = 0;
    TextMap<CCmpResultNode*> byKey;
  };

  void AddCompareItemNode(CCmpResultNode& parent, const tagCMPITEMCFG& item);
  RowNodeIndex& IndexRowNodes(const CCmpResultNode& itemNode);

  CCmpResultNode* root_;
  TextMap<CString> itemNames_;          // By compare key.
  TextMap<CCmpResultNode*> itemNodes_;  // The answers of FindItemNode so far.
  std::unordered_map<const CCmpResultNode*, RowNodeIndex> rowNodes_;
};

}  // namespace zentrix
