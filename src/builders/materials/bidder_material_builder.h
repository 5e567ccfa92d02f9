#pragma once

#include "builders/core/builder.h"
#include "builders/materials/purchase_tables.h"

namespace zentrix {

// Lists what the tender leaves the bidder to buy, and flags the items that the owner supplies.
class CJYWZCmpBuilder : public CQuanInfoBuilder {
 public:
  CJYWZCmpBuilder(IProject& project, IQuanInfoList& output)
      : CQuanInfoBuilder(project, nullptr, output) {}

  // The project's data type and style choose the tables; no argument does.
  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  void FillPurchaseRows(const IQuantityMgr& table);

  TableList tables_;  // The materials come first.
};

}  // namespace zentrix
