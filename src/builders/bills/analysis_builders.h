// The analyses that set every bidder's prices against a baseline.
#pragma once

#include "builders/bills/bill_builder.h"

namespace zentrix {

// A table with this in its name lists provisional sums. It is analysed without configured items.
inline constexpr wchar_t kProvisionalWorks[] = L"专业工程暂估价";

// Price reasonableness, which flags unit prices far from the baseline's; with `samePrice` the
// same-price view, which flags those suspiciously near.
class CPriceCompareBillQuanInfoBuilder : public CBillQuanInfoBuilder {
 public:
  CPriceCompareBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                                   const IBillItemCCMgr* itemMgr, bool samePrice);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 private:
  void BuildRows(TextView unitKey, TextView tableName) override;

  BidderTables averaged_;
};

// Unbalanced bids: flags the items whose share of the total is far from their share in the
// baseline.
class CAbnolCompareBillQuanInfoBuilder : public CBillQuanInfoBuilder {
 public:
  CAbnolCompareBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                                   const IBillItemCCMgr* itemMgr);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 private:
  void BuildRows(TextView unitKey, TextView tableName) override;

  BidderTables averaged_;
};

}  // namespace zentrix
