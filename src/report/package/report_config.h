// The report generation configuration, by which an archive says which of its files are reports.
#pragma once

#include "host/text.h"
#include "report/package/report_archive.h"

namespace zentrix {

// Both hold values of ReportArchive::Entry::path.
struct ReportSelection {
  TextSet reportSet;
  TextSet previewSet;  // Descriptions that lie apart from their data files.
};

// Unzips the configuration and the report variable file, and reads the former. Nothing is selected
// when it is absent or malformed. `skipOverview` leaves a tender's overview report out.
ReportSelection ReadReportConfig(ReportArchive& archive, bool skipOverview);

}  // namespace zentrix
