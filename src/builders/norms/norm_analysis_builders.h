// The analyses that set every bidder's fee or summary table against a baseline. The baseline's rows
// come first; under a title row follow the bidders' items that match none of them.
#pragma once

#include <vector>

#include "builders/norms/fee_bid_cells.h"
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
  // The keys under which the name index holds a baseline row, the most telling first.
  CTextArray KeysOf(const CQuanRow& row) const;
  void ApplyAverageBaseline();

  void AddBidder(const IQuantityMgr* table, const FeeBidCells& cells, const ViewRules& rules);
  CQuanRow* FindRowOf(const IWorkItem& bidItem) const;
  void AppendUnmatchedItem(IWorkItem& item, const FeeBidCells& cells);
  void FillRow(CQuanRow& row, const IWorkItem& item, const FeeBidCells& cells, bool isNew);

  PriceAnalysis analysis_;
  AnalysisTables tables_;
  std::vector<CQuanRow*> tenderRows_;
  // By name without white space, and the summary rows by order too. The last of a key wins.
  TextMap<CQuanRow*> nameIndex_;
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
