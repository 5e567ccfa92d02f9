#include "builders/bills/reference_rows.h"

#include <algorithm>
#include <vector>

#include "builders/bills/bid_placement.h"
#include "builders/bills/bill_table.h"
#include "builders/core/columns.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

// The bill keys of each bidder.
using KeySets = std::vector<KeySet>;

KeySets KeySetsOf(const BidderTables& bidders) {
  KeySets keySets;
  for (const auto& [bidder, table] : bidders) keySets.push_back(CollectBillKeys(table));
  return keySets;
}

bool SomeBidderLacks(const KeySets& keySets, TextView key) {
  return std::ranges::any_of(keySets, [key](const KeySet& keys) { return !keys.Find(key); });
}

bool IsSubtotal(const IWorkItem& item) { return item.GetName().starts_with(row_name::kSubtotal); }

// Whether a bid may leave a row of a repeated key without an item. Where the n-th item of a key
// takes the n-th row, a bid that has as many items of the key as the reference has rows fills them
// all, and one that has none lacks the key.
bool MayLackRepeats(const std::vector<const BillGrid::KeyRows*>& repeatedKeys,
                    const BillTableRules& rules, const KeySet& keys) {
  if (rules.HasGroups() || rules.ignoresMarkers) return true;
  return std::ranges::any_of(repeatedKeys, [&](const BillGrid::KeyRows* rows) {
    const IWorkItem& item = *rows->last.row->GetSourceItem();
    const std::size_t* held = keys.Find(rules.BillKeyOf(item));
    return held &&
           (*held <= rows->earlier.size() || rules.MatchKeyOf(item) != rules.BillKeyOf(item));
  });
}

// The rows of a repeated key that the bid leaves without an item of its own where the matcher
// places its items, which are the repeats that the comparison finds lacking. Where the rows of one
// material answer as one, they lack only together.
std::vector<CQuanRow*> FindLackedRepeats(const BillGrid& grid, const IQuantityMgr& bid,
                                         const KeySet& keys) {
  const std::vector<const BillGrid::KeyRows*> repeatedKeys = grid.RepeatedKeys();
  if (repeatedKeys.empty() || !MayLackRepeats(repeatedKeys, BillTableRules(bid), keys)) return {};
  BidPlacement placement(grid, bid);
  std::vector<bool> filled(grid.RankCount());
  for (const IWorkItem* item : placement.Items()) {
    const BidPlacement::Place place = placement.PlaceNext(*item);
    using enum BidPlacement::Outcome;
    if (place.outcome == Fills || place.outcome == AddsUp) filled[place.reference->rank] = true;
  }
  const BillTableRules& rules = placement.Rules();
  std::vector<CQuanRow*> lacked;
  for (const BillGrid::KeyRows* keyRows : repeatedKeys) {
    std::vector<BillGrid::ReferenceRow> rows = keyRows->earlier;
    rows.push_back(keyRows->last);
    TextSet filledMaterials;
    if (rules.mergesRepeats) {
      for (const BillGrid::ReferenceRow& row : rows) {
        if (filled[row.rank])
          filledMaterials.insert(rules.MaterialKeyOf(*row.row->GetSourceItem()));
      }
    }
    for (const BillGrid::ReferenceRow& row : rows) {
      if (filled[row.rank]) continue;
      if (rules.mergesRepeats &&
          filledMaterials.contains(rules.MaterialKeyOf(*row.row->GetSourceItem())))
        continue;
      lacked.push_back(row.row);
    }
  }
  return lacked;
}

// Marks a row lacking with `mark` as its key's rows are, for a bidder that holds the key.
void MarkLackedRepeats(BillGrid& grid, const BidderTables& bidders, const KeySets& keySets,
                       const auto& mark) {
  auto keys = keySets.begin();
  for (const auto& [bidder, table] : bidders) {
    const KeySet& held = *keys++;
    if (!table) continue;
    for (CQuanRow* row : FindLackedRepeats(grid, *table, held)) {
      if (mark(*row)) grid.NoteLackedBy(*row, *table);
    }
  }
}

}  // namespace

void AddTenderRows(BillGrid& grid, IProject& project, const IQuantityMgr& reference,
                   const IQuantityMgr* compared, const BidderTables& bidders) {
  const KeySets keySets = KeySetsOf(bidders);
  const BillTableRules rules(reference);
  const bool unmarked = compared && BillTableRules(*compared).unmarked;
  IQuantityMgr* companion = compared ? GetCompanionBillTable(project, *compared) : nullptr;
  if (companion) companion->LoadItems();
  const ColumnFields columns =
      ColumnsContaining(grid.columns, {side::kTender, field::kCode, field::kClarification},
                        side::kTenderPrefix, grid.multiBidder ? 0 : kFirstValueColumn);
  // Whether the row is marked; a row that a zero price in its bill excuses is not.
  const auto markLacking = [&](CQuanRow& row) {
    const IWorkItem& item = *row.GetSourceItem();
    if (!IsBillItem(item) || item.IsExcluded() || IsZeroPricedInBill(companion, item)) return false;
    SetMark(row, unmarked ? L"" : mark::kLacking, kNormal);
    row.NormalFlag() = unmarked || grid.multiBidder;
    return true;
  };

  for (IWorkItem* item : RowsOf(&reference)) {
    if (IsEmptySubItemRow(*item)) continue;
    CQuanRow& row = grid.AppendReference(*item);
    const CString key = rules.MatchKeyOf(*item);
    const bool counts = IsBillItem(*item) && !item->IsExcluded();
    if (counts) {
      grid.MapRepeatedRow(key);
    } else if (IsSubtotal(*item) || (IsBillItem(*item) && !grid.Find(key))) {
      grid.MapLastRow(key);
    }
    if (counts && SomeBidderLacks(keySets, key)) markLacking(row);
    ShowReferenceValues(row, *item, columns);
  }
  MarkLackedRepeats(grid, bidders, keySets, markLacking);
}

void AddReferenceRows(BillGrid& grid, const IQuantityMgr& reference, const BidderTables& bidders) {
  const KeySets keySets = KeySetsOf(bidders);
  const BillTableRules rules(reference);
  const bool showsShares = grid.analysis == PriceAnalysis::Unbalanced;
  const ColumnFields columns =
      ColumnsContaining(grid.columns, {side::kTender, field::kCode}, side::kTenderPrefix);

  for (IWorkItem* item : RowsOf(&reference)) {
    if (!showsShares && IsEmptySubItemRow(*item)) continue;
    CQuanRow& row = grid.AppendReference(*item);
    const CString key = rules.MatchKeyOf(*item);
    if (IsBillItem(*item)) {
      grid.MapRepeatedRow(key);
    } else if (IsSubtotal(*item) || item->GetOrder().starts_with(row_name::kTotal)) {
      grid.MapLastRow(key);
    }
    if (IsBillItem(*item)) {
      const bool lacking = SomeBidderLacks(keySets, key);
      if (lacking) SetMark(row, mark::kLacking, kNormal);
      row.BillItemFlag() = true;
      row.AnalysisFlag() = showsShares && grid.rules.unbalancedGrid && !lacking;
    }
    ShowReferenceValues(row, *item, columns);
  }
  MarkLackedRepeats(grid, bidders, keySets, [](CQuanRow& row) {
    SetMark(row, mark::kLacking, kNormal);
    row.AnalysisFlag() = false;
    return true;
  });
}

}  // namespace zentrix
