#include "checks/fees/other_fee_items.h"

#include <algorithm>
#include <utility>

#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_rules.h"
#include "frame/numbers.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kAmountKey = L"项目费用项金额不一致项";

bool IsOtherItems(const FeeTable& table) { return Contains(table.name, table_name::kOtherItems); }

bool IsProvisionalName(TextView name) {
  return IsOneOf(name, {row_name::kProvisionalSum, row_name::kProvisionalPrice});
}

bool IsSectionName(TextView name) {
  return IsOneOf(name, {row_name::kListedByOwner, row_name::kAddedByBidder});
}

constexpr int kZeroPlaces = 6;

bool IsAboveZero(TextView text) {
  const double value = ToNumber(text);
  return value > 0 && !DataConvert::FloatEqual(value, 0, kZeroPlaces);
}

// Neither a heading nor a row left out of the checks.
bool IsItemRow(const IWorkItem& row) {
  return !IsHeading(row) && row.GetItemType() != ItemType::Unchecked;
}

// `name` is the row's name without white space, as in "合 计".
bool IsTotalRow(const IWorkItem& row, TextView name) {
  return row.GetOrder() == row_name::kTotal || name == row_name::kTotal;
}

// Empty, 0 or 0.00: left for the bidders to price.
bool IsUnpriced(TextView amount) {
  return DataConvert::FloatEqual(ToNumber(amount), 0, kZeroPlaces);
}

bool IsSectionOrEmptyRow(const IWorkItem& row, TextView name, Style style) {
  if (IsSectionName(name)) return true;
  return !IsStationWorks(style) && !IsAboveZero(row.GetTotalPrice()) &&
         !IsAboveZero(row.GetAmount());
}

}  // namespace

OtherFeeItemComparison::OtherFeeItemComparison(const FeeTablePair& tables, tagCMPCOUNTS& counts)
    : tables_(tables),
      counts_(counts),
      inBids_(CurrentPhase() == ePrjPhaseType::Bid || CurrentPhase() == ePrjPhaseType::Evaluation),
      bidderMayAdd_(tables.checked.table.GetName() == table_name::kOtherItems &&
                    AllowsBidderAddedOtherItems(tables.checked.edition)) {
  if (IsOtherItems(tables.reference)) IndexRows();
}

bool OtherFeeItemComparison::Handles(TextView itemKey) const {
  if (!IsOtherItems(tables_.reference)) return false;
  const Edition edition = tables_.reference.edition;
  if (ComparesAllOtherItemsByName(edition)) return true;
  if (AllowsBidderAddedOtherItems(edition)) return IsOneOf(itemKey, {mark::kLacking, kAmountKey});
  return FindsLackingOtherItemsInBids(edition) && inBids_ && itemKey == mark::kLacking;
}

void OtherFeeItemComparison::CompareOtherFeeItems(const tagLOGICERROR& rule,
                                                  FeeItemReport& report) {
  if (report.Key() == mark::kAdded) ReportAdded(rule, report);
  if (report.Key() == mark::kLacking) ReportLacking(rule, report);
  if (Contains(report.Key(), kAmountKey)) ReportDifferingAmounts(rule, report);
}

bool OtherFeeItemComparison::IsCompared(const NamedRow& row) const {
  if (row.name.empty()) return false;
  if (inBids_ && SkipsProvisionalSumsInBids(tables_.reference.edition)) {
    return !IsProvisionalName(row.name);
  }
  return !IsSectionOrEmptyRow(*row.row, row.name, tables_.reference.style);
}

std::vector<OtherFeeItemComparison::NamedRow> OtherFeeItemComparison::RowsToCompare(
    const FeeTable& table, bool mayAddRows) const {
  std::vector<NamedRow> rows;
  bool inAddedSection = false;
  for (int i = 0; i < table.RowCount(); ++i) {
    const IWorkItem* row = table.rows[i];
    CString name = CCommToolkit::FilterSpecialChar(row->GetName());
    if (mayAddRows && IsSectionName(name)) inAddedSection = name == row_name::kAddedByBidder;
    if (!IsItemRow(*row)) continue;
    // The bidder's own rows are never reported, but each of them keeps its name from lacking.
    NamedRow named{std::move(name), row, i, inAddedSection};
    if (inAddedSection || IsCompared(named)) rows.push_back(std::move(named));
  }
  return rows;
}

void OtherFeeItemComparison::IndexRows() {
  referenceRows_ = RowsToCompare(tables_.reference, /*mayAddRows=*/false);
  checkedRows_ = RowsToCompare(tables_.checked, bidderMayAdd_);
  for (const NamedRow& named : referenceRows_) referenceByName_[named.name].push_back(named.index);
  for (const IWorkItem* row : tables_.reference.rows) {
    if (IsItemRow(*row)) listedByReference_.insert(CCommToolkit::FilterSpecialChar(row->GetName()));
  }
}

tagLOGICERROR OtherFeeItemComparison::LineFor(const tagLOGICERROR& rule, TextView name,
                                              TextView shownName) const {
  tagLOGICERROR line = FindFeeRows(name, tables_.referenceMaps, tables_.checkedMaps);
  line.message = WithItemName(rule.message, shownName);
  return line;
}

void OtherFeeItemComparison::ReportAdded(const tagLOGICERROR& rule, FeeItemReport& report) {
  for (const NamedRow& checked : checkedRows_) {
    // A row that the tender lists, though unpriced and so not compared, is not the bidder's own.
    if (checked.addedByBidder || listedByReference_.contains(checked.name)) continue;
    report.Write(LineFor(rule, checked.name, checked.name));
    report.SetMark(mark::kAdded);
    ++counts_.added;
  }
}

void OtherFeeItemComparison::ReportLacking(const tagLOGICERROR& rule, FeeItemReport& report) {
  TextSet matched;
  for (const NamedRow& checked : checkedRows_) matched.insert(checked.name);
  for (const NamedRow& reference : referenceRows_) {
    if (matched.contains(reference.name)) continue;
    const bool isLastOfItsName = referenceByName_.at(reference.name).back() == reference.index;
    if (!isLastOfItsName) continue;
    tagLOGICERROR line = LineFor(rule, reference.name, reference.row->GetName());
    // The checked table may hold the name in a row that does not count.
    line.secondRow = -1;
    report.Write(std::move(line));
    report.SetMark(mark::kLacking);
    ++counts_.lack;
  }
}

// What the tender leaves unpriced, such as 计日工, is the bidder's to price, and so is a total over
// it, whether the tender leaves the total empty or sums only what it priced. Rows that are not
// compared for being empty count too.
bool OtherFeeItemComparison::LeavesRowsOpen(TextView amountField) const {
  return std::ranges::any_of(tables_.reference.rows, [amountField](const IWorkItem* row) {
    const CString name = CCommToolkit::FilterSpecialChar(row->GetName());
    return IsItemRow(*row) && !name.empty() && !IsSectionName(name) && !IsTotalRow(*row, name) &&
           IsUnpriced(row->GetField(amountField));
  });
}

// A name may stand in several blocks, such as 其他 under 暂列金额 and again under 暂估价: its rows
// answer to each other in order, and a checked row beyond the reference's rows of its name answers
// to the last of them.
void OtherFeeItemComparison::ReportDifferingAmounts(const tagLOGICERROR& rule,
                                                    FeeItemReport& report) {
  CFeeRuleExpr expression(tables_.checked.project, rule.kind);
  if (expression.Fields().size() != 2) return;
  const CString& amountField = expression.Fields()[0];
  const bool leavesRowsOpen = LeavesRowsOpen(amountField);
  TextMap<std::size_t> comparedOfName;
  for (const NamedRow& checked : checkedRows_) {
    const auto reference = referenceByName_.find(checked.name);
    if (checked.addedByBidder || reference == referenceByName_.end()) continue;
    const std::vector<int>& candidates = reference->second;
    const int referenceIndex =
        candidates[std::min(comparedOfName[checked.name]++, candidates.size() - 1)];
    const IWorkItem& referenceRow = *tables_.reference.rows[referenceIndex];
    const CString& expected = referenceRow.GetField(amountField);
    if (IsUnpriced(expected) || (leavesRowsOpen && IsTotalRow(referenceRow, checked.name))) {
      continue;
    }
    expression.SetValue(0, expected);
    expression.SetValue(1, checked.row->GetField(expression.Fields()[1]));
    if (expression.Check()) continue;

    tagLOGICERROR line = LineFor(rule, checked.name, checked.row->GetName());
    if (line.row < 0 || line.secondRow < 0) continue;
    line.row = referenceIndex;
    line.secondRow = checked.index;
    line.field = line.secondField = field::kTotalPrice;
    report.Write(std::move(line));
    ++counts_.mismatch;
  }
}

}  // namespace zentrix
