#include "checks/fees/logic_check.h"

#include "checks/fees/provisional_blocks.h"
#include "checks/fees/table_check.h"
#include "checks/fees/table_comparison.h"

namespace zentrix {

bool CRptLogicCheck::CheckTable(IProject& project, IQuantityMgr* table, TextView tableName,
                                ePrjPhaseType phase, tagCHECKTALLY& tally, TextView unitId) {
  if (!table) return true;
  table->SetState(TableState::Unchecked);
  verdict_.tableOk = true;
  const FeeTable feeTable(project, *table, tableName, unitId);
  FeeTableCheck(feeTable, verdict_, tally).Run(phase);
  return verdict_.tableOk;
}

void CRptLogicCheck::CompareFeeTable(IProject& project, IQuantityMgr* reference,
                                     IQuantityMgr* checked, TextView unitKey,
                                     tagCMPCOUNTS& counts) {
  if (!reference || !checked) return;
  checked->SetCompareMode(CompareMode::Compared);
  const CString& name = reference->GetName();
  CompareItems({project, *reference, name, unitKey}, {project, *checked, name, unitKey}, verdict_,
               counts);
}

void CRptLogicCheck::CompareOtherItems(IQuantityMgr* reference, IQuantityMgr* checked,
                                       tagCMPCOUNTS& counts) {
  if (!reference || !checked) return;
  reference->ResetMarks();
  checked->ResetMarks();
  if (!ProvisionalBlocks(reference).CompareWith(ProvisionalBlocks(checked), counts)) {
    verdict_.compareOk = false;
  }
}

void CRptLogicCheck::MarkLackingOtherItems(IQuantityMgr* first, IQuantityMgr* second) {
  if (!first) return;
  first->ResetMarks();
  ProvisionalBlocks(first).MarkLacking(ProvisionalBlocks(second));
}

}  // namespace zentrix
