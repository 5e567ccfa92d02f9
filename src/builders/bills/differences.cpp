/*
 * Reads the mark of each finished row and attaches matching nodes to the result tree. With one
 * bidder the mark alone decides, and the nodes are made from the row's items. With several, one
 * mark speaks for all of them, so BidderDifferences finds out for each bidder whether it lacks the
 * item or changed it, using its table's keys and the lists gathered while the grid was filled.
 * Those lists must be sorted, because they are searched by bisection.
 */
#include "builders/bills/differences.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "builders/bills/bill_grid.h"
#include "builders/core/builder.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

bool IsFlagged(const CQuanRow& row, TextView column) {
  // Looks the cell up without creating it; a missing cell counts as not flagged.
  const auto cell = row.GetCells().find(column);
  return cell != row.GetCells().end() && cell->second.flag == kFlagged;
}

// The mark only carried the key of the rate this far.
void RecordRate(CompareTree& tree, CQuanRow& row, const IWorkItem& item, int index,
                const CString& key) {
  auto node = NewRowNode(item, index);
  node->firstValue = item.GetErrorNote(key, note::kActual);
  node->secondValue = item.GetErrorNote(key, note::kExpected);
  tree.AttachDifference(std::move(node), key);
  SetMark(row, {}, kNormal);
}

}  // namespace

void RecordRowDifferences(CompareTree& tree, CQuanRow& row, int index) {
  // A copy, because RecordRate clears the cell while the text still serves as its key.
  const CString text = row.GetText(mark::kColumn);
  const IWorkItem* source = row.GetSourceItem();
  // Title rows have no source item and file nothing.
  if (!source) return;
  // The source of an added row is the bid's item itself.
  const IWorkItem& bidItem = row.GetMatchedItem() ? *row.GetMatchedItem() : *source;
  if (text == mark::kLacking) {
    tree.AttachDifference(NewRowNode(*source, index), check_key::kLack);
  } else if (text == mark::kAdded) {
    tree.AttachDifference(NewRowNode(bidItem, index), check_key::kNew);
  } else if (text == mark::kChanged) {
    // Files one node for each error key, so an item with three changed fields gets three nodes
    // with the same row index.
    for (const CString& key : bidItem.GetErrorKeys())
      tree.AttachDifference(NewRowNode(bidItem, index), key);
  } else if (IsFeeRateKey(text)) {
    RecordRate(tree, row, bidItem, index, text);
  }
}

bool BidderDifferences::Bidder::Has(TextView key) {
  // The index is built once and then kept. A bidder without a table gets an empty one and so lacks
  // every key.
  if (!keys) keys = IndexBidderKeys(table);
  return keys->Find(key) != nullptr;
}

BidderDifferences::BidderDifferences(CompareTree& tree, const CGridColumnSet& columns,
                                     const IQuantityMgr* reference, const BidderTables& bidders,
                                     const FilledItems& filled, const LackedRepeats& lacked,
                                     bool limitMode)
    : tree_(tree), reference_(reference), filled_(filled), lacked_(lacked), limitMode_(limitMode) {
  if (reference) referenceRules_.emplace(*reference);
  for (const auto& [name, table] : bidders) {
    Bidder bidder{.prefix = BidderPrefix(name), .table = table};
    for (const tagGRIDCOLUMN& column : columns.columns) {
      // Keeps pointers into the column set, which must therefore outlive this object as well.
      if (Contains(column.key, bidder.prefix)) bidder.columns.push_back(&column);
    }
    bidders_.push_back(std::move(bidder));
  }
}

void BidderDifferences::Record(CQuanRow& row, int index) {
  const CString text = row.GetText(mark::kColumn);
  if (text == mark::kAdded) return RecordAdded(row, index);
  if (IsFeeRateKey(text) && row.GetSourceItem()) {
    // Set by hand, since RecordRate attaches its node without going through File.
    foundAny_ = true;
    return RecordRate(tree_, row, *row.GetSourceItem(), index, text);
  }
  const CString key = text.empty() ? CString() : KeyOf(row);
  if (key.empty()) return;
  // One mark can report both kinds of difference. If it starts with the lacking text and also
  // contains the changed text, a bidder without the item gets a lacking node here, and one that
  // has it is handled by the second loop. Nodes for lacking items thus come before those for
  // changes.
  for (Bidder& bidder : bidders_) {
    if (text.starts_with(mark::kLacking) && Lacks(row, key, bidder))
      RecordLacking(row, index, bidder);
  }
  for (Bidder& bidder : bidders_) {
    if (Contains(text, mark::kChanged) && !Lacks(row, key, bidder))
      RecordChanged(row, index, bidder);
  }
}

// Empty unless the row shows a bill item of the reference.
CString BidderDifferences::KeyOf(const CQuanRow& row) const {
  const IWorkItem* item = row.GetSourceItem();
  // Compares tables by address, so a bill item of any other table gets no key and its row is
  // passed over.
  const bool isReferenceItem = item && IsBillItem(*item) && &item->GetQuantityMgr() == reference_;
  return isReferenceItem && referenceRules_ ? referenceRules_->MatchKeyOf(*item) : CString();
}

void BidderDifferences::RecordAdded(const CQuanRow& row, int index) {
  for (const Bidder& bidder : bidders_) {
    const CString codeKey = bidder.prefix + field::kCode;
    for (const tagGRIDCOLUMN* column : bidder.columns) {
      const CString& code = row.GetText(column->key);
      // The first bidder with a code in the row names the node, and the search stops there, so an
      // added row files one node.
      if (Contains(column->key, codeKey) && !code.empty())
        return File(index, code, column->caption, check_key::kNew);
    }
  }
  // Without a visible code the row still counts as a difference, only with no code or caption.
  File(index, {}, {}, check_key::kNew);
}

void BidderDifferences::RecordLacking(CQuanRow& row, int index, const Bidder& bidder) {
  // Sets the flags in limit mode and clears them otherwise.
  for (const tagGRIDCOLUMN* column : bidder.columns) row.CellFlag(column->key) = limitMode_;
  const TextView caption = bidder.columns.empty() ? TextView() : bidder.columns.back()->caption;
  File(index, row.GetText(column_key::kTenderCode), caption, check_key::kLack);
}

void BidderDifferences::RecordChanged(const CQuanRow& row, int index, const Bidder& bidder) {
  const CString& code = row.GetText(column_key::kTenderCode);
  TextSet filed;
  for (const tagGRIDCOLUMN* column : bidder.columns) {
    if (Contains(column->key, L"-") || !IsFlagged(row, column->key)) continue;
    // Without the bidder's prefix the column key is the plain field name that the rules are looked
    // up by. Columns without a rule file nothing.
    const auto rules = RuleKeysOf(eQuanCheckType::Compare, RemoveAll(column->key, bidder.prefix));
    if (rules.empty()) continue;
    File(index, code, column->caption, rules.front());
    // Remembers what the columns have reported. If a flagged column files key K and the item's
    // error keys are K and M, the loop below files only M, under the bidder's last caption.
    filed.insert(rules.front());
  }
  // A change of a field that no column shows is a change all the same.
  const IWorkItem* item = FilledBy(row, bidder);
  if (!item) return;
  const TextView caption = bidder.columns.empty() ? TextView() : bidder.columns.back()->caption;
  for (const CString& key : item->GetErrorKeys()) {
    if (IsCompareCheck(key) && filed.insert(key).second) File(index, code, caption, key);
  }
}

bool BidderDifferences::Lacks(const CQuanRow& row, TextView key, Bidder& bidder) const {
  // A key can be present and a repeat still missing: if the tender has a key twice and the bid
  // once, Has is true for both rows, and only lacked_ tells that the second has no item. Bidder is
  // not const because Has may build its index.
  return !bidder.Has(key) ||
         std::ranges::binary_search(
             lacked_, std::pair<const CQuanRow*, const IQuantityMgr*>(&row, bidder.table));
}

const IWorkItem* BidderDifferences::FilledBy(const CQuanRow& row, const Bidder& bidder) const {
  // Narrows the list to the pairs of this row by address, then picks the one whose item belongs to
  // the bidder's table.
  const auto items =
      std::ranges::equal_range(filled_, &row, std::ranges::less(), &FilledItems::value_type::first);
  const auto found = std::ranges::find(
      items, bidder.table, [](const auto& filled) { return &filled.second->GetQuantityMgr(); });
  return found == items.end() ? nullptr : found->second;
}

void BidderDifferences::File(int index, TextView code, TextView caption, TextView key) {
  foundAny_ = true;
  tree_.AttachDifference(std::make_unique<CCmpResultNode>(index, code, caption), key);
}

}  // namespace zentrix
