#pragma once

#include "builders/bills/bill_builder.h"

namespace zentrix {

// Sets all compared bidders side by side against the tender bill, or against one of them.
class CMultiCompareBillQuanInfoBuilder : public CBillQuanInfoBuilder {
 public:
  CMultiCompareBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                                   const IBillItemCCMgr* itemMgr);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 private:
  void BuildRows(TextView unitKey, TextView tableName) override;
};

}  // namespace zentrix
