/*
 * Declares the calls that fill grid lists, and for some views a result tree, from a project's
 * tables. The two check calls take a builder kind and no columns, whereas the others take the
 * caller's columns and mostly a flag for several bidders. The two Ku calls each work on a pair of
 * lists instead of one output. The class declares no data members of its own, so rows and nodes
 * reach the caller only through the lists and the tree passed in.
 */
#pragma once

#include "frame/components.h"

namespace zentrix {

// Makes a builder for each call, runs it once and keeps nothing. Without a project or an output
// list, nothing is built.
class CQuanInfoBuilderService : public IQuanInfoBuilderService {
 public:
  // In CQuanInfoBuilder::Init the kind decides which table is read: TenderCheck takes the tender's
  // table and ignores the unit key, while UnitCheck and PriceLogicCheck take the table of the unit
  // given.
  void BuildCheckInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                      const CString& unitKey, const CString& tableName, BuilderKind kind) override;
  void BuildPriceLimitCheckInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                const CString& unitKey, const CString& tableName,
                                BuilderKind kind) override;
  // CQuanInfoBuilder::SetColumns treats null columns as an empty set. It sorts the others into the
  // tender's and the bid's side by the start of their keys, so a column with neither prefix
  // belongs to no side.
  void BuildCompareInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                        const CString& unitKey, const CString& tableName, bool multiBidder,
                        const CGridColumnSet* columns) override;
  void BuildAnalysisInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                         const CString& unitKey, const CString& tableName, bool multiBidder,
                         const CGridColumnSet* columns) override;
  void BuildPriceLimitAnalysisInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                   const CString& unitKey, const CString& tableName,
                                   bool multiBidder, const CGridColumnSet* columns) override;
  void BuildPriceReasonInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                            const CString& unitKey, const CString& tableName, bool multiBidder,
                            const CGridColumnSet* columns, bool samePrice) override;
  void BuildPriceReasonCompareInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                                   const CString& unitKey, const CString& tableName,
                                   bool multiBidder, const CGridColumnSet* columns) override;
  void BuildUnbalancedBidInfo(IProject* project, CCmpResultNode* root, IQuanInfoList* output,
                              const CString& unitKey, const CString& tableName, bool multiBidder,
                              const CGridColumnSet* columns) override;
  // With neither a unit key nor a tree root among the parameters, the caller cannot single out a
  // bidder here or get result nodes back.
  void BuildKeyBillInfo(IProject* project, IQuanInfoList* output, const CString& tableName,
                        bool multiBidder, const CGridColumnSet* columns) override;
  void BuildKeyBillCompareInfo(IProject* project, IQuanInfoList* output, const CString& tableName,
                               bool multiBidder, const CGridColumnSet* columns) override;
  void BuildPriceRangeInfo(IProject* project, IQuanInfoList* output, const CString& unitKey,
                           const CString& tableName, bool multiBidder,
                           const CGridColumnSet* columns) override;
  void BuildOwnerMaterialInfo(IProject* project, IQuanInfoList* output, const CString& unitKey,
                              const CString& tableName, bool multiBidder,
                              const CGridColumnSet* columns) override;
  void BuildBidderMaterialInfo(IProject* project, IQuanInfoList* output, const CString& unitKey,
                               const CString& tableName, bool multiBidder,
                               const CGridColumnSet* columns) override;
  void BuildSubCostInfo(IProject* project, IQuanInfoList* output, const CString& tableName,
                        const CGridColumnSet* columns) override;
  void BuildKuTableInfo(IProject* project, IQuanInfoList* leftGrid, IQuanInfoList* bottomGrid,
                        const CString& tableName, const CGridColumnSet* columns) override;
  // Gets no project, so what it shows has to come from the lists, the selected row and the
  // columns. The left list must therefore already hold its rows.
  void BuildKuCandidateInfo(int selectedRow, IQuanInfoList* leftGrid, IQuanInfoList* rightGrid,
                            const CGridColumnSet* columns) override;
  // The root and the flag have no names but must stay, because an override has to match the
  // interface's parameter types.
  void BuildDivisionShareInfo(IProject* project, CCmpResultNode*, IQuanInfoList* output,
                              const CString& unitKey, const CString& tableName, bool,
                              const CGridColumnSet* columns) override;
};

}  // namespace zentrix
