/*
 * Runs two lists of check items over a table, first the configured ones and then those for price
 * logic. Each item is given the rows sorted into kinds and returns its findings, which Count adds
 * to the caller's tally and to the checker's own verdicts. The verdict on arithmetic starts afresh
 * with each imported table, while the other two carry over from table to table, so once false they
 * stay false.
 */
#include "checks/bills/bill_checker.h"

#include <span>

#include "checks/bills/price_logic.h"
#include "checks/bills/row_checker.h"
#include "frame/settings.h"
#include "host/configuration.h"
#include "host/names.h"

namespace zentrix {
namespace {

// A list for the report in the project's style comes before the report's general one.
const IItemCCMgr* FindCheckItems(const CheckedReport& report, ePrjPhaseType phase) {
  const IRptChkCmpMgr& configuration = Tessalib::GetRptChkCmpMgr();
  const ItemMgrQuery query{.phase = ePrjPhaseTypeToText(phase)};
  const CString styledName = Concat(report.name, bpBillPrjStyleEnumToText(report.style));
  // The styled list replaces the general one as a whole; the two are not merged.
  const IItemCCMgr* styled = configuration.GetItemMgr(styledName, query);
  return styled ? styled : configuration.GetItemMgr(report.name, query);
}

std::span<const tagLOGICITEMCFG> PriceLogicItems(const CheckedReport& report) {
  const IItemCCMgr* items = Tessalib::GetRptChkCmpMgr().GetItemMgr(
      report.name, {.priceLogic = true, .priceLimit = !report.table.IsSummaryKind()});
  return items ? items->GetCheckItems() : std::span<const tagLOGICITEMCFG>();
}

// An empty list still walks the rows once, which settles their kinds.
std::span<const tagLOGICITEMCFG> OrIdleItem(std::span<const tagLOGICITEMCFG> items) {
  // Static because the returned span points at it after the function has ended. It is tolerated,
  // so the extra walk cannot fail the table.
  static const tagLOGICITEMCFG kIdleItem{.tolerated = true};
  return items.empty() ? std::span(&kIdleItem, 1) : items;
}

}  // namespace

bool CCheckBillRpt::CheckReport(IProject& project, IQuantityMgr& table, TextView reportName,
                                ePrjPhaseType phase, tagCHECKTALLY& tally) {
  // Leaves before anything is reset, so the verdicts stay as the previous table left them.
  if (!table.SetImported()) return true;
  rows_ = RowsOf(&table);
  // Without this, rows sorted for the previous table could be reused by RowsFor, which trusts them
  // once they serve every item.
  sorted_ = {};
  MarkMeasureItems(project, table);
  logicOk_ = true;

  const CheckedReport report{.project = project,
                             .table = table,
                             .name = reportName,
                             .tender = phase == ePrjPhaseType::Tender,
                             .style = StyleOf(project),
                             .editionText = CurrentEditionText()};
  const IItemCCMgr* configured = FindCheckItems(report, phase);
  // With no list the price logic is skipped as well, and the result is whatever earlier tables
  // have led to.
  if (!configured) return result_;

  // The code checks in the loop use what is loaded here, so it must come first.
  codeStandard_.LoadRows(table);
  for (const auto items : {OrIdleItem(configured->GetCheckItems()), PriceLogicItems(report)}) {
    for (const tagLOGICITEMCFG& item : items) {
      // On the second side the total is checked once for the table as a whole instead of row by
      // row.
      const bool ofWholeTable = item.key == check_key::kTotalLogic && table.IsSecondSide();
      Count(ofWholeTable ? CheckTotalPriceLogic(report) : RunCheckItem(report, item.key, tally),
            item.tolerated, tally);
    }
  }
  return result_;
}

// All kinds are settled before any row is checked: the table indexes itself anew for the first
// lookup after each change.
const SortedRows& CCheckBillRpt::RowsFor(const CheckedReport& report, TextView key) {
  if (sorted_.servesEveryItem) return sorted_;
  // This shortens rows_ itself, so the removed rows are gone for all later items of this table
  // too.
  if (HasDirectFeeRows(report)) RemoveDirectFeeRows(rows_);
  sorted_ = SortRows(report, key, rows_);
  return sorted_;
}

CCheckBillRpt::Findings CCheckBillRpt::RunCheckItem(const CheckedReport& report, TextView key,
                                                    tagCHECKTALLY& tally) {
  const SortedRows& rows = RowsFor(report, key);
  using Code = CCheckCodeStandard;
  if (key == Code::kCodeItem) return {.failures = Code::CheckCodeItem(report, rows.headings)};
  if (key == Code::kCodeBillPartItem) {
    return {.failures = codeStandard_.CheckCodeBillPartItem(report, rows.items)};
  }
  if (key == Code::kCodeRepeat) return {.duplicates = codeStandard_.CheckCodeRepeat(report, rows)};
  if (key == Code::kBillRepeat) return {.duplicates = codeStandard_.CheckBillRepeat(rows.items)};
  if (key == Code::kFeeName) return {.duplicates = codeStandard_.CheckFeeName(rows.items)};
  // In a table of another kind this key is not handled here and falls through to the general field
  // check.
  if (key == Code::kMaterialName && report.table.GetTableKind() == TableKind::Material) {
    return {.duplicates = codeStandard_.CheckMaterialName(report, rows.items)};
  }
  if (IsNoPriceKey(key)) return {.logicErrors = CheckNoPriceLogic(key, rows.items, tally)};
  return CheckFields(report, key, rows);
}

CCheckBillRpt::Findings CCheckBillRpt::CheckFields(const CheckedReport& report, TextView key,
                                                   const SortedRows& rows) {
  const CCheckBillRow checker(report, key);
  CCheckBillRow::Failures failed = checker.CheckField(rows.items);
  // Measure rows take part in the row arithmetic, but only their logic errors are added; their
  // field failures are not counted.
  if (key == check_key::kRowLogic) failed.logic += checker.CheckField(rows.measures).logic;
  // Reports only that something failed, not how often, and drops any logic errors.
  if (key == check_key::kAmountOpposed) return {.uncountedFailure = failed.fields > 0};
  return {.failures = failed.fields, .logicErrors = failed.logic};
}

CCheckBillRpt::Findings CCheckBillRpt::CheckTotalPriceLogic(const CheckedReport& report) const {
  // A table without remaining rows passes. A wrong total counts as one error, whatever the number
  // of rows.
  if (rows_.empty() || CheckTableTotal(report.project, report.table)) return {};
  return {.logicErrors = 1};
}

void CCheckBillRpt::Count(const Findings& findings, bool tolerated, tagCHECKTALLY& tally) {
  // Three failed rows and two groups of duplicates count as five. If not tolerated, they add five
  // errors and make both the result and the uniqueness of codes false; if tolerated, they add five
  // warnings and leave those two alone.
  const int counted = findings.failures + findings.duplicates;
  (tolerated ? tally.warnings : tally.errors) += counted;
  tally.logicErrors += findings.logicErrors;
  if (findings.duplicates > 0) tally.repeated = true;
  // Comes before the return for tolerated items, so wrong arithmetic shows in IsLogicOk even when
  // the item is tolerated. It does not change result_ in either case.
  if (findings.logicErrors > 0) logicOk_ = false;
  if (tolerated) return;
  if (counted > 0 || findings.uncountedFailure) result_ = false;
  if (findings.duplicates > 0) codeUnique_ = false;
}

}  // namespace zentrix
