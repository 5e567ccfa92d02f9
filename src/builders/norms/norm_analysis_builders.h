// The analyses that set every bidder's fee or summary table against a baseline. The baseline's rows
// come first; under a title row follow the bidders' items that match none of them.
#pragma once

#include <vector>

#include "builders/norms/fee_bid_cells.h"
#include "builders/norms/fee_counterparts.h"
#include "builders/norms/leaf_orders.h"
#include "builders/norms/norm_builder.h"

namespace zentrix {

// Price reasonableness; with `samePrice` the same-price view.
class CBjNormQuanInfoBuilder : public CNormQuanInfoBuilder {
 public:
  CBjNormQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                         const INormItemCCMgr& itemMgr, bool samePrice)
      : CBjNormQuanInfoBuilder(
            project, root, output, itemMgr,
            samePrice ? PriceAnalysis::SamePrice : PriceAnalysis::Reasonableness) {}

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 protected:
  CBjNormQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                         const INormItemCCMgr& itemMgr, PriceAnalysis analysis)
      : CNormQuanInfoBuilder(project, root, output, itemMgr), analysis_(analysis) {}

 private:
  void AddTenderRows();
  void ApplyAverageBaseline();

  void AddBidder(const IQuantityMgr* table, const FeeBidCells& cells, const ViewRules& rules);
  void AppendUnmatchedItem(IWorkItem& item, const FeeBidCells& cells);
  void FillRow(CQuanRow& row, const IWorkItem& item, const FeeBidCells& cells, bool isNew);

  PriceAnalysis analysis_;
  AnalysisTables tables_;
  FeeCounterparts counterparts_;
  std::vector<CQuanRow*> pairedRows_;  // The baseline rows that a bidder's line can find.
  LeafOrders leafOrders_;
  bool hasTitleRow_ = false;
};

// Unbalanced bids.
class CBjAnolQuanInfoBuilder : public CBjNormQuanInfoBuilder {
 public:
  CBjAnolQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                         const INormItemCCMgr& itemMgr)
      : CBjNormQuanInfoBuilder(project, root, output, itemMgr, PriceAnalysis::Unbalanced) {}
};

}  // namespace zentrix
