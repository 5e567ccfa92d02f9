// The bills that the benchmarks work on. The same arguments always give the same rows.
#pragma once

#include <vector>

#include "packer/packer.h"

namespace zentrix::bench {

// The columns of a row, in order.
enum Column { kOrder, kCode, kName, kCharacter, kUnit, kAmount, kPrice, kTotal, kColumns };

using Rows = std::vector<standin::ReportRow>;

// A heading every 200 items, and no prices. With `gaps`, the running numbers of the codes skip.
Rows TenderRows(int items, bool gaps = false);
// A priced bid with a total row, which drops, adds and changes 1 % of the items each.
Rows BidRows(int items, int bidder);

bool IsItem(const standin::ReportRow& row);
// The building bill.
standin::Report BillReport(Rows rows);

}  // namespace zentrix::bench
