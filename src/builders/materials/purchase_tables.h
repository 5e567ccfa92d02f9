// The tender lists purchases in one table, or in one of materials and one of equipment. A grid
// shows those two side by side, row i of each in its row i.
#pragma once

#include <span>
#include <vector>

#include "builders/core/columns.h"
#include "host/grid.h"
#include "host/project.h"

namespace zentrix {

enum class PurchaseKind { Materials, Equipment };

// Holds no null.
using TableList = std::vector<const IQuantityMgr*>;

// Those of the named tables that the tender has, in order.
TableList FindTenderTables(IProject& project, std::span<const TextView> names);

// The columns that a table of this kind fills: its own, and those that name neither kind.
ColumnFields PurchaseColumns(const CGridColumnSet& columns, PurchaseKind kind);

// The list's row at `index`; beyond its end a new last row, made from `source`.
CQuanRow& GetOrAppendRow(IQuanInfoList& list, int index, IWorkItem* source);

}  // namespace zentrix
