#pragma once

#include "host/project.h"
#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

class StoredArchive;
struct TenderReport;

// Re-numbers a tender's bill codes, so that those of each prefix count up from 1 without gaps.
class CBillCodeResequencer {
 public:
  void Reset();
  // Hands out the number of codes changed in reports, and their log, and resets both.
  int TakeResult(CString& log);

  // Re-numbers the items of one part table, without counting or logging them. False when the table
  // does not exist.
  bool ResequenceBills(IProject& project, ePrjPhaseType phase, TextView itemType);

  // Re-numbers the reports in the project's stored tender archive and in its tender-bill file.
  // Throws karbel::Exception when something cannot be read or written; count and log are then
  // reset, and each stored file is wholly old or wholly new.
  void ResequenceTenderReports(IProject& project);

 private:
  void ResequenceStoredReports(IProject& project);
  // Adds the report, which must be in the archive, to count and log.
  TenderReport ResequenceReport(StoredArchive& archive, const CString& name, TextView field);

  int count_ = 0;
  CString log_;
};

}  // namespace zentrix
