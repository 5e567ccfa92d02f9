// Whether the numbers of a bill fit together: within a row, and between the rows and their total.
#pragma once

#include "checks/tallies.h"
#include "frame/rows.h"
#include "host/project.h"

namespace zentrix {

// How a row's amount enters a product.
enum class Quantity {
  Plain,
  Scaled,             // In a renovation project an amount in "%" is in hundredths.
  ScaledWithWastage,  // That, and raised by the row's rate of wastage.
};

// The fields of "price × amount = total".
struct Product {
  TextView price;
  TextView total;
  Quantity quantity = Quantity::Plain;
};

// True within a yuan, or within what the rounding of the printed numbers explains. A material's
// composite price is its average price.
bool MultipliesOut(const Product& product, const IWorkItem& row, Style style);

// "nocomprice-logic" finds quantities without a price, "noamount-logic" prices without a quantity.
bool IsNoPriceKey(TextView key);
// Marks those rows, adds them to the tally's counter for `key` and gives their number.
int CheckNoPriceLogic(TextView key, const RowList& rows, tagCHECKTALLY& tally);

// Whether the rows add up to the total row, which is marked if not. The last row stands in for a
// missing total row. The table must not be empty.
bool CheckTableTotal(IProject& project, IQuantityMgr& table);

}  // namespace zentrix
