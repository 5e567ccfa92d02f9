/*
 * Serves the host's calls for the different views. Most calls pack their arguments into a
 * BuildRequest and pass it to Run with a factory and, where needed, a build hook; Run creates the
 * builder, calls the hook and lets the builder go. Several calls share a factory, and then the
 * kind, the hook or the options tell the views apart. The two calls for Ku tables bypass Run and
 * drive CKuInfoBuilder themselves. Results go into the caller's lists, and nothing is returned.
 */
#include "builders/builder_service.h"

#include "builders/builder_factories.h"
#include "builders/libraries/library_match_builder.h"
#include "host/names.h"

namespace zentrix {
namespace {

using Factory = Builder (*)(const BuildRequest&);
using Hook = void (CQuanInfoBuilder::*)(TextView, TextView);
constexpr Hook kCheckHook = &CQuanInfoBuilder::BuildCheckInfo;
constexpr Hook kCompareHook = &CQuanInfoBuilder::BuildCompareInfo;

void Run(Factory create, const BuildRequest& request, Hook hook = &CQuanInfoBuilder::BuildInfo) {
  // The factories dereference both pointers, so this test must come before create.
  if (!request.project || !request.output) return;
  // A null builder means there is nothing to show, for example because the table is missing. The
  // builder is destroyed on leaving this block, so the output must not refer to anything it owns.
  if (const Builder builder = create(request)) {
    ((*builder).*hook)(request.unitKey, request.tableName);
  }
}

}  // namespace

// The caller's kind also picks the configured items: TenderCheck, UnitCheck and PriceLogicCheck
// query with compare off, other kinds with it on.
void CQuanInfoBuilderService::BuildCheckInfo(IProject* project, CCmpResultNode* root,
                                             IQuanInfoList* output, const CString& unitKey,
                                             const CString& tableName, BuilderKind kind) {
  // The request is filled by position, in the order of BuildRequest's members. Those left out keep
  // their defaults, so this is a single bidder without given columns, and the factory takes its
  // loading branch.
  Run(CreateCompareBuilder, {project, root, output, unitKey, tableName, kind}, kCheckHook);
}

void CQuanInfoBuilderService::BuildPriceLimitCheckInfo(IProject* project, CCmpResultNode* root,
                                                       IQuanInfoList* output,
                                                       const CString& unitKey,
                                                       const CString& tableName, BuilderKind kind) {
  // The hook is that of BuildCheckInfo; the factory differs, and queries for price limit items.
  Run(CreateXjBillBuilder, {project, root, output, unitKey, tableName, kind}, kCheckHook);
}

// Compare and Analysis select the same configured items, so this differs from BuildAnalysisInfo in
// the kind given to the builder and in the hook that is run.
void CQuanInfoBuilderService::BuildCompareInfo(IProject* project, CCmpResultNode* root,
                                               IQuanInfoList* output, const CString& unitKey,
                                               const CString& tableName, bool multiBidder,
                                               const CGridColumnSet* columns) {
  Run(CreateCompareBuilder,
      {project, root, output, unitKey, tableName, BuilderKind::Compare, multiBidder, columns},
      kCompareHook);
}

void CQuanInfoBuilderService::BuildAnalysisInfo(IProject* project, CCmpResultNode* root,
                                                IQuanInfoList* output, const CString& unitKey,
                                                const CString& tableName, bool multiBidder,
                                                const CGridColumnSet* columns) {
  Run(CreateCompareBuilder,
      {project, root, output, unitKey, tableName, BuilderKind::Analysis, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildPriceLimitAnalysisInfo(
    IProject* project, CCmpResultNode* root, IQuanInfoList* output, const CString& unitKey,
    const CString& tableName, bool multiBidder, const CGridColumnSet* columns) {
  // multiBidder does not change the choice of builder here, but still reaches its Init.
  Run(CreateXjBillBuilder,
      {project, root, output, unitKey, tableName, BuilderKind::Analysis, multiBidder, columns});
}

// samePrice does not go through Init: the factory gives it to the constructor of either candidate
// builder.
void CQuanInfoBuilderService::BuildPriceReasonInfo(IProject* project, CCmpResultNode* root,
                                                   IQuanInfoList* output, const CString& unitKey,
                                                   const CString& tableName, bool multiBidder,
                                                   const CGridColumnSet* columns, bool samePrice) {
  Run(CreatePriceCompareBuilder, {project, root, output, unitKey, tableName, BuilderKind::Analysis,
                                  multiBidder, columns, samePrice});
}

void CQuanInfoBuilderService::BuildPriceReasonCompareInfo(
    IProject* project, CCmpResultNode* root, IQuanInfoList* output, const CString& unitKey,
    const CString& tableName, bool multiBidder, const CGridColumnSet* columns) {
  // samePrice is left out and stays false.
  Run(CreatePriceCompareBuilder,
      {project, root, output, unitKey, tableName, BuilderKind::Compare, multiBidder, columns},
      kCompareHook);
}

void CQuanInfoBuilderService::BuildUnbalancedBidInfo(IProject* project, CCmpResultNode* root,
                                                     IQuanInfoList* output, const CString& unitKey,
                                                     const CString& tableName, bool multiBidder,
                                                     const CGridColumnSet* columns) {
  // A table of provisional works gets a bill builder here even without configured items, as in the
  // price reason views.
  Run(CreateAbnolCompareBuilder,
      {project, root, output, unitKey, tableName, BuilderKind::Analysis, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildKeyBillInfo(IProject* project, IQuanInfoList* output,
                                               const CString& tableName, bool multiBidder,
                                               const CGridColumnSet* columns) {
  // The host names no unit, so the tender's key is filled in.
  Run(CreateKeyBillInfoBuilder, {project, nullptr, output, unit_key::kTender, tableName,
                                 BuilderKind::Analysis, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildKeyBillCompareInfo(IProject* project, IQuanInfoList* output,
                                                      const CString& tableName, bool multiBidder,
                                                      const CGridColumnSet* columns) {
  // Kind and hook are those of BuildKeyBillInfo; only the factory makes this a different view.
  Run(CreateKeyBillCmpBuilder, {project, nullptr, output, unit_key::kTender, tableName,
                                BuilderKind::Analysis, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildPriceRangeInfo(IProject* project, IQuanInfoList* output,
                                                  const CString& unitKey, const CString& tableName,
                                                  bool multiBidder, const CGridColumnSet* columns) {
  // The unit key and multiBidder are passed on without effect on the rows: the builder's Init
  // reads only the table name, and its constructor fixes several bidders.
  Run(CreatePriceQjCmpBuilder,
      {project, nullptr, output, unitKey, tableName, BuilderKind::Analysis, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildOwnerMaterialInfo(IProject* project, IQuanInfoList* output,
                                                     const CString& unitKey,
                                                     const CString& tableName, bool multiBidder,
                                                     const CGridColumnSet* columns) {
  // The Material kind goes only to the builder's Init and column set-up, as this factory looks up
  // no configured items.
  Run(CreateWzBillCmpBuilder,
      {project, nullptr, output, unitKey, tableName, BuilderKind::Material, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildBidderMaterialInfo(IProject* project, IQuanInfoList* output,
                                                      const CString& unitKey,
                                                      const CString& tableName, bool multiBidder,
                                                      const CGridColumnSet* columns) {
  Run(CreateJYWZCmpBuilder,
      {project, nullptr, output, unitKey, tableName, BuilderKind::Material, multiBidder, columns});
}

void CQuanInfoBuilderService::BuildSubCostInfo(IProject* project, IQuanInfoList* output,
                                               const CString& tableName,
                                               const CGridColumnSet* columns) {
  // Although the kind is UnitCheck, the default hook runs and not the check hook.
  Run(CreateSubCostBuilder, {project, nullptr, output, unit_key::kTender, tableName,
                             BuilderKind::UnitCheck, false, columns});
}

void CQuanInfoBuilderService::BuildKuTableInfo(IProject* project, IQuanInfoList* leftGrid,
                                               IQuanInfoList* bottomGrid, const CString& tableName,
                                               const CGridColumnSet* columns) {
  // Run's test does not cover this path, so the two pointers dereferenced below are tested here.
  if (!project || !columns) return;
  CKuInfoBuilder builder(*project, leftGrid, bottomGrid);
  builder.SetTable(tableName);
  builder.Build(*columns);
}

void CQuanInfoBuilderService::BuildKuCandidateInfo(int selectedRow, IQuanInfoList* leftGrid,
                                                   IQuanInfoList* rightGrid,
                                                   const CGridColumnSet* columns) {
  // A new builder is made for each call, so it works from the row number and left grid it is
  // given, not from an object kept since BuildKuTableInfo.
  if (columns) CKuInfoBuilder(selectedRow, leftGrid, rightGrid).Build(*columns);
}

// The unnamed root and bidder arguments are ignored: the request carries a null root and a single
// bidder.
void CQuanInfoBuilderService::BuildDivisionShareInfo(IProject* project, CCmpResultNode*,
                                                     IQuanInfoList* output, const CString& unitKey,
                                                     const CString& tableName, bool,
                                                     const CGridColumnSet* columns) {
  Run(CreateXmQzFxBuilder,
      {project, nullptr, output, unitKey, tableName, BuilderKind::Analysis, false, columns});
}

}  // namespace zentrix
