#pragma once

#include "checks/fees/fee_item_maps.h"
#include "checks/fees/fee_table.h"

namespace zentrix {

// The two sides of a comparison.
struct FeeTablePair {
  const FeeTable& reference;
  const FeeTable& checked;
  const FeeItemMaps referenceMaps{reference};
  const FeeItemMaps checkedMaps{checked, &referenceMaps};
};

}  // namespace zentrix
