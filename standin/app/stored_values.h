// Values that two views expect the host to hold on its items.
#pragma once

#include "model/host.h"

namespace standin {

// Gives each tender item that the key-bill library names its reference price.
void StoreKeyBillPrices(Host& host, TextView tableName);

// Gives each division heading its total and its share of the table. The tender has no prices, so
// its headings get the bidders' average; a bidder's also answer for that bidder's column keys.
void StoreDivisionShares(Project& project, TextView tableName);

}  // namespace standin
