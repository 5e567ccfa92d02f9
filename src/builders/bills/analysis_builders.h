// The analyses that set every bidder's prices against a baseline.
#pragma once

#include "builders/bills/bill_builder.h"

namespace zentrix {

class BillGrid;

// A table with this in its name lists provisional sums. It is analysed without configured items.
inline constexpr wchar_t kProvisionalWorks[] = L"专业工程暂估价";

class BillAnalysisBuilder : public CBillQuanInfoBuilder {
 public:
  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 protected:
  BillAnalysisBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                      const IBillItemCCMgr* itemMgr, PriceAnalysis analysis);

 private:
  void BuildRows(TextView unitKey, TextView tableName) override;
  // Replaces the reference's prices by the bidders' means.
  void ApplyAverageBaseline(const BillGrid& grid) const;

  PriceAnalysis analysis_;
  BidderTables averaged_;
};

// Price reasonableness, which flags unit prices far from the baseline's; with `samePrice` the
// same-price view, which flags those suspiciously near.
class CPriceCompareBillQuanInfoBuilder final : public BillAnalysisBuilder {
 public:
  CPriceCompareBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                                   const IBillItemCCMgr* itemMgr, bool samePrice)
      : BillAnalysisBuilder(project, root, output, itemMgr,
                            samePrice ? PriceAnalysis::SamePrice : PriceAnalysis::Reasonableness) {}
};

// Unbalanced bids: flags the items whose share of the total is far from their share in the
// baseline.
class CAbnolCompareBillQuanInfoBuilder final : public BillAnalysisBuilder {
 public:
  CAbnolCompareBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                                   const IBillItemCCMgr* itemMgr)
      : BillAnalysisBuilder(project, root, output, itemMgr, PriceAnalysis::Unbalanced) {}
};

}  // namespace zentrix
