/*
 * Runs the configured items of one fee table through their checks in two passes. The first sends
 * each item to the standard checks, the total check, the by-row tax check or the general rule
 * check; the second acts on two fixed keys of the arithmetic list. A mode settled at construction
 * picks the list that the first pass reads. Findings gather in the caller's verdict and tally,
 * which are held by reference and must outlive the checker.
 */
#include "checks/fees/table_check.h"

#include "checks/fees/fee_rules.h"
#include "checks/fees/standard_checks.h"

namespace zentrix {
namespace {

bool IsProjectSummary(TextView name) {
  return IsOneOf(name, {table_name::kBidSummary, table_name::kLimitSummary});
}

bool IsCheckedAsSummary(const FeeTable& table) {
  if (table.name == table_name::kOtherItems) return ChecksOtherItemsAsSummary(table.edition);
  return IsProjectSummary(table.name) && ChecksSummariesByItem(table.edition);
}

// Such failures are listed and counted, but do not fail the table.
bool ForgivesFailedRows(const FeeTable& table) {
  return table.name == table_name::kBidSummary && HasUndividedBidSummary(table.edition) &&
         CurrentPhase() == ePrjPhaseType::Evaluation;
}

}  // namespace

FeeTableCheck::FeeTableCheck(const FeeTable& table, FeeVerdict& verdict, tagCHECKTALLY& tally)
    : table_(table),
      verdict_(verdict),
      tally_(tally),
      summaryChecks_(table, verdict, tally),
      summaryMode_(IsCheckedAsSummary(table)) {}

void FeeTableCheck::Run(ePrjPhaseType phase) {
  // In summary mode both passes read the same arithmetic list: here its rules are applied, and
  // RunSums then picks out the two keys it knows. A list that is not configured skips its own pass
  // only.
  if (const IItemCCMgr* items = FindItems(/*priceLogic=*/summaryMode_, phase)) RunFeeItems(*items);
  if (const IItemCCMgr* items = FindItems(/*priceLogic=*/true, phase)) RunSums(*items);
}

const IItemCCMgr* FeeTableCheck::FindItems(bool priceLogic, ePrjPhaseType phase) const {
  return table_.FindItems({.priceLogic = priceLogic,
                           .priceLimit = table_.table.IsPartKind(),
                           .phase = ePrjPhaseTypeToText(phase)});
}

FeeItemReport FeeTableCheck::ReportFor(const tagLOGICITEMCFG& item) const {
  return {item, table_.table.FindItemByName(item.key, ResultKind::Check)};
}

void FeeTableCheck::RunFeeItems(const IItemCCMgr& items) {
  const FeeItemMaps maps(table_);
  FeeRuleChecks ruleChecks(table_, maps, {verdict_, tally_, summaryMode_});
  FeeStandardChecks standardChecks(table_, maps, table_.unitKey, verdict_);
  for (const tagLOGICITEMCFG& item : items.GetCheckItems()) {
    FeeItemReport report = ReportFor(item);
    if (item.rules.empty()) {
      // Without rules, the fee total's errors count as logic errors and those of other items as
      // plain errors.
      int& errors = item.key == kFeeTotalKey ? tally_.logicErrors : tally_.errors;
      errors += standardChecks.CheckFeeItem(report);
    }
    for (const tagLOGICERROR& rule : item.rules) RunRule(rule, ruleChecks, report);
  }
}

void FeeTableCheck::RunRule(const tagLOGICERROR& rule, FeeRuleChecks& ruleChecks,
                            FeeItemReport& report) {
  if (summaryMode_ && report.Key() == L"投标总价与分项不符") {
    summaryChecks_.CheckTotalAgainstItems(report);
  } else if (!summaryMode_ && IsCheckedByRow(report.Key())) {
    ruleChecks.CheckTaxRule(rule, report);
    // Has to follow the check, so that rows failed by this rule leave the table passing.
    if (ForgivesFailedRows(table_)) verdict_.tableOk = true;
  } else {
    ruleChecks.CheckFeeItemRule(rule, report);
  }
}

// The exact tax key is checked by row in every table, and every key is in a project summary. A key
// that merely contains the tax name qualifies only in the fees-and-tax table of some editions.
bool FeeTableCheck::IsCheckedByRow(TextView itemKey) const {
  if (itemKey == kTaxName || IsProjectSummary(table_.name)) return true;
  return ChecksEveryTaxItemByRow(table_.edition) && table_.name == table_name::kFeesAndTax &&
         Contains(itemKey, kTaxName);
}

void FeeTableCheck::RunSums(const IItemCCMgr& items) {
  for (const tagLOGICITEMCFG& item : items.GetCheckItems()) {
    FeeItemReport report = ReportFor(item);
    if (item.key == L"各项费用汇总与投标报价校验") summaryChecks_.CheckFeeSummaryAgainstBid(report);
    if (item.key == L"子项费用汇总合计与各项费用校验") summaryChecks_.CheckSubItemSummary(report);
  }
}

}  // namespace zentrix
