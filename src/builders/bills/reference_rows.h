// The first step of a bill view: one row per item of the reference, marked where a bidder lacks it.
#pragma once

#include <vector>

#include "builders/bills/bill_grid.h"
#include "builders/bills/bill_table.h"
#include "builders/core/baseline.h"

namespace zentrix {

// The bill keys of each bidder.
using KeySets = std::vector<KeySet>;
KeySets KeySetsOf(const BidderTables& bidders);

// For the comparisons. `compared` is the only bidder's table, or null.
void AddTenderRows(BillGrid& grid, IProject& project, const IQuantityMgr& reference,
                   const IQuantityMgr* compared, const KeySets& keySets);

// For the price analyses.
void AddReferenceRows(BillGrid& grid, const IQuantityMgr& reference, const KeySets& keySets);

}  // namespace zentrix
