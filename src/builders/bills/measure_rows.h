#pragma once

#include "builders/bills/bill_grid.h"

namespace zentrix {

// Appends the bid's measure items, which are compared with nothing, under their section's name.
void AppendBidSectionRows(BillGrid& grid, const IQuantityMgr& bid, TextView bidder);

}  // namespace zentrix
