// Decides what each row of a bill table is, and so which checks it gets. The kinds are written to
// the host's rows, where the comparison and the views read them later.
#pragma once

#include "checks/bills/checked_report.h"
#include "frame/rows.h"

namespace zentrix {

// Tells headings from bill items, and makes measure items of those in a measure section.
void MarkMeasureItems(IProject& project, IQuantityMgr& table);

// Whether the report is a renovation bill, which prints its fee calculation between its items.
bool HasDirectFeeRows(const CheckedReport& report);
// Takes that calculation out of the check: each block from "直接费" to "合计", and the single fee
// and subtotal rows. The rows of a block that never closes lose their kind, but stay in the list.
void RemoveDirectFeeRows(RowList& rows);

// The rows that one check item looks at, each list in table order.
struct SortedRows {
  RowList items;  // Bill items and their details.
  RowList measures;
  RowList headings;
  bool servesEveryItem = false;  // No dealer had a say, so another key would sort the same.
};

// Leaves out the rows that the host's dealer takes over for the check item `key`. A row that is
// neither item nor measure becomes a heading.
SortedRows SortRows(const CheckedReport& report, TextView key, const RowList& rows);

// Whether the row stands under a heading of works outside the station, whose items have no codes
// of their own. This is a lookup in the row's table.
bool IsOutsideStationItem(const IWorkItem& row);

}  // namespace zentrix
