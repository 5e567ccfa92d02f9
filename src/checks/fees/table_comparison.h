#pragma once

#include "checks/fees/fee_table.h"
#include "checks/fees/findings.h"

namespace zentrix {

// Runs the compare items that are configured for the reference table. The differences go into the
// checked table's result entries and into the counts, and clear compareOk unless they are
// tolerated.
void CompareItems(const FeeTable& reference, const FeeTable& checked, FeeVerdict& verdict,
                  tagCMPCOUNTS& counts);

}  // namespace zentrix
