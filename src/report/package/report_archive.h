#pragma once

#include <vector>

#include "host/archives.h"
#include "host/text.h"
#include "report/package/work_folder.h"
#include "report/trpt_document.h"

namespace zentrix {

// A zip archive of report files that lies in a work folder, and is unpacked there.
class ReportArchive {
 public:
  struct Entry {
    int index = 0;
    CString name;      // Inside the archive, with its folders.
    CString fileName;  // Without them.
    CString path;      // Under the work folder, as CFileToolkit::FormatFilename spells it.
  };

  // A file that is missing or is no zip archive has no entries.
  ReportArchive(WorkFolder& folder, TextView archiveName);

  const WorkFolder& GetFolder() const { return folder_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }

  // Writes the entry under a name relative to the work folder, unless that is the name of one of
  // the folder's sources. Throws karbel::Exception when the entry is damaged, cannot be written or
  // would land outside the folder.
  void Unzip(const Entry& entry, TextView targetName);

 private:
  WorkFolder& folder_;
  karbel::access::CLiteUnzipWrapper zip_;
  std::vector<Entry> entries_;
};

// The host knows the composition report by the edition of the pricing rules that it follows.
CString RenameCompositionReport(TextView fileName);

}  // namespace zentrix
