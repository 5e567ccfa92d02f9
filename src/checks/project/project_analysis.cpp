/*
 * Drives the check of a whole project: the tender, then the current bid unit, then the renumbering
 * of bill codes. The order matters, because the bid step can fall back on the tender's result, and
 * renumbering reads the tender status that the check has just stored. Renumbering results are kept
 * per project until they are replaced or removed. Further entry points match bill libraries and
 * set bill flags.
 */
#include "checks/project/project_analysis.h"

#include "checks/compare/compare_analysis.h"
#include "checks/project/library_matcher.h"
#include "frame/settings.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

bool IsTenderExempt(IProject& project) {
  return TextToeZbFileStatus(project.GetPrjInfo().GetValue(L"招标文件状态")) ==
         eZbFileStatus::Exempt;
}

bool IsExcludedProgramType(IProject& project) {
  using enum eBaoPrjTypeEnum;
  const eBaoPrjTypeEnum type = ProgramTypeOf(project);
  return type == IndustryNetwork || type == QinghaiRenovation || type == QinghaiOverhaul;
}

bool NeedsNewCodes(IProject& project, ePrjPhaseType phase) {
  return phase == ePrjPhaseType::Tender &&
         Info(project, ePrjInfoEnum::TenderStatus) == eZbFileStatusToText(eZbFileStatus::Passed) &&
         !KeepsTenderCodes(CurrentEdition()) && !IsExcludedProgramType(project) &&
         project.GetPendingList().empty();
}

void SetBillFlags(IProject& project, ePrjPhaseType kind, TextView unitKey) {
  const IRptRelMgr& relations = Tessalib::GetRptRelMgr();
  for (const tagRPTREL* relation : relations.GetRelations(RelationKeyOf(project), kind)) {
    // Logic reports are left out, and so are reports that the unit does not hold.
    if (relations.GetReportClass(relation->tableName) == ReportClass::Logic) continue;
    if (IQuantityMgr* table = project.GetQuantityMgr(unitKey, relation->tableName)) {
      CCommToolkit::SetBillFlag(*table, project);
    }
  }
}

}  // namespace

void CtrptAnalysis::CheckProjectData(IProgresser* sink, const CString& fileStatus,
                                     IProject* project) {
  if (!project) return;
  const ePrjPhaseType phase = PhaseOf(*project);
  // Goes by the status that the caller passes in, while IsTenderExempt reads the one stored in the
  // project.
  if (phase == ePrjPhaseType::Tender && TextToeZbFileStatus(fileStatus) == eZbFileStatus::Exempt)
    return;
  if (sink) sink->SetProgressText(L"正在检测工程数据...", 1);

  const bool tenderPassed = CheckTender(*project, phase);
  // Runs whatever the tender's outcome; that outcome matters only if there is no current unit.
  if (phase == ePrjPhaseType::Bid) CheckCurrentBid(*project, tenderPassed);
  ResequenceBillCodes(*project, phase);
}

bool CtrptAnalysis::CheckTender(IProject& project, ePrjPhaseType phase) {
  const Edition province = TextToeProviceSoft(GridProvinceText());
  const bool inTenderPhase = phase == ePrjPhaseType::Tender;
  if (!(inTenderPhase || ChecksTenderInEveryPhase(province)) || IsTenderExempt(project))
    return false;
  const bool passed = CheckTenderFile(&project);
  // Marking needs a passed tender, but the library match after it depends only on phase and
  // edition, so a failed tender is matched too.
  if (passed && MarksOwnerSuppliedItems(province)) MarkOwnerSuppliedItems(&project);
  if (inTenderPhase && MatchesBillLibraries(province)) MatchBillLibrary(&project);
  return passed;
}

void CtrptAnalysis::CheckCurrentBid(IProject& project, bool tenderPassed) {
  IPrjUnit* unit = project.GetUnitMgr().GetCurrentUnit();
  CString droppedMessage;
  const bool passed =
      unit ? CheckBidFile(&project, UnitIdOf(*unit), &droppedMessage, /*detailed=*/false)
           : tenderPassed;
  const eTbFileStatus status = passed ? eTbFileStatus::CheckPassed : eTbFileStatus::CheckFailed;
  if (unit) unit->SetFileStatus(status);
  SetInfo(project, ePrjInfoEnum::BidStatus, eTbFileStatusToText(status));
  // Only a passed check leads to a comparison; a failed one has its unit's comparison counts
  // cleared in RecordBidCheck.
  if (passed) CCompaertAnalysis().CompareCurrentUnit(&project);
}

void CtrptAnalysis::ResequenceBillCodes(IProject& project, ePrjPhaseType phase) {
  // Dropped before the need for new codes is tested, so a project that gets none does not go on
  // showing an earlier run's result.
  results_.erase(&project);
  resequencer_.Reset();
  if (NeedsNewCodes(project, phase)) {
    using enum eProjectItemType;
    for (const eProjectItemType part : {Building, Installation, Undivided}) {
      resequencer_.ResequenceBills(project, phase, eProjectItemTypeToText(part));
    }
    resequencer_.ResequenceTenderReports(project);
  }
  tagRESEQRESULT& result = results_[&project];
  result.count = resequencer_.TakeResult(result.log);
}

int CtrptAnalysis::GetResequenceResult(CString* log, IProject* project) {
  // Indexing adds an empty entry for a project not seen before, which then reports a count of 0
  // and an empty log.
  const tagRESEQRESULT& result = results_[project];
  if (log) *log = result.log;
  return result.count;
}

// Results are keyed by address. Call this before a project is destroyed, or another one created at
// the same address would find its entry.
void CtrptAnalysis::RemoveResequenceResult(IProject* project) { results_.erase(project); }

void CtrptAnalysis::MatchBillLibrary(IProject* project) { CKuMatcher().Run(*project); }

bool CtrptAnalysis::SetTenderBillFlags(IProject* project) {
  SetBillFlags(*project, ePrjPhaseType::Tender, unit_key::kTender);
  return true;
}

bool CtrptAnalysis::SetBidBillFlags(IProject* project) {
  const IPrjUnit* unit = project->GetUnitMgr().GetCurrentUnit();
  if (unit) SetBillFlags(*project, ePrjPhaseType::Bid, UnitIdOf(*unit));
  return unit != nullptr;
}

}  // namespace zentrix
