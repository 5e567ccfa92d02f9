/*
 * Files each comparison line under its bid item's index, `secondRow`, letting a later line replace
 * the one held there, or under a negative key when it has no bid item.
 */
#include "builders/norms/fee_alignment.h"

namespace zentrix {
namespace {

bool Replaces(const tagLOGICERROR& line, const tagLOGICERROR& earlier) {
  return !line.sideFlag && (!line.message.empty() || earlier.message.empty());
}

}  // namespace

AlignmentIndex AlignBidItems(ResultList results, const FeeRowLayout& layout) {
  AlignmentIndex index;
  int rowlessKey = 0;
  for (const tagCHECKITEMRESULT* result : results) {
    for (const tagLOGICERROR& line : result->lines) {
      const tagBIDITEMREF entry{result, &line, layout.TenderRow(line.row)};
      if (line.secondRow < 0) {
        // With 4 entries held, a line with a tender row gets -5; rowless lines count -1, -2 by
        // themselves.
        index.emplace(line.row < 0 ? --rowlessKey : -static_cast<int>(index.size()) - 1, entry);
      } else if (const auto held = index.find(line.secondRow); held == index.end()) {
        index.emplace(line.secondRow, entry);
      } else if (Replaces(line, *held->second.line)) {
        held->second = entry;
      }
    }
  }
  return index;
}

}  // namespace zentrix
