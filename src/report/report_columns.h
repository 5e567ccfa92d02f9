// The columns of a report, as its description forms them from the data. A column looks up its
// fields and parses its formula once, and is then read row by row.
#pragma once

#include <memory>
#include <optional>

#include "host/report_library.h"
#include "host/text.h"
#include "report/trpt_document.h"

namespace zentrix {

struct CellRules {
  static constexpr int kFullPlaces = 6;

  bool spreadsMergedCells = false;
  // For the numbers of data fields, in place of each column's own precision.
  std::optional<int> places;
};

class ReportColumn {
 public:
  using Description = lumivane::report::CReportConfigFile::ConfigColumn;

  // `document` is as loaded from its file, but for removed rows, and stays so while the column is
  // in use.
  static std::unique_ptr<ReportColumn> Make(const CTrptDocumentEx& document,
                                            const Description& description, const CellRules& rules);
  virtual ~ReportColumn() = default;

  // Empty for the number zero.
  virtual CString GetCellText(int row) = 0;
};

}  // namespace zentrix
