#pragma once

#include "builders/core/builder.h"
#include "builders/materials/purchase_tables.h"

namespace zentrix {

// Builds the grids around the library of materials that the owner supplies. The table name chooses
// one: the library, the tender's purchases, or the library's entries that those purchases lack.
class CWzBillCmpQuanInfoBuilder : public CQuanInfoBuilder {
 public:
  CWzBillCmpQuanInfoBuilder(IProject& project, IQuanInfoList& output)
      : CQuanInfoBuilder(project, nullptr, output) {}

  // Builds nothing unless the unit key is kOwnerMaterialList and the host has its model service.
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  void ListLibrary(const IQuantityMgr* library);
  void ListPurchases(TextView tableName);
  void FillSideBySide(TextView tableName, PurchaseKind kind);
  void CompareOwnerList(IQuantityMgr* library, const TableList& purchases);
};

}  // namespace zentrix
