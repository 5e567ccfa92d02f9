// The first step of a bill view: one row per item of the reference, marked where a bidder lacks it.
#pragma once

#include <vector>

#include "builders/bills/bill_grid.h"
#include "builders/bills/bill_table.h"
#include "builders/core/baseline.h"

namespace zentrix {

// For the comparisons. `compared` is the only bidder's table, or null. A row is lacking where a
// bidder lacks its key, or holds the key but leaves that repeat of it without an item.
void AddTenderRows(BillGrid& grid, IProject& project, const IQuantityMgr& reference,
                   const IQuantityMgr* compared, const BidderTables& bidders);

// For the price analyses.
void AddReferenceRows(BillGrid& grid, const IQuantityMgr& reference, const BidderTables& bidders);

}  // namespace zentrix
