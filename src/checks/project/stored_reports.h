// Changing single reports inside the archives that a project has stored, without touching their
// other entries. Whatever cannot be read or written throws karbel::Exception.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "host/project.h"
#include "host/text.h"
#include "report/package/report_archive.h"
#include "report/package/report_choice.h"

namespace zentrix {

// A new folder under the system's temporary one, removed with all that it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  // Ends in a separator.
  const CString& GetPath() const { return path_; }

 private:
  CString path_;
};

// A report archive of the project, lying in a scratch folder.
class StoredArchive {
 public:
  using Entry = ReportArchive::Entry;

  StoredArchive(IProject& project, const ScratchFolder& folder, TextView name);

  // False for a file that is missing or is no archive, too.
  bool HasEntries() const { return !reader_->GetEntries().empty(); }
  // The entries of this file name, in whatever folder. The last is the one that an import prefers.
  // Blank forms among the complete templates count only where there is nothing else.
  std::vector<Entry> CopiesOf(TextView fileName) const;
  bool IsImported(const Entry& entry) const { return imports_(entry); }

  // Writes the entry into a subfolder of its own, and gives the file's path.
  CString Unzip(const Entry& entry) { return UnzipBeside(entry, entry); }
  // The same, into the subfolder of `neighbour`.
  CString UnzipBeside(const Entry& entry, const Entry& neighbour);

  void Replace(const Entry& entry, const CString& file) { replacements_[entry.index] = file; }
  bool IsChanged() const { return !replacements_.empty(); }
  // Rewrites the archive and has the project store it. Nothing is read from it afterwards.
  void Store();

 private:
  IProject& project_;
  ReportChoice imports_;
  WorkFolder folder_;
  CString name_;
  std::unique_ptr<ReportArchive> reader_;
  std::map<int, CString> replacements_;
};

// A re-numbered report of the tender.
struct TenderReport {
  struct Copy {
    CString entryName;
    CString path;
  };

  CString fileName;
  std::vector<Copy> copies;  // In the order of StoredArchive::CopiesOf; at least one.
};

// Puts the reports into the tender-bill file that the project came from, which bidders will price.
// A file that is missing, or is no package with a report archive, is left alone.
void UpdateBillFile(IProject& project, std::span<const TenderReport> reports);

}  // namespace zentrix
