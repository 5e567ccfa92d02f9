/*
 * Init chooses the purchase tables by project, and BuildInfo writes each one into the grid from
 * row 0 down, so a second table fills further columns of rows that the first one made. Init has to
 * run first, since BuildInfo only walks the list that it leaves.
 */
#include "builders/materials/bidder_material_builder.h"

#include <vector>

#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

std::vector<TextView> PurchaseTableNames(IProject& project) {
  if (HasDataType(project, ePwDataTypeEnum::Rules2017)) {
    return {table_name::kBidderMaterials, table_name::kBidderEquipment};
  }
  // Tested before the style, so an industry network project of the earlier data type still gets
  // the earlier table.
  if (HasDataType(project, ePwDataTypeEnum::Earlier)) return {table_name::kBidderPurchasesEarlier};
  if (StyleOf(project) == kIndustryNetworkStyle) return {table_name::kIndustryBidderPurchases};
  return {table_name::kBidderPurchases};
}

}  // namespace

void CJYWZCmpBuilder::Init(TextView /*unitKey*/, TextView /*tableName*/, BuilderKind /*kind*/,
                           bool /*multiBidder*/) {
  tables_ = FindTenderTables(project_, PurchaseTableNames(project_));
}

void CJYWZCmpBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  for (const IQuantityMgr* table : tables_) FillPurchaseRows(*table);
}

void CJYWZCmpBuilder::FillPurchaseRows(const IQuantityMgr& table) {
  const ColumnFields columns =
      PurchaseColumns(Columns(), Contains(table.GetName(), L"材料") ? PurchaseKind::Materials
                                                                    : PurchaseKind::Equipment);
  for (int i = 0; i < table.GetCount(); ++i) {
    IWorkItem* item = table.GetAt(i);
    // The item becomes the row's source only if the row is new; a row made for the first table
    // keeps that table's item.
    CQuanRow& row = GetOrAppendRow(output_, i, item);
    const bool ownerSupplied = item->GetField(field::kSupplyMark) == kOwnerSupplied;
    for (const auto& [column, fieldName] : columns) {
      // The supply mark's own cell stays normal, while the rest of an owner-supplied item's cells
      // are flagged.
      const bool flagged = ownerSupplied && !Contains(fieldName, field::kSupplyMark);
      row.SetCell(column, item->GetField(fieldName), flagged ? kFlagged : kNormal);
    }
  }
}

}  // namespace zentrix
