#pragma once

#include "builders/bills/bill_builder.h"

namespace zentrix {

// Shows the bidders' items beside a table of price ranges, and flags unit prices outside them.
class CPriceQjCmpQuanInfoBuilder : public CBillQuanInfoBuilder {
 public:
  CPriceQjCmpQuanInfoBuilder(IProject& project, IQuanInfoList& output);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;

 private:
  void BuildRows(TextView unitKey, TextView tableName) override;
};

}  // namespace zentrix
