// The form of the codes in a bill. An item's code begins with that of its division.
#pragma once

#include <cstddef>

#include "checks/bills/checked_report.h"
#include "host/quantities.h"

namespace zentrix {

inline constexpr std::size_t kDivisionCodeLength = 6;

// Whether an item's code, already trimmed, has twelve characters or is one of the exceptions that
// markers and some reports allow. May look up the row's heading.
bool HasBillCode(const IWorkItem& row, const CheckedReport& report);

bool IsHeadingCode(TextView code, Style style);

// The division that an item's key names, after any marker such as "(补)". A view into `key`.
TextView DivisionCodeOf(TextView key);

}  // namespace zentrix
