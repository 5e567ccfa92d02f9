// How the lines that a fee-table comparison wrote pair the bid's items with the tender's rows.
#pragma once

#include <map>
#include <span>

#include "builders/norms/fee_row_layout.h"
#include "host/check_records.h"

namespace zentrix {

// The line that speaks for a bid item, or a line about no bid item.
struct tagBIDITEMREF {
  const tagCHECKITEMRESULT* result;
  const tagLOGICERROR* line;
  CQuanRow* row;  // Null while it has none.
};

// One entry at most under each bid item's index. Lines about no bid item have negative keys, which
// only order them and may repeat.
using AlignmentIndex = std::multimap<int, tagBIDITEMREF>;

using ResultList = std::span<tagCHECKITEMRESULT* const>;

// Of several lines about one bid item the last one counts, unless it is a repeat, or has no message
// where the one before has.
AlignmentIndex AlignBidItems(ResultList results, const FeeRowLayout& layout);

}  // namespace zentrix
