/*
 * Shows bidders' items beside a table of price ranges and marks unit prices that fall outside.
 * BuildRows first writes a row per range item and remembers the bill rows by a key made from code,
 * name, unit and character. Each bidder's items are then looked up by the same kind of key, and
 * their values go into that bidder's columns. Init must have found the range table, or nothing is
 * built.
 */
#include "builders/bills/price_range_builder.h"

#include <vector>

#include "builders/bills/bill_table.h"
#include "frame/bill_rules.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr wchar_t kRangePrefix[] = L"价格区间.";
// The columns before this one describe the range.
constexpr std::size_t kFirstBidderColumn = 7;

// Every row of a price-zone key, in the range table's order.
using RowMap = TextMap<std::vector<CQuanRow*>>;

// Range rows and bid items both get their key here, so a change to it applies to both sides and
// they still meet.
CString GetPriceZoneKey(const IWorkItem& item) {
  return NormaliseMaterialKey(
      Concat(CCommToolkit::HandlePriceZoneKey(field::kCode, item.GetKey(ItemKey::Match)),
             CCommToolkit::HandlePriceZoneKey(field::kName, item.GetName()),
             CCommToolkit::HandlePriceZoneKey(field::kUnit, item.GetUnit()),
             CCommToolkit::HandlePriceZoneKey(field::kCharacter, item.GetCharacter())));
}

RowMap AddPriceRangeRows(IQuanInfoList& output, const IQuantityMgr& ranges,
                         const CGridColumnSet& columnSet) {
  const ColumnFields columns =
      ColumnsContaining(columnSet, {L"价格区间", field::kCode}, kRangePrefix);
  RowMap rows;
  for (IWorkItem* item : RowsOf(&ranges)) {
    CQuanRow& row = NewInfoRow(output, item);
    ShowFields(row, *item, columns);
    // The map holds pointers while more rows are added, so the output must not move rows it
    // already has.
    if (IsBillItem(*item)) rows[GetPriceZoneKey(*item)].push_back(&row);
  }
  return rows;
}

// Both ends belong to the range: with 10 and 20 in the cells, 20 passes and 20.5 does not. The
// limits are read from the row itself, so its range cells must be filled before a bid is matched.
bool IsInRange(const CQuanRow& row, double price) {
  return ToNumber(row.GetText(L"价格区间.mincomprice")) <= price &&
         price <= ToNumber(row.GetText(L"价格区间.maxcomprice"));
}

void FillBidValues(CQuanRow& row, const IWorkItem& item, const ColumnFields& columns) {
  const CTextArray errorKeys = item.GetErrorKeys();
  for (const auto& [column, fieldName] : columns) {
    const CString& value = item.GetField(fieldName);
    const bool ok = IsComparableField(fieldName, errorKeys);
    // The unit price cell is judged by the range alone, other cells by the item's error keys.
    row.SetCell(column, value,
                fieldName == field::kComPrice ? IsInRange(row, ToNumber(value)) : ok);
    // An error key also flags the cell on the range side, even for a unit price within its range.
    if (!ok) row.CellFlag(kRangePrefix + fieldName) = kFlagged;
  }
}

// The n-th item of a key fills the n-th row of that key, so that a range table that repeats a key
// shows each repeat beside its own item; items beyond the key's rows are not shown.
void MatchBidItems(const RowMap& rows, const IQuantityMgr* bid, const ColumnFields& columns) {
  TextMap<std::size_t> taken;
  for (const IWorkItem* item : RowsOf(bid)) {
    if (IsHeading(*item)) continue;
    const CString key = GetPriceZoneKey(*item);
    const auto found = rows.find(key);
    if (found == rows.end()) continue;
    // Counting starts anew for each bidder. With two rows of a key, the third item finds place 2,
    // which is not below 2, and is passed over.
    std::size_t& place = taken[key];
    if (place < found->second.size()) FillBidValues(*found->second[place], *item, columns);
    ++place;
  }
}

}  // namespace

CPriceQjCmpQuanInfoBuilder::CPriceQjCmpQuanInfoBuilder(IProject& project, IQuanInfoList& output)
    : CBillQuanInfoBuilder(project, nullptr, output, nullptr) {
  multiBidder_ = true;
}

void CPriceQjCmpQuanInfoBuilder::Init(TextView /*unitKey*/, TextView tableName,
                                      BuilderKind /*kind*/, bool /*multiBidder*/) {
  mainTable_ = project_.GetQuantityMgr(eExcelTypeToText(eExcelType::PriceRange), tableName);
  bidders_ = AnalysisTablesOf(project_, project_.GetUnitMgr().GetPriceRangeUnits(),
                              RemoveAll(tableName, L"价格区间表"));
}

void CPriceQjCmpQuanInfoBuilder::BuildRows(TextView /*unitKey*/, TextView /*tableName*/) {
  if (!mainTable_) return;
  const RowMap rows = AddPriceRangeRows(output_, *mainTable_, Columns());
  for (const auto& [bidder, table] : bidders_) {
    const CString prefix = BidderPrefix(bidder);
    MatchBidItems(rows, table, ColumnsContaining(Columns(), {prefix}, prefix, kFirstBidderColumn));
  }
}

}  // namespace zentrix
