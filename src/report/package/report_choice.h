// Beside its ordinary reports, the archive of a tender-bill file may hold blank forms and variants
// under the same file names. The folders of their entries tell them apart.
#pragma once

#include "host/text.h"
#include "host/vocabulary.h"
#include "report/package/report_archive.h"

namespace zentrix {

bool IsBlankForm(const ReportArchive::Entry& entry);

// Which entries an import takes, where no configuration in the archive names them.
class ReportChoice {
 public:
  ReportChoice(Edition edition, TextView projectType);

  bool operator()(const ReportArchive::Entry& entry) const;

 private:
  bool IsKeyReport(const ReportArchive::Entry& entry) const;

  bool keyReportsOnly_;
  bool isCommunicationStation_;
};

}  // namespace zentrix
