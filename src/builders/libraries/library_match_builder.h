#pragma once

#include "host/grid.h"
#include "host/project.h"
#include "host/text.h"

namespace zentrix {

// Shows how a table matched the bill libraries, in three linked grids: on the left the rows that
// need attention, on the right the candidates of the row selected there, and at the bottom the
// whole table.
class CKuInfoBuilder {
 public:
  // Any grid may be null.
  CKuInfoBuilder(IProject& project, IQuanInfoList* leftGrid, IQuanInfoList* bottomGrid);
  CKuInfoBuilder(int selectedRow, IQuanInfoList* leftGrid, IQuanInfoList* rightGrid);

  // Chooses one of the tender's tables.
  void SetTable(TextView tableName);
  // Appends to the one grid that the column set's name asks for.
  void Build(const CGridColumnSet& columns);

 private:
  void FillLeftGrid(const CGridColumnSet& columns);
  void FillRightGrid();
  void FillBottomGrid(const CGridColumnSet& columns);

  IProject* project_ = nullptr;
  IQuantityMgr* table_ = nullptr;
  IQuanInfoList* leftGrid_ = nullptr;
  IQuanInfoList* rightGrid_ = nullptr;
  IQuanInfoList* bottomGrid_ = nullptr;
  int selectedRow_ = 0;
};

}  // namespace zentrix
