// The operations of CtrptAnalysis that take a file's reports through their checks, one by one.

#include <initializer_list>
#include <vector>

#include "checks/bills/bill_checker.h"
#include "checks/fees/logic_check.h"
#include "checks/project/project_analysis.h"
#include "frame/settings.h"

namespace zentrix {
namespace {

using Key = ePrjInfoEnum;

// Borrows the relation and the table, so both must stay alive while the report is in use.
struct Report {
  const tagRPTREL& relation;
  IQuantityMgr& table;
  bool isBill;
};

// The reports that the unit holds. Under full-cost pricing, one whose check column is empty is left
// out.
std::vector<Report> ReportsOf(IProject& project, const RelationList& relations, TextView unitKey,
                              CString tagRPTREL::* checkColumn = nullptr) {
  // The column filter needs both a caller that names a column and a project under full-cost
  // pricing; otherwise every report that the unit holds is kept.
  const bool goesByColumn = checkColumn && IsFullCostPriced(project);
  std::vector<Report> reports;
  for (const tagRPTREL* relation : relations) {
    IQuantityMgr* table = project.GetQuantityMgr(unitKey, relation->tableName);
    if (!table || (goesByColumn && (relation->*checkColumn).empty())) continue;
    const ReportClass reportClass = Tessalib::GetRptRelMgr().GetReportClass(relation->tableName);
    reports.push_back({*relation, *table, reportClass != ReportClass::Logic});
  }
  return reports;
}

// The logic check says nothing about codes, so its verdict leaves codesUnique at true.
struct Verdict {
  bool passed;
  bool logicOk;
  bool codesUnique = true;
};

// The price limit's reports are checked as a bid's are.
Verdict CheckPricedReport(IProject& project, const Report& report, TextView unitId,
                          tagCHECKTALLY& tally) {
  const CString& name = report.relation.tableName;
  if (report.isBill) {
    // A new checker for each report keeps the answers about logic and codes to that report, while
    // the caller's tally runs on across all of them.
    CCheckBillRpt checker;
    const bool passed = checker.CheckReport(project, report.table, name, ePrjPhaseType::Bid, tally);
    return {passed, checker.IsLogicOk(), checker.IsCodeUnique()};
  }
  CRptLogicCheck checker;
  const bool passed =
      checker.CheckTable(project, &report.table, name, ePrjPhaseType::Bid, tally, unitId);
  return {passed, checker.IsCheckOk()};
}

void SetCount(auto& target, Key key, int count) {
  SetInfo(target, key, CStringToolkit::IntToStr(count));
}

void SetLogicResult(auto& target, Key key, bool ok) {
  SetInfo(target, key,
          eLogicCheckResultToText(ok ? eLogicCheckResult::Passed : eLogicCheckResult::Failed));
}

// The counts of an earlier comparison do not survive a failed check.
void ClearCompareCounts(IPrjUnit& unit) {
  for (const Key key : {Key::UnitNewItems, Key::UnitMismatches, Key::UnitLackingItems})
    SetInfo(unit, key, {});
}

void ClearLimitCounts(IProject& project) {
  for (const Key key : {Key::LimitNewItems, Key::LimitMismatches, Key::LimitLackingItems})
    SetInfo(project, key, {});
}

// Puts a pending status and zeros in place before the reports are checked; CheckReportLogic
// overwrites them from its tally at the end.
void ResetLogicCheckInfo(IProject& project) {
  SetInfo(project, Key::LimitSummaryStatus, tagCHECKTALLY::kPending);
  for (const Key key :
       {Key::LimitItemFailures, Key::LimitUnpricedItems, Key::LimitItemsWithoutAmount})
    SetCount(project, key, 0);
}

void RecordBidCheck(IProject& project, TextView unitId, Verdict verdict,
                    const tagCHECKTALLY& tally) {
  const eTbFileStatus status =
      verdict.passed ? eTbFileStatus::CheckPassed : eTbFileStatus::CheckFailed;
  // An unknown unit id skips the unit's details, but the project's bid status is still written.
  if (IPrjUnit* unit = project.GetUnitMgr().FindUnit(unitId)) {
    unit->SetFileStatus(status);
    SetLogicResult(*unit, Key::UnitLogicResult, verdict.logicOk);
    SetCount(*unit, Key::UnitLogicErrors, tally.logicErrors);
    SetCount(*unit, Key::UnitErrors, tally.errors);
    SetCount(*unit, Key::UnitWarnings, tally.warnings);
    if (!verdict.passed) ClearCompareCounts(*unit);
  }
  SetInfo(project, Key::BidStatus, eTbFileStatusToText(status));
}

void DescribeRepeats(const CTextArray& reportNames, bool detailed, CString& message) {
  CString names;
  for (const CString& name : reportNames)
    names += Concat(names.empty() || name.empty() ? L"" : L"、", name);
  names += L"。";
  if (detailed) {
    message +=
        L"不可导入进行工程量清单对比！\r\n存在项目编码重复清单或重复的材料/设备的报表：" + names;
  } else {
    // Replaces what the message held, whereas the detailed form above appends to it.
    message = L"以下报表项目编码重复：" + names;
  }
}

}  // namespace

bool CtrptAnalysis::CheckTenderFile(IProject* project) {
  constexpr ePrjPhaseType kPhase = ePrjPhaseType::Tender;
  const RelationList relations =
      Tessalib::GetRptRelMgr().GetRelations(RelationKeyOf(*project), kPhase);
  CCheckBillRpt bills;
  CRptLogicCheck fees;
  tagCHECKTALLY tally;
  bool passed = true;
  for (const auto& [relation, table, isBill] :
       ReportsOf(*project, relations, unit_key::kTender, &tagRPTREL::tenderCheckColumn)) {
    // The &= operator does not short-circuit, so the reports after a failed one are still checked
    // and counted. Both checkers and the tally serve the whole file.
    passed &= isBill ? bills.CheckReport(*project, table, relation.tableName, kPhase, tally)
                     : fees.CheckTable(*project, &table, relation.tableName, kPhase, tally,
                                       unit_key::kTender);
  }

  SetCount(*project, Key::TenderErrors, tally.errors);
  SetCount(*project, Key::TenderWarnings, tally.warnings);
  // Counts derived from a tender that passed are blanked, so they cannot be read as belonging to
  // the failed one.
  if (!passed) {
    ClearLimitCounts(*project);
    project->GetPrjInfo().SetValue(info_key::kOwnerSuppliedCount, {});
  }
  // NeedsNewCodes reads this status later, so it has to be stored before renumbering is
  // considered.
  SetInfo(*project, Key::TenderStatus,
          eZbFileStatusToText(passed ? eZbFileStatus::Passed : eZbFileStatus::Failed));
  return passed;
}

bool CtrptAnalysis::CheckBidFile(IProject* project, const CString& unitId, CString* message,
                                 bool detailed) {
  const RelationList relations =
      Tessalib::GetRptRelMgr().GetRelations(RelationKeyOf(*project), ePrjPhaseType::Bid);
  return CheckBidReports(project, &relations, unitId, message, detailed);
}

bool CtrptAnalysis::CheckBidReports(IProject* project, const RelationList* relations,
                                    const CString& unitId, CString* message, bool detailed) {
  const Edition edition = CurrentEdition();
  const bool inBidPhase = CurrentPhase() == ePrjPhaseType::Bid;
  const bool listsEveryRepeat =
      ListsRepeatsInEvaluation(edition) && CurrentPhase() == ePrjPhaseType::Evaluation;
  tagCHECKTALLY tally;
  Verdict file{.passed = true, .logicOk = true};
  CTextArray withRepeats;
  for (const Report& report : ReportsOf(*project, *relations, unitId, &tagRPTREL::bidCheckColumn)) {
    const Verdict verdict = CheckPricedReport(*project, report, unitId, tally);
    // Outside the bid phase a failed report does not fail the file by itself. In evaluation, a
    // report that fails with unique codes leaves the file passed, while one that fails with
    // repeated codes fails it through the branch below.
    file.passed &= verdict.passed || !inBidPhase;
    file.logicOk &= verdict.logicOk;
    // Repeated codes count against the file when their report failed. Editions that list every
    // repeat in evaluation also count them on a passed report, provided the tally has noted a
    // repeat.
    if (!verdict.codesUnique && (!verdict.passed || (listsEveryRepeat && tally.repeated))) {
      withRepeats.push_back(report.relation.displayName);
      file.passed = false;
    }
  }

  // The message is optional; with null, repeats still fail the file but are not described.
  if (!withRepeats.empty() && message) DescribeRepeats(withRepeats, detailed, *message);
  // Comes after the message and before the record: the repeats are still described, yet the stored
  // status and the result are both a pass. The logic result is not touched.
  if (inBidPhase && PassesEveryBidCheck(edition)) file.passed = true;
  RecordBidCheck(*project, unitId, file, tally);
  return file.passed;
}

bool CtrptAnalysis::CheckReportLogic(IProject* project, const CString& unitId, std::intptr_t,
                                     std::intptr_t) {
  // The relations are looked up by the project's style text, not by RelationKeyOf as in the tender
  // and bid checks.
  const RelationList relations =
      Tessalib::GetRptRelMgr().GetRelations(Info(*project, Key::Style), ePrjPhaseType::Bid);
  ResetLogicCheckInfo(*project);
  tagCHECKTALLY tally;
  bool billsAddUp = true;
  // No check column is named, so reports with an empty one are included under full-cost pricing
  // too.
  for (const Report& report : ReportsOf(*project, relations, unitId)) {
    const Verdict verdict = CheckPricedReport(*project, report, unitId, tally);
    // Only bills decide the return value; logic reports make themselves felt through the tally.
    if (report.isBill) billsAddUp &= verdict.logicOk;
  }

  // Goes by the tally and not by billsAddUp, so the two can differ: with all bills in order and
  // two logic errors from a fee table, a failure is recorded here and the method still returns
  // true.
  SetLogicResult(*project, Key::LimitLogicResult, tally.logicErrors == 0);
  // Comparison counts of the price limit are blanked only when a bill does not add up; logic
  // errors from other reports leave them standing.
  if (!billsAddUp) ClearLimitCounts(*project);
  SetCount(*project, Key::LimitLogicErrors, tally.logicErrors);
  SetCount(*project, Key::LimitItemFailures, tally.itemFailures);
  SetCount(*project, Key::LimitUnpricedItems, tally.noPriceCount);
  SetCount(*project, Key::LimitItemsWithoutAmount, tally.noAmountCount);
  SetInfo(*project, Key::LimitSummaryStatus, tally.status);
  return billsAddUp;
}

}  // namespace zentrix
