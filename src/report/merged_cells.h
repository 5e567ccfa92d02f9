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
// stays reads, merged cells spread, the value it read before. Where a field's spans lose rows, they
// are laid out again over the rows that stay: each run of rows that read one value becomes a span,
// whose first row takes the value as the row that gave it held it, or holds none if that row held
// none. A run of one row is a span of one row, which merges nothing.
void RemoveRows(CTrptDocumentEx& document, const std::function<bool(const CTrptRecordEx&)>& doomed);

}  // namespace zentrix
