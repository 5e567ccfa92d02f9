/*
 * Fills one of three grids about how bill items match a library, chosen by the mark in the grid's
 * name. The left and bottom grids read the table that SetTable picked, so SetTable has to come
 * before Build. The right grid instead starts from the selected row of a left grid that is already
 * filled, and lists the candidates for that row's item.
 */
#include "builders/libraries/library_match_builder.h"

#include "builders/core/builder.h"
#include "frame/rows.h"
#include "host/foundation.h"
#include "host/names.h"

namespace zentrix {
namespace {

bool IsUnmatchedBill(IWorkItem& item) {
  return IsBillItem(item) && item.GetLibraryMatch().status != tagKUMATCH::kFullMatch;
}

// Looks at the next row alone, whether or not that row gets listed itself. The last row has no
// next one and so heads nothing.
bool HeadsCodedRow(const IWorkItem& item, const IWorkItem* next) {
  return !IsBillItem(item) && next && !next->GetCode().empty();
}

void AppendCandidates(IQuanInfoList& grid, IWorkItem& item, const tagKUMATCH& match) {
  for (const tagKUMATCH::Candidate& candidate : match.candidates) {
    CQuanRow& row = NewInfoRow(grid, &item);
    for (const auto& [name, text] : candidate) row.SetCell(name, text, kNormal);
    // Written after the candidate's own texts, so that the row's position is what stands in the
    // order column. The count includes the new row and runs on across calls: in a grid that was
    // empty, two candidates of the first match are followed by number 3.
    row.SetCell(field::kOrder, CStringToolkit::IntToStr(grid.GetCount()), kNormal);
  }
}

}  // namespace

CKuInfoBuilder::CKuInfoBuilder(IProject& project, IQuanInfoList* leftGrid,
                               IQuanInfoList* bottomGrid)
    : project_(&project), leftGrid_(leftGrid), bottomGrid_(bottomGrid) {}

// Serves the right grid, which finds its item through the left grid's row and needs no project.
CKuInfoBuilder::CKuInfoBuilder(int selectedRow, IQuanInfoList* leftGrid, IQuanInfoList* rightGrid)
    : leftGrid_(leftGrid), rightGrid_(rightGrid), selectedRow_(selectedRow) {}

void CKuInfoBuilder::SetTable(TextView tableName) {
  if (project_) table_ = project_->GetQuantityMgr(unit_key::kTender, tableName);
}

void CKuInfoBuilder::Build(const CGridColumnSet& columns) {
  if (Contains(columns.gridName, L"_左")) {
    FillLeftGrid(columns);
  } else if (Contains(columns.gridName, L"_右")) {
    FillRightGrid();
  } else if (Contains(columns.gridName, L"_下")) {
    FillBottomGrid(columns);
  }
}

void CKuInfoBuilder::FillLeftGrid(const CGridColumnSet& columns) {
  if (!leftGrid_ || !table_) return;
  const ColumnFields fields = AllColumns(columns);
  for (int i = 0; i < table_->GetCount(); ++i) {
    IWorkItem& item = *table_->GetAt(i);
    if (IsUnmatchedBill(item) || HeadsCodedRow(item, table_->GetAt(i + 1))) {
      ShowFields(NewInfoRow(*leftGrid_, &item), item, fields);
    }
  }
}

void CKuInfoBuilder::FillRightGrid() {
  const CQuanRow* selected = leftGrid_ && rightGrid_ ? leftGrid_->GetAt(selectedRow_) : nullptr;
  IWorkItem* item = selected ? selected->GetSourceItem() : nullptr;
  if (!item) return;
  const tagKUMATCH& match = item->GetLibraryMatch();
  // The item's own candidates come first, provided that its match names an item; those of the
  // libraries follow in either case.
  if (!match.itemName.empty()) AppendCandidates(*rightGrid_, *item, match);
  for (const auto& [name, library] : match.libraries) {
    AppendCandidates(*rightGrid_, *item, *library);
  }
}

void CKuInfoBuilder::FillBottomGrid(const CGridColumnSet& columns) {
  if (!bottomGrid_) return;
  for (IWorkItem* item : RowsOf(table_)) {
    CQuanRow& row = NewInfoRow(*bottomGrid_, item);
    // The row's flag depends on the match status and the cells' flag on differing fields, so a
    // fully matched bill can still have flagged cells.
    row.NormalFlag() = !IsUnmatchedBill(*item);
    const bool flag = item->GetLibraryMatch().differingFields.empty() ? kNormal : kFlagged;
    for (const tagGRIDCOLUMN& column : columns.columns) {
      row.SetCell(column.key, item->GetField(column.key), flag);
    }
  }
}

}  // namespace zentrix
