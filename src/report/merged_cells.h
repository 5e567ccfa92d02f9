// Cells that a report merges down a column. Only the first row of such a span holds the value; it
// carries a tag that names the field and counts the rows: index="4" RowCount="3".
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/text.h"
#include "report/trpt_document.h"

namespace zentrix {

// The merged cells of one field.
class MergedCells {
 public:
  MergedCells() = default;
  MergedCells(const CTrptDocumentEx& document, TextView field);

  // The first row of the span that covers `row`; of several, the one that starts last.
  std::optional<int> FirstRowOver(int row) const {
    return firstRows_.empty() ? std::nullopt : firstRows_[row];
  }

 private:
  std::vector<std::optional<int>> firstRows_;  // By row; empty when nothing is merged.
};

// Removes records in one pass. Tags stay with their records or go with them, and every row that
// stays reads, merged cells spread, the value it read before. A span loses the rows removed from
// it; one whose first row goes starts, with its value, on the first of its rows that stays and
// reads it, which takes the value as the row that gave it held it, or holds none if that row held
// none. Where spans of one field overlap or nest, a span may be cut in two around a row that it
// must no longer cover.
void RemoveRows(CTrptDocumentEx& document, const std::function<bool(const CTrptRecordEx&)>& doomed);

}  // namespace zentrix
