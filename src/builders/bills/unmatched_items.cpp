/*
 * Gives the items of one bid that matched no reference row a place in the grid. An item is first
 * tried against the rows of earlier items of the same material; failing that, it gets a row of its
 * own, a mark and the bidder's values. The constructor gathers what these steps rely on: the
 * table's rules, the columns, and the codes that the bidder added.
 */
#include "builders/bills/unmatched_items.h"

#include "frame/bill_rules.h"

namespace zentrix {
namespace {

// An analysis has no columns for what a bidder calls an item, so the reference's show it.
constexpr TextView kIdentityFields[] = {
    field::kName,  field::kCode,         field::kCharacter, field::kUnit,
    field::kOrder, field::kMaterialName, field::kContent,
};

// A grid of one bidder may show an added item's code in a column without a side.
BidColumns ColumnsOfAddedItems(const BillGrid& grid, TextView bidder) {
  BidColumns columns = ParseBidColumns(grid.columns, bidder);
  for (const tagGRIDCOLUMN& column : ColumnsFrom(grid.columns, kFirstValueColumn)) {
    if (grid.multiBidder || !column.key.starts_with(field::kCode)) continue;
    columns.push_back({.kind = BidColumn::Kind::Value, .key = column.key, .field = column.key});
  }
  return columns;
}

// By the first item of each code.
TextMap<bool> FindItemsAddedByBidder(const IQuantityMgr& bid) {
  TextMap<bool> added;
  BidderAdditions additions;
  // IncludeNext runs for each row, even where the code is already present and try_emplace keeps
  // the first answer, because arguments are evaluated before the call. The tracker thus sees the
  // rows in order and without gaps.
  for (const IWorkItem* row : RowsOf(&bid))
    added.try_emplace(row->GetCode(), additions.IncludeNext(*row));
  return added;
}

bool IsRenovationFeeRow(const IWorkItem& item, TextView gridName) {
  return IsRenovationBill(gridName) && IsRenovationFeeName(item.GetName());
}

}  // namespace

UnmatchedItems::UnmatchedItems(BillGrid& grid, const IQuantityMgr& bid, TextView bidder)
    : grid_(grid),
      table_(bid),
      columns_(ColumnsOfAddedItems(grid, bidder)),
      bidPrefix_(BidderPrefix(bidder)),
      pricesHaveNoReference_(grid.rules.reasonablenessGrid || grid.rules.samePriceGrid) {
  // Stays empty where the table allows no additions, and then no item counts as standing under an
  // added heading.
  if (table_.allowsAdditions) addedByBidder_ = FindItemsAddedByBidder(bid);
}

void UnmatchedItems::AddUnmatchedBidItems(const RowList& items) {
  for (IWorkItem* item : items) {
    if (!MergeIntoEarlierRow(*item)) AddRow(*item);
  }
}

bool UnmatchedItems::MergeIntoEarlierRow(const IWorkItem& item) {
  if (!table_.mergesAdded) return false;
  const auto earlier = byMaterial_.find(table_.MaterialKeyOf(item));
  if (earlier == byMaterial_.end()) return false;
  const bool flag = grid_.rules.UnlessLimitMode(kFlagged);
  MergeInto(*earlier->second, item, flag, flag, bidPrefix_);
  return true;
}

void UnmatchedItems::AddRow(IWorkItem& item) {
  CQuanRow& row = table_.estimates ? grid_.AddToMaterialGroup(item) : grid_.Append(&item);
  item.SetHighlight(true);
  row.BillItemFlag() = IsBillItem(item);
  ShowMark(row, item);
  // Must follow ShowMark, which may have cleared NormalFlag; in an analysis the row is normal
  // whatever its mark.
  if (grid_.rules.IsAnalysis()) {
    row.NormalFlag() = true;
    for (const TextView name : kIdentityFields)
      row.SetCell(Concat(side::kTenderPrefix, name), item.GetField(name), kNormal);
  }
  const CTextArray errorKeys = item.GetErrorKeys();
  for (const BidColumn& column : columns_) {
    if (column.kind == BidColumn::Kind::Value) {
      ShowValue(row, item, column, errorKeys);
    } else if (pricesHaveNoReference_) {
      // A column of another kind gets no value; it is written only so that a view about unit
      // prices can flag it.
      row.SetCell(column.key, {}, grid_.rules.UnlessLimitMode(kFlagged));
    }
  }
  // Only rows recorded here can take later items: of three items of one material, the first adds
  // the row and the other two merge into it.
  if (table_.mergesAdded) byMaterial_[table_.MaterialKeyOf(item)] = &row;
}

void UnmatchedItems::ShowMark(CQuanRow& row, const IWorkItem& item) const {
  const CString& gridName = grid_.columns.gridName;
  // An item that fits neither case, such as a renovation fee row, gets no mark here and keeps its
  // NormalFlag.
  if (table_.unmarked || IsUnderBidderAddedHeading(item)) {
    SetMark(row, {}, kNormal);
  } else if (!Contains(gridName, table_name::kRenovationOtherCosts) &&
             item.GetItemType() != ItemType::Unchecked && !IsRenovationFeeRow(item, gridName)) {
    SetMark(row, mark::kAdded, kNormal);
    row.NormalFlag() = false;
  }
}

void UnmatchedItems::ShowValue(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                               const CTextArray& errorKeys) const {
  const ViewRules& rules = grid_.rules;
  // The ratio is calculated from the item and judged by the tolerance, so the error keys play no
  // part.
  if (column.field == field::kFeeRatio) {
    const double ratio = CalcFeeRatio(item);
    row.SetCell(column.key, CStringToolkit::DblToStr(ratio),
                rules.UnlessLimitMode(IsWithinTolerance(ratio, rules.feeRatioTolerance)));
    return;
  }
  const bool ok = !pricesHaveNoReference_ && IsComparableField(column.field, errorKeys);
  // Only a lone fee rate key takes over the mark that ShowMark has set; with two or more keys that
  // mark stays.
  if (!ok && errorKeys.size() == 1 && IsFeeRateKey(errorKeys.front())) {
    // The mark column carries the key to the recording of differences, which then clears it.
    SetMark(row, errorKeys.front(), kNormal);
    row.SetCell(L"投标.unit", item.GetUnit(), rules.UnlessLimitMode(ok));
  }
  row.SetCell(column.key, item.GetField(column.field), rules.UnlessLimitMode(ok));
}

bool UnmatchedItems::IsUnderBidderAddedHeading(const IWorkItem& item) const {
  const auto found = addedByBidder_.find(item.GetCode());
  return found != addedByBidder_.end() && found->second;
}

}  // namespace zentrix
