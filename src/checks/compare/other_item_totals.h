#pragma once

#include "checks/compare/findings.h"
#include "host/quantities.h"

namespace zentrix {

// Compares the totals of the provisional sum and the provisional price, as texts, and marks the
// checked rows that differ. A total that the checked table has no row for is a difference too.
Findings CompareOtherItemTotals(const IQuantityMgr& reference, const IQuantityMgr& checked,
                                bool tolerated);

}  // namespace zentrix
