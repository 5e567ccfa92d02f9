// The factories choose the builder of a view, and leave it ready for its build hook.
#pragma once

#include <memory>

#include "builders/core/builder.h"

namespace zentrix {

// What the host has asked for. Everything in it is borrowed; `root` and `columns` may be null.
struct BuildRequest {
  IProject* project = nullptr;
  CCmpResultNode* root = nullptr;
  IQuanInfoList* output = nullptr;
  TextView unitKey;
  TextView tableName;
  BuilderKind kind = BuilderKind::Analysis;
  bool multiBidder = false;
  const CGridColumnSet* columns = nullptr;
  bool samePrice = false;
};

using Builder = std::unique_ptr<CQuanInfoBuilder>;

// The table's configured items choose between a builder of bills and one of fee tables. Null when
// the table is missing or has no such items.
Builder CreateCompareBuilder(const BuildRequest& request);
Builder CreateXjBillBuilder(const BuildRequest& request);
Builder CreatePriceCompareBuilder(const BuildRequest& request);
Builder CreateAbnolCompareBuilder(const BuildRequest& request);

// Never null.
Builder CreateKeyBillInfoBuilder(const BuildRequest& request);
Builder CreateKeyBillCmpBuilder(const BuildRequest& request);
Builder CreatePriceQjCmpBuilder(const BuildRequest& request);
Builder CreateWzBillCmpBuilder(const BuildRequest& request);
Builder CreateJYWZCmpBuilder(const BuildRequest& request);
Builder CreateXmQzFxBuilder(const BuildRequest& request);
Builder CreateSubCostBuilder(const BuildRequest& request);

}  // namespace zentrix
