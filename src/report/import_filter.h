#pragma once

#include "host/configuration.h"
#include "host/project.h"
#include "host/text.h"

namespace zentrix {

// Takes out of a project file's unpacked reports what the host's import rules keep from the host.
class CImportFilter {
 public:
  // `folder` holds the reports and ends in a separator. A report that is missing or unreadable is
  // passed over; one that cannot be saved throws karbel::Exception and stays as it was.
  void Run(TextView folder, IProject& project);

 private:
  void FilterFile(const tagIMPORTFILE& entry) const;

  CString folder_;
};

}  // namespace zentrix
