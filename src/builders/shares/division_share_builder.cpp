/*
 * Lays out one row per reference division, writes each bidder's values into the rows with the same
 * key, and appends the divisions that only bidders have below a title. Init has to choose the
 * tables first. AddReferenceRows then fills the two key collections that MatchBidItems searches,
 * so it must run before any bidder is handled. Bidders are added only in the grid whose name
 * contains kGridName.
 */
#include "builders/shares/division_share_builder.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "builders/core/title_row.h"
#include "frame/numbers.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// Rows with a key of exactly this length can be hidden for a small share or listed as new. Longer
// keys are matched with the reference but never listed as new, and a bidder's shorter keys are
// skipped.
constexpr std::size_t kDivisionKeyLength = 6;
constexpr TextView kGridName = L"项目划分合价占比分析";
constexpr TextView kNewDivisionsTitle = L"对比单项新增项目划分";
constexpr TextView kDivisionTotalField = L"xmhfHj";

bool IsDivisionKey(TextView key) { return key.size() == kDivisionKeyLength; }

// The host's tables answer for some reference columns by their whole key.
const CString& ReferenceValue(const IWorkItem& item, TextView column) {
  // The key without its prefix is tried first, and an empty answer leads to the lookup by the
  // whole key.
  const CString& text = item.GetField(RemoveAll(column, side::kTenderPrefix));
  return text.empty() ? item.GetField(column) : text;
}

TextMap<double> DivisionTotalsOf(const IQuantityMgr* table) {
  TextMap<double> totals;
  for (const IWorkItem* item : RowsOf(table)) {
    const CString key = item->GetKey(ItemKey::Match);
    // Headings are left out so that a division's total is the sum of the items below it and does
    // not count the heading's own total as well.
    if (IsHeading(*item) || key.size() < kDivisionKeyLength) continue;
    totals[CCommToolkit::GetBillXmHfCode(key)] += ToNumber(item->GetTotalPrice());
  }
  return totals;
}

}  // namespace

CXmQzFxQuanInfoBuilder::CXmQzFxQuanInfoBuilder(IProject& project, IQuanInfoList& output)
    : CQuanInfoBuilder(project, nullptr, output),
      differenceThreshold_(ToNumber(Info(project, ePrjInfoEnum::DivisionDifferenceThreshold))),
      shareThreshold_(ToNumber(Info(project, ePrjInfoEnum::DivisionShareThreshold))) {}

void CXmQzFxQuanInfoBuilder::Init(TextView /*unitKey*/, TextView tableName, BuilderKind /*kind*/,
                                  bool /*multiBidder*/) {
  const CString reference = Info(project_, ePrjInfoEnum::DivisionReference);
  // The average is read from the tender unit's table; any other reference is the name of a unit
  // whose own table is used.
  mainTable_ = reference == baseline::kAverage
                   ? project_.GetQuantityMgr(unit_key::kTender, tableName)
                   : FindTableOfUnitNamed(project_, reference, tableName);
  bidders_ = AnalysisTablesOf(project_, project_.GetUnitMgr().GetDivisionUnits(), tableName);
}

void CXmQzFxQuanInfoBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  // Without a reference table the grid stays empty, even if bidders have tables.
  if (!mainTable_) return;
  AddReferenceRows();
  if (!Contains(Columns().gridName, kGridName)) return;
  for (const auto& [bidder, table] : bidders_) {
    const CString prefix = BidderPrefix(bidder);
    const RowList newDivisions = MatchBidItems(table, prefix);
    if (!newDivisions.empty()) AddNewDivisions(newDivisions, table, prefix);
  }
}

void CXmQzFxQuanInfoBuilder::AddReferenceRows() {
  const ColumnFields columns = ColumnsContaining(Columns(), {side::kTenderPrefix}, {});
  for (IWorkItem* item : RowsOf(mainTable_)) {
    if (IsBillItem(*item)) continue;
    // Recorded before the share test below, so that a division hidden as too small is not taken
    // for a new one when a bidder has it too.
    if (IsHeading(*item)) referenceDivisions_.insert(item->GetKey(ItemKey::Match));
    auto row = std::make_unique<CQuanRow>(item);
    for (const CColumnFieldPair& pair : columns) {
      ShowValue(*row, pair.column, ReferenceValue(*item, pair.column));
    }
    const CString key = GetRowMatchKey(*item);
    // The row is dropped before it is registered or inserted. With a threshold of 2, a division
    // with a share of 1.5 disappears, while a row with a longer key and the same share stays.
    if (IsDivisionKey(key) && IsFeeRatioOver(*row)) continue;
    // The pointer survives the move below, since only ownership passes to the output. If a key
    // repeats, both rows are shown but the later one receives the bidders' values.
    referenceRows_[key] = row.get();
    output_.InsertAt(output_.GetCount(), std::move(row));
  }
}

RowList CXmQzFxQuanInfoBuilder::MatchBidItems(const IQuantityMgr* table, TextView prefix) {
  const ColumnFields columns = ColumnsContaining(Columns(), {prefix}, {});
  RowList newDivisions;
  for (IWorkItem* item : RowsOf(table)) {
    if (IsBillItem(*item)) continue;
    const CString key = item->GetKey(ItemKey::Match);
    if (key.size() < kDivisionKeyLength) continue;
    if (const auto found = referenceRows_.find(key); found != referenceRows_.end()) {
      for (const CColumnFieldPair& pair : columns) {
        ShowValue(*found->second, pair.column, item->GetField(pair.column));
      }
    } else if (IsDivisionKey(key) && !referenceDivisions_.contains(key)) {
      newDivisions.push_back(item);
    }
  }
  return newDivisions;
}

void CXmQzFxQuanInfoBuilder::AddNewDivisions(const RowList& divisions, const IQuantityMgr* table,
                                             TextView prefix) {
  TextMap<double> totals = DivisionTotalsOf(table);
  const CString totalColumn = Concat(prefix, kDivisionTotalField);
  for (const IWorkItem* item : divisions) {
    const CString key = item->GetKey(ItemKey::Match);
    CQuanRow& row = NewDivisionRow(key);
    for (const tagGRIDCOLUMN& column : Columns().columns) {
      // This test must precede the next one, because the total's key contains the prefix too and
      // its cell would otherwise be blanked.
      if (column.key == totalColumn) {
        row.SetCell(column.key, CStringToolkit::DblToStr(totals[key]), kFlagged);
      } else if (Contains(column.key, prefix)) {
        // The bidder's other cells are blank but still flagged, so the whole group stands out.
        row.SetCell(column.key, {}, kFlagged);
      } else if (column.key.starts_with(side::kTenderPrefix)) {
        // The descriptive columns are filled from the bidder's own item, as the reference has
        // none. If several bidders share the row, the last one's texts remain.
        row.SetCell(column.key, ReferenceValue(*item, column.key), kNormal);
      }
    }
  }
}

CQuanRow& CXmQzFxQuanInfoBuilder::NewDivisionRow(const CString& key) {
  // Has to be tested before the lookup below, which inserts an entry and would make the map
  // non-empty. The title thus appears once, above the first new division.
  if (divisionRows_.empty()) AppendTitleRow(output_, Columns(), kNewDivisionsTitle);
  // A key seen for the first time gives a null slot, which the next line fills through the
  // reference. A second bidder with the same division gets the existing row.
  CQuanRow*& row = divisionRows_[key];
  if (!row) row = &NewInfoRow(output_, nullptr);
  return *row;
}

void CXmQzFxQuanInfoBuilder::ShowValue(CQuanRow& row, TextView column, const CString& text) const {
  row.SetCell(column, text, IsFeeRatioDiffOver(column, text) ? kFlagged : kNormal);
}

bool CXmQzFxQuanInfoBuilder::IsFeeRatioDiffOver(TextView column, TextView text) const {
  // The sign does not matter: with a threshold of 5, a difference of -6 is flagged just as 6 is.
  // Columns with another beginning are never flagged here.
  return column.starts_with(L"招标.fee_ratio-") &&
         IsBelow(differenceThreshold_, std::abs(ToNumber(text)));
}

bool CXmQzFxQuanInfoBuilder::IsFeeRatioOver(const CQuanRow& row) const {
  return IsBelow(std::abs(ToNumber(row.GetText(column_key::kTenderFeeRatio))), shareThreshold_);
}

}  // namespace zentrix
