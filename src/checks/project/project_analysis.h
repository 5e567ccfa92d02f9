#pragma once

#include <map>

#include "checks/project/resequencer.h"
#include "frame/components.h"

namespace zentrix {

// Only CheckProjectData and MarkOwnerSuppliedItems accept a null project.
class CtrptAnalysis final : public ITrptAnalysis {
 public:
  void CheckProjectData(IProgresser* sink, const CString& fileStatus, IProject* project) override;
  bool CheckTenderFile(IProject* project) override;
  void MarkOwnerSuppliedItems(IProject* project) override;
  bool CheckBidFile(IProject* project, const CString& unitId, CString* message,
                    bool detailed) override;
  bool CheckBidReports(IProject* project, const RelationList* relations, const CString& unitId,
                       CString* message, bool detailed) override;
  bool CheckReportLogic(IProject* project, const CString& unitId, std::intptr_t,
                        std::intptr_t) override;
  int GetResequenceResult(CString* log, IProject* project) override;
  void MatchBillLibrary(IProject* project) override;
  bool SetTenderBillFlags(IProject* project) override;
  bool SetBidBillFlags(IProject* project) override;
  void RemoveResequenceResult(IProject* project) override;

 private:
  struct tagRESEQRESULT {
    int count = 0;
    CString log;
  };

  // False also when the phase or the tender's status calls for no check.
  bool CheckTender(IProject& project, ePrjPhaseType phase);
  // Without a current unit, the project's bid status follows `tenderPassed`.
  void CheckCurrentBid(IProject& project, bool tenderPassed);
  void ResequenceBillCodes(IProject& project, ePrjPhaseType phase);

  CBillCodeResequencer resequencer_;
  std::map<const IProject*, tagRESEQRESULT> results_;
};

}  // namespace zentrix
