// Takes each file through the plug-in: import, checks and comparison.
#pragma once

#include <optional>
#include <vector>

#include "app/options.h"
#include "app/setup.h"
#include "frame/components.h"
#include "model/host.h"

namespace standin {

struct FileResult {
  CString role;  // "tender", "limit" or the bidder's name.
  CString name;
  bool imported = false;
  CString message;  // Why it was refused.
  CString missingReports;
  int status = 0;  // The host's number for this kind of file.
  CString statusText;
  int errors = 0;
  int warnings = 0;
  int logicErrors = 0;
  int lack = 0;
  int added = 0;
  int mismatch = 0;
  int renumbered = 0;
};

struct FileResults {
  std::vector<const FileResult*> All() const;

  FileResult tender;
  std::optional<FileResult> limit;
  std::vector<FileResult> bids;
};

// A refused file leaves nothing in the project. After a refused tender there is nothing to compare
// with, and the other files count as refused too. The work folder is done with on return.
FileResults Evaluate(Host& host, ITrptService& service, const Setup& setup, const Options& options);

}  // namespace standin
