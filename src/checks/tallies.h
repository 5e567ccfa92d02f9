// What a run of checks or of comparisons counts.
#pragma once

#include "host/text.h"

namespace zentrix {

// The statistics of one check run over a list of tables.
struct tagCHECKTALLY {
  static constexpr TextView kPending = L"待检测";

  // Keeps warnings, errors, logicErrors and repeated.
  void Reset() {
    status = kPending;
    itemFailures = noPriceCount = noAmountCount = 0;
  }

  CString status{kPending};  // The verdict on the price limit's summary table.
  int itemFailures = 0;      // Failed rules of fee and summary tables.
  int noPriceCount = 0;      // Rows with a quantity and no price.
  int noAmountCount = 0;     // Rows with a price and no quantity.
  int warnings = 0;          // Failures of tolerated items.
  int errors = 0;            // Failures of the other items.
  int logicErrors = 0;       // Failed arithmetic.
  bool repeated = false;     // A duplicate was found, tolerated or not.
};

// The differences of one unit's tables from their reference.
struct tagCMPCOUNTS {
  int lack = 0;      // Reference rows without a counterpart.
  int mismatch = 0;  // Fields and rates that differ.
  int added = 0;     // Checked rows without a counterpart.
  int fourth = 0;    // Tolerated findings of the fee-table comparison.
};

}  // namespace zentrix
