#include "builders/bills/reference_rows.h"

#include <algorithm>

#include "builders/bills/bill_table.h"
#include "builders/core/columns.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

bool SomeBidderLacks(const KeySets& keySets, TextView key) {
  return std::ranges::any_of(keySets, [key](const KeySet& keys) { return !keys.Find(key); });
}

bool IsSubtotal(const IWorkItem& item) { return item.GetName().starts_with(row_name::kSubtotal); }

}  // namespace

KeySets KeySetsOf(const BidderTables& bidders) {
  KeySets keySets;
  for (const auto& [bidder, table] : bidders) keySets.push_back(CollectBillKeys(table));
  return keySets;
}

void AddTenderRows(BillGrid& grid, IProject& project, const IQuantityMgr& reference,
                   const IQuantityMgr* compared, const KeySets& keySets) {
  const BillTableRules rules(reference);
  grid.IndexRepeatedBestMatches(reference, rules);
  const bool unmarked = compared && BillTableRules(*compared).unmarked;
  IQuantityMgr* companion = compared ? GetCompanionBillTable(project, *compared) : nullptr;
  if (companion) companion->LoadItems();
  const ColumnFields columns =
      ColumnsContaining(grid.columns, {side::kTender, field::kCode, field::kClarification},
                        side::kTenderPrefix, grid.multiBidder ? 0 : kFirstValueColumn);

  for (IWorkItem* item : RowsOf(&reference)) {
    if (IsEmptySubItemRow(*item)) continue;
    CQuanRow& row = grid.AppendReference(*item);
    const CString key = grid.KeyOf(rules, *item);
    const bool counts = IsBillItem(*item) && !item->IsExcluded();
    if (counts) {
      grid.MapRepeatedRow(key);
    } else if (IsSubtotal(*item) || (IsBillItem(*item) && !grid.Find(key))) {
      grid.MapLastRow(key);
    }
    if (counts && SomeBidderLacks(keySets, key) && !IsZeroPricedInBill(companion, *item)) {
      SetMark(row, unmarked ? L"" : mark::kLacking, kNormal);
      row.NormalFlag() = unmarked || grid.multiBidder;
    }
    ShowReferenceValues(row, *item, columns);
  }
}

void AddReferenceRows(BillGrid& grid, const IQuantityMgr& reference, const KeySets& keySets) {
  const BillTableRules rules(reference);
  grid.IndexRepeatedBestMatches(reference, rules);
  const bool showsShares = grid.analysis == PriceAnalysis::Unbalanced;
  const ColumnFields columns =
      ColumnsContaining(grid.columns, {side::kTender, field::kCode}, side::kTenderPrefix);

  for (IWorkItem* item : RowsOf(&reference)) {
    if (!showsShares && IsEmptySubItemRow(*item)) continue;
    CQuanRow& row = grid.AppendReference(*item);
    const CString key = grid.KeyOf(rules, *item);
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
}

}  // namespace zentrix
