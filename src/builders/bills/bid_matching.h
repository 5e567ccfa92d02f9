#pragma once

#include "builders/bills/bill_grid.h"

namespace zentrix {

// Fills the grid's reference rows with one bid's items, and adds rows for the items that find none
// and, in a comparison, for the bid's measure items. Does nothing without a table. The only bidder
// of a grid has no name.
void MatchBidItems(BillGrid& grid, const IQuantityMgr* bid, TextView bidder);

}  // namespace zentrix
