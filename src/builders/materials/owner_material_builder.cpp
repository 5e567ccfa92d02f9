/*
 * BuildInfo turns the table name into one of four grids: the library, the library entries that no
 * purchase names, a single purchase table, or materials and equipment side by side. The comparison
 * keeps its findings in the library itself: CheckOwnerMaterials marks entries there, and
 * CompareOwnerList then lists those that hold error keys. The project's style decides which
 * library and which purchase tables take part.
 */
#include "builders/materials/owner_material_builder.h"

#include <vector>

#include "builders/bills/bill_builder.h"
#include "frame/activator.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kComparisonGrid = L"甲供物资清单对比";
constexpr TextView kLibraryPrefix = L"甲供物资清单.";
constexpr TextView kNotPurchased = L"cmp-wzname";

MaterialLibrary LibraryOf(Style style) {
  // The line library is tested first, so it wins for a style that is a distribution network as
  // well.
  if (UsesLineMaterialLibrary(style)) return MaterialLibrary::Line;
  return IsDistributionNetwork(style) ? MaterialLibrary::Network : MaterialLibrary::General;
}

std::vector<TextView> PurchaseTableNames(Style style) {
  if (style == kNetworkStyle) return {table_name::kOwnerMaterials, table_name::kOwnerEquipment};
  if (style == kIndustryNetworkStyle) return {table_name::kIndustryOwnerPurchases};
  return {table_name::kOwnerPurchases};
}

// Each non-empty text once, in the order first seen.
CTextArray DistinctTexts(const TableList& tables, TextView fieldName) {
  CTextArray texts;
  TextSet seen;
  for (const IQuantityMgr* table : tables) {
    for (const IWorkItem* item : RowsOf(table)) {
      const CString& text = item->GetField(fieldName);
      // The insert succeeds only for a text not met before, so the set drops repeats while the
      // array keeps the order.
      if (!text.empty() && seen.insert(text).second) texts.push_back(text);
    }
  }
  return texts;
}

// Marks the library's entries that no purchase names, by its name or by its type.
void CheckOwnerMaterials(IQuantityMgr& library, const TableList& purchases) {
  library.Reload();
  const CTextArray names = DistinctTexts(purchases, field::kMaterialName);
  const CTextArray types = DistinctTexts(purchases, field::kMaterialType);
  for (IWorkItem* entry : RowsOf(&library)) {
    const CTextArray words = SplitMaterialAlternatives(entry->GetField(field::kLibraryMaterial));
    // Both searches have to fail before an entry is marked; a match among the types is enough to
    // spare one whose names match nothing.
    if (!CCommToolkit::isHaveSubStr(words, names) && !CCommToolkit::isHaveSubStr(words, types)) {
      Mark(*entry, eQuanCheckType::OwnerMaterial, kNotPurchased);
    }
  }
}

ColumnFields ComparisonColumns(const CGridColumnSet& columns) {
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : columns.columns) {
    // The prefix found in the key is cut off to give the field: "甲供物资清单.名称" reads "名称". A column
    // with neither prefix gets no entry and is not filled.
    const TextView prefix =
        Contains(column.key, kLibraryPrefix) ? kLibraryPrefix : side::kTenderPrefix;
    if (Contains(column.key, prefix)) fields.push_back({column.key, RemoveAll(column.key, prefix)});
  }
  return fields;
}

}  // namespace

void CWzBillCmpQuanInfoBuilder::BuildInfo(TextView unitKey, TextView tableName) {
  IModelData* model = FindModelData();
  if (!model || unitKey != kOwnerMaterialList) return;
  const Style style = StyleOf(project_);
  if (tableName == kOwnerMaterialList) {
    ListLibrary(model->GetLibrary(LibraryOf(style)));
  } else if (tableName == kComparisonGrid) {
    CompareOwnerList(model->GetLibrary(LibraryOf(style)),
                     FindTenderTables(project_, PurchaseTableNames(style)));
  } else if (Contains(tableName, table_name::kOwnerPurchases)) {
    // The test accepts any name that contains kOwnerPurchases, and the whole name is passed on, so
    // the lookup uses the table's full name.
    ListPurchases(tableName);
  } else if (tableName == table_name::kOwnerMaterials && style == kNetworkStyle) {
    FillSideBySide(table_name::kOwnerMaterials, PurchaseKind::Materials);
    // Starts again at row 0. In an empty grid, 3 materials make rows 0 to 2; of 5 equipment items
    // the first 3 join those rows and the last 2 append rows 3 and 4. Columns that name neither
    // kind are written by both calls, equipment last.
    FillSideBySide(table_name::kOwnerEquipment, PurchaseKind::Equipment);
  }
}

void CWzBillCmpQuanInfoBuilder::ListLibrary(const IQuantityMgr* library) {
  const ColumnFields columns = ColumnsContaining(Columns(), {kOwnerMaterialList}, kLibraryPrefix);
  for (IWorkItem* entry : RowsOf(library)) {
    if (entry->GetField(field::kLibraryMaterial).empty()) continue;
    ShowFields(NewInfoRow(output_, entry), *entry, columns);
  }
}

void CWzBillCmpQuanInfoBuilder::ListPurchases(TextView tableName) {
  const ColumnFields columns = AllColumns(Columns());
  for (IWorkItem* item : RowsOf(project_.GetQuantityMgr(unit_key::kTender, tableName))) {
    ShowFields(NewInfoRow(output_, item), *item, columns);
  }
}

void CWzBillCmpQuanInfoBuilder::FillSideBySide(TextView tableName, PurchaseKind kind) {
  const ColumnFields columns = PurchaseColumns(Columns(), kind);
  int index = 0;
  for (const IWorkItem* item : RowsOf(project_.GetQuantityMgr(unit_key::kTender, tableName))) {
    // A row made here gets no source item, as it may hold a material and an equipment item at
    // once.
    ShowFields(GetOrAppendRow(output_, index++, nullptr), *item, columns);
  }
}

void CWzBillCmpQuanInfoBuilder::CompareOwnerList(IQuantityMgr* library,
                                                 const TableList& purchases) {
  // Without a purchase table there are no names or types to compare with, so the library is
  // neither reloaded nor marked.
  if (!library || purchases.empty()) return;
  CheckOwnerMaterials(*library, purchases);

  const ColumnFields columns = ComparisonColumns(Columns());
  for (IWorkItem* entry : RowsOf(library)) {
    // Asks for any error key, not for kNotPurchased in particular, so the marking above has to
    // come before this loop.
    if (entry->GetErrorKeys().empty()) continue;
    CQuanRow& row = NewInfoRow(output_, entry);
    ShowFields(row, *entry, columns);
    row.SetCell(mark::kColumn, mark::kLacking, kFlagged);
  }
}

}  // namespace zentrix
