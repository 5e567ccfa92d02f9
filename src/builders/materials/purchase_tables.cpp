/*
 * Finds the tender's purchase tables, maps grid columns to the fields of one kind, and hands out
 * rows by index so that two tables can share them.
 */
#include "builders/materials/purchase_tables.h"

#include <utility>

#include "builders/core/builder.h"

namespace zentrix {

TableList FindTenderTables(IProject& project, std::span<const TextView> names) {
  TableList tables;
  for (const TextView name : names) {
    if (auto* table = project.GetQuantityMgr(unit_key::kTender, name)) tables.push_back(table);
  }
  return tables;
}

ColumnFields PurchaseColumns(const CGridColumnSet& columns, PurchaseKind kind) {
  TextView own = L"材料.";
  TextView other = L"设备.";
  if (kind == PurchaseKind::Equipment) std::swap(own, other);
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : columns.columns) {
    // For materials, "材料.名称" reads "名称", "设备.名称" is dropped and "序号" stays as it is.
    if (!Contains(column.key, other)) fields.push_back({column.key, RemoveAll(column.key, own)});
  }
  return fields;
}

CQuanRow& GetOrAppendRow(IQuanInfoList& list, int index, IWorkItem* source) {
  CQuanRow* row = list.GetAt(index);
  // Adds one row however far `index` lies past the end, so callers count up by one.
  return row ? *row : NewInfoRow(list, source);
}

}  // namespace zentrix
