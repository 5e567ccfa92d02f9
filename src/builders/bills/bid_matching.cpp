#include "builders/bills/bid_matching.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "builders/bills/bid_values.h"
#include "builders/bills/bill_table.h"
#include "builders/bills/measure_rows.h"
#include "builders/bills/unmatched_items.h"
#include "builders/core/builder.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

class BidMatcher {
 public:
  // By the rank of the reference row that was found last before them; 0 before any was.
  using Queues = std::map<std::size_t, RowList>;

  BidMatcher(BillGrid& grid, const IQuantityMgr& bid, TextView bidder)
      : grid_(grid),
        items_(RowsOf(&bid)),
        table_(bid),
        values_(grid, bidder),
        bidPrefix_(BidderPrefix(bidder)) {
    IndexPreferredItems();
  }

  // Gives the items that found no place.
  Queues FillRows() {
    Queues unmatched;
    std::size_t anchor = 0;
    for (IWorkItem* item : items_) {
      if (!TakesPart(*item)) continue;
      const BillGrid::ReferenceRow* reference = FindReference(*item, table_.MatchKeyOf(*item));
      if (!reference && IsHiddenEmptyRow(*item)) continue;
      if (reference) anchor = reference->rank;
      if (!reference || !Place(*item, *reference)) unmatched[anchor].push_back(item);
    }
    return unmatched;
  }

 private:
  bool TakesPart(const IWorkItem& item) const {
    using enum ItemType;
    const ItemType type = item.GetItemType();
    return (type != Heading && type != Detail && type != Measure && type != Remark) ||
           item.GetName().starts_with(row_name::kSubtotal) ||
           (grid_.rules.IsAnalysis() && item.GetOrder().starts_with(row_name::kTotal));
  }

  // Each repeat of a key in the reference is the counterpart of the bid's item of the same place
  // among that key's items, within the item's own group where materials are matched by group and
  // the reference has rows of the key in that group. The bid's further repeats find the last. Only
  // the items of a repeated key are counted.
  const BillGrid::ReferenceRow* FindReference(const IWorkItem& item, const CString& key) {
    const BillGrid::KeyRows* rows = grid_.FindRows(key);
    if (!rows) return nullptr;
    if (rows->earlier.empty()) return &rows->last;
    if (!table_.HasGroups()) return &rows->At(placesTaken_[key]++);
    const CString groupKey = Concat(key, kKeySeparator, table_.GroupOf(item));
    const std::vector<const BillGrid::ReferenceRow*>* inGroup = RowsInGroup(*rows, key, groupKey);
    if (!inGroup) return &rows->At(placesTaken_[key]++);
    return (*inGroup)[std::min(placesTaken_[groupKey]++, inGroup->size() - 1)];
  }

  // Sorts a repeated key's rows by their groups when an item of the key first looks for one.
  const std::vector<const BillGrid::ReferenceRow*>* RowsInGroup(const BillGrid::KeyRows& rows,
                                                                const CString& key,
                                                                const CString& groupKey) {
    if (groupedKeys_.insert(key).second) {
      const auto add = [&](const BillGrid::ReferenceRow& row) {
        rowsByGroup_[Concat(key, kKeySeparator, table_.GroupOf(*row.row->GetSourceItem()))]
            .push_back(&row);
      };
      for (const BillGrid::ReferenceRow& row : rows.earlier) add(row);
      add(rows.last);
    }
    const auto found = rowsByGroup_.find(groupKey);
    return found == rowsByGroup_.end() ? nullptr : &found->second;
  }

  // Only the view of shares gives the reference's empty rows a row of their own, a total row with
  // nothing but its order among them. Elsewhere the bid's are no additions for that.
  bool IsHiddenEmptyRow(const IWorkItem& item) const {
    return grid_.analysis != PriceAnalysis::Unbalanced && IsEmptySubItemRow(item);
  }

  bool Place(IWorkItem& item, const BillGrid::ReferenceRow& reference) {
    CQuanRow& row = *reference.row;
    if (filled_.size() <= reference.rank) filled_.resize(reference.rank + 1);
    if (filled_[reference.rank]) return Merge(item, row);
    const IWorkItem* preferred = PickPreferredBidItem(item);
    if (preferred && preferred->GetKey(ItemKey::Match) != item.GetKey(ItemKey::Match)) return false;
    row.SetMatchedItem(&item);
    filled_[reference.rank] = true;
    grid_.NoteFilledBy(row, item);
    values_.FillBidValues(row, item);
    return true;
  }

  bool Merge(const IWorkItem& item, CQuanRow& row) const {
    if (!table_.mergesMatched ||
        table_.MaterialKeyOf(row, *row.GetMatchedItem()) != table_.MaterialKeyOf(item)) {
      return false;
    }
    MergeInto(row, item, row.CellFlag(L"招标.amount"), kNormal, bidPrefix_);
    return true;
  }

  // Items with one match key can differ in their own keys only through the suffix of a best match,
  // so only keys that end in it are indexed.
  void IndexPreferredItems() {
    for (const IWorkItem* item : items_) {
      if (!IsBillItem(*item)) continue;
      CString key = GetRowMatchKey(*item);
      if (key.ends_with(field::kBestMatch) && !HasCompareChecks(item->GetErrorKeys())) {
        firstUnchanged_.try_emplace(std::move(key), item);
      }
    }
  }

  // Null when no other item is preferred.
  const IWorkItem* PickPreferredBidItem(const IWorkItem& item) const {
    if (firstUnchanged_.empty()) return nullptr;
    const auto found = firstUnchanged_.find(GetRowMatchKey(item));
    return found == firstUnchanged_.end() ? nullptr : found->second;
  }

  BillGrid& grid_;
  RowList items_;
  BillTableRules table_;
  BidValues values_;
  CString bidPrefix_;                 // Of the columns that hold this bidder's values.
  TextMap<std::size_t> placesTaken_;  // By repeated match key, and group where there are groups.
  TextSet groupedKeys_;
  TextMap<std::vector<const BillGrid::ReferenceRow*>> rowsByGroup_;  // By key and group.
  TextMap<const IWorkItem*> firstUnchanged_;
  std::vector<bool> filled_;  // By rank.
};

}  // namespace

void MatchBidItems(BillGrid& grid, const IQuantityMgr* bid, TextView bidder) {
  if (!bid) return;
  const BidMatcher::Queues queues = BidMatcher(grid, *bid, bidder).FillRows();
  if (!queues.empty() && grid.rules.IsAnalysis() && !std::exchange(grid.hasAddedItemsTitle, true)) {
    grid.AppendTitle(Contains(bid->GetName(), L"拆除") ? 0 : 1, kAddedItemsTitle);
  }
  UnmatchedItems unmatched(grid, *bid, bidder);
  for (const auto& [anchor, items] : queues) unmatched.AddUnmatchedBidItems(items);
  if (Contains(grid.columns.gridName, L"对比")) AppendBidSectionRows(grid, *bid, bidder);
}

}  // namespace zentrix
