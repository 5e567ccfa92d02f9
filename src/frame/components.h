// What the host sees of the plug-in: one service and the six components that it hands out. Every
// operation runs on the caller's thread and borrows the host's objects for its own length.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <span>

#include "host/configuration.h"
#include "host/framework.h"
#include "host/grid.h"
#include "host/project.h"
#include "host/result_tree.h"
#include "host/text.h"

// The progress sink of a project check. Only SetProgressText is called on the host's.
class IProgresser {
 public:
  virtual ~IProgresser() = default;

  virtual bool SetProgressText(const CString& text, int step) = 0;
  // Runs what the project's phase calls for: the tender's checks and the re-numbering of its codes,
  // or the current bid's checks and its comparison with the tender. `fileStatus` is a text of
  // eZbFileStatusToText; `sink` may be null. Throws karbel::Exception when the re-numbering cannot
  // read or write a report.
  virtual void CheckProjectData(IProgresser* sink, const CString& fileStatus,
                                IProject* project) = 0;
};

// Checks a project's tables. Findings go onto the items and into the project's and units'
// information; a bool result says whether the check passed.
class ITrptAnalysis : public IProgresser {
 public:
  bool SetProgressText(const CString& /*text*/, int /*step*/) override { return false; }

  virtual bool CheckTenderFile(IProject* project) = 0;
  virtual void MarkOwnerSuppliedItems(IProject* project) = 0;
  // `message` names the reports with repeated codes: appended to when `detailed`, else replaced.
  virtual bool CheckBidFile(IProject* project, const CString& unitId, CString* message,
                            bool detailed) = 0;
  virtual bool CheckBidReports(IProject* project, const RelationList* relations,
                               const CString& unitId, CString* message, bool detailed) = 0;
  // The arithmetic of the price limit's tables. The last two arguments are not read.
  virtual bool CheckReportLogic(IProject* project, const CString& unitId, std::intptr_t,
                                std::intptr_t) = 0;
  // The number of codes that the project's last check changed, and their log.
  virtual int GetResequenceResult(CString* log, IProject* project) = 0;
  virtual void MatchBillLibrary(IProject* project) = 0;
  virtual bool SetTenderBillFlags(IProject* project) = 0;
  // False when the project has no current unit.
  virtual bool SetBidBillFlags(IProject* project) = 0;
  virtual void RemoveResequenceResult(IProject* project) = 0;
};

// Compares tables. Differences are marked on the items; the unit and price-limit file comparisons
// also record statuses and counts.
class ICompaertAnalysis {
 public:
  virtual void CompareCurrentUnit(IProject* project) = 0;
  // An empty `unitFilter` takes every unit.
  virtual void CompareUnits(IProject* project, const CString& unitFilter) = 0;
  virtual void CompareUnitsByRelations(IProject* project, const CString& unitFilter,
                                       const RelationList* relations) = 0;
  virtual void CompareWithTenderBill(IProject* project) = 0;
  virtual void CheckPriceLimitFile(IProject* project) = 0;
  virtual void CompareWithPriceLimit(IProject* project) = 0;
  virtual void CompareBillRows(IQuantityMgr* reference, IQuantityMgr* checked,
                               std::span<const tagLOGICITEMCFG> items) = 0;

 protected:
  ~ICompaertAnalysis() = default;
};

// Tells whether a file holds every report that its style requires.
class IFullReportCheck {
 public:
  virtual ~IFullReportCheck() = default;

  // `presentNames` must stay valid until Check has run.
  virtual void SetReports(const CTextArray* presentNames, Style style) = 0;
  // Throws karbel::Exception when the rules do not list the style.
  virtual void Check() = 0;
  // Empty when nothing is missing.
  virtual CString GetMissingMessage() const = 0;
  // Never null; rewritten by the next Check.
  virtual const CTextArray* GetExtraReports() const = 0;
};

// Opens project packages. Nothing is thrown, and nothing is written outside the folder given.
class ITrptZipAnalysis {
 public:
  // Checks the package against the project and unpacks its reports into `workFolder`. A refusal is
  // false, with its reason in `message`, which keeps its text when the refusal has none; the
  // information of the project and of its program is then as it was before the call.
  virtual bool ImportProjectFile(const CString& projectFile, const CString& workFolder,
                                 IProject* project, CString* message, bool asPriceLimit) = 0;
  // Unpacks the reports that the project has stored. The first argument is not read.
  virtual bool UnzipReportAttachments(const CString&, IProject* project, const CString& folder) = 0;
  virtual bool UnpackPackage(const CString& packageFile, const CString& folder) = 0;
  virtual const std::set<CString>& GetFilterRecords() const = 0;
  virtual const TextMap<CString>& GetMeasureRates() const = 0;
  virtual const TextMap<CString>& GetFeeRates() const = 0;
  // Accepts a package of another project name without asking the user.
  virtual void SetSkipNamePrompt(bool skip) = 0;
  virtual ~ITrptZipAnalysis() = default;
};

// Names of items that a renovation project's "表三" reports are to lose.
class IImportExclusions {
 public:
  virtual ~IImportExclusions() = default;
  // May be null.
  virtual const std::set<CString>* GetExcludedNames() const = 0;
};

// Default and Standard spread merged cells and keep six places of a bid's numbers. Any other mode
// does neither.
enum class ImportMode { Default = 0, Standard = 1, Plain = 2 };

class ITrptToQuantity {
 public:
  // Replaces the table's items by the records of a report data file. Nothing is thrown: a failure
  // clears the table's imported flag. `exclusions` may be null.
  virtual void Import(const CString& trptPath, IProject* project, IQuantityMgr* table,
                      ImportMode mode, const IImportExclusions* exclusions) = 0;

 protected:
  ~ITrptToQuantity() = default;
};

// Builds the host's grids: rows go into `output`, and findings under `root`, which may be null.
// Where a table or its configuration is missing, nothing is built.
class IQuanInfoBuilderService {
 public:
  virtual ~IQuanInfoBuilderService() = default;

  virtual void BuildCheckInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                              const CString& unitKey, const CString& tableName,
                              BuilderKind kind) = 0;
  virtual void BuildPriceLimitCheckInfo(IProject* project, CCmpResultNode* root,
                                        IQuanInfoList* output, const CString& unitKey,
                                        const CString& tableName, BuilderKind kind) = 0;
  virtual void BuildCompareInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                const CString& unitKey, const CString& tableName, bool multiBidder,
                                const CGridColumnSet* columns) = 0;
  virtual void BuildAnalysisInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                 const CString& unitKey, const CString& tableName, bool multiBidder,
                                 const CGridColumnSet* columns) = 0;
  virtual void BuildPriceLimitAnalysisInfo(IProject* project, CCmpResultNode* root,
                                           IQuanInfoList* output, const CString& unitKey,
                                           const CString& tableName, bool multiBidder,
                                           const CGridColumnSet* columns) = 0;
  virtual void BuildPriceReasonInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                    const CString& unitKey, const CString& tableName,
                                    bool multiBidder, const CGridColumnSet* columns,
                                    bool samePrice) = 0;
  virtual void BuildPriceReasonCompareInfo(IProject* project, CCmpResultNode* root,
                                           IQuanInfoList* output, const CString& unitKey,
                                           const CString& tableName, bool multiBidder,
                                           const CGridColumnSet* columns) = 0;
  virtual void BuildUnbalancedBidInfo(IProject* project, CCmpResultNode* root,
                                      IQuanInfoList* output, const CString& unitKey,
                                      const CString& tableName, bool multiBidder,
                                      const CGridColumnSet* columns) = 0;
  virtual void BuildKeyBillInfo(IProject* project, IQuanInfoList* output, const CString& tableName,
                                bool multiBidder, const CGridColumnSet* columns) = 0;
  virtual void BuildKeyBillCompareInfo(IProject* project, IQuanInfoList* output,
                                       const CString& tableName, bool multiBidder,
                                       const CGridColumnSet* columns) = 0;
  virtual void BuildPriceRangeInfo(IProject* project, IQuanInfoList* output, const CString& unitKey,
                                   const CString& tableName, bool multiBidder,
                                   const CGridColumnSet* columns) = 0;
  virtual void BuildOwnerMaterialInfo(IProject* project, IQuanInfoList* output,
                                      const CString& unitKey, const CString& tableName,
                                      bool multiBidder, const CGridColumnSet* columns) = 0;
  virtual void BuildBidderMaterialInfo(IProject* project, IQuanInfoList* output,
                                       const CString& unitKey, const CString& tableName,
                                       bool multiBidder, const CGridColumnSet* columns) = 0;
  virtual void BuildSubCostInfo(IProject* project, IQuanInfoList* output, const CString& tableName,
                                const CGridColumnSet* columns) = 0;
  // The name of the column set chooses the grid that is filled.
  virtual void BuildKuTableInfo(IProject* project, IQuanInfoList* leftGrid,
                                IQuanInfoList* bottomGrid, const CString& tableName,
                                const CGridColumnSet* columns) = 0;
  virtual void BuildKuCandidateInfo(int selectedRow, IQuanInfoList* leftGrid,
                                    IQuanInfoList* rightGrid, const CGridColumnSet* columns) = 0;
  // The second and the sixth argument are not read.
  virtual void BuildDivisionShareInfo(IProject* project, CCmpResultNode*, IQuanInfoList* output,
                                      const CString& unitKey, const CString& tableName, bool,
                                      const CGridColumnSet* columns) = 0;
};

// The service makes each component on first request and keeps it, except the package reader, which
// is new each time and the caller's. None is null. Ask from one thread at a time.
class ITrptService : public qel::framework::IService {
 public:
  static constexpr TextView kName = L"velkor.osgi.trptservice";

  virtual ITrptAnalysis* GetTrptAnalysis() = 0;
  virtual ICompaertAnalysis* GetCompaertAnalysis() = 0;
  virtual IFullReportCheck* GetFullReportCheck() = 0;
  virtual std::unique_ptr<ITrptZipAnalysis> CreateTrptZipAnalysis() = 0;
  virtual ITrptToQuantity* GetTrptToQuantity() = 0;
  virtual IQuanInfoBuilderService* GetQuanInfoBuilderService() = 0;
};
