#pragma once

#include "host/files.h"
#include "host/text.h"

namespace zentrix {

// The folder that one import unpacks into. It knows which of its files that import wrote, so that
// nothing left by an earlier one is taken for a part of this package. Names are relative to the
// folder, and their letter case does not matter.
class WorkFolder {
 public:
  explicit WorkFolder(TextView path) : path_(CFileToolkit::FormatDirectory(path)) {}

  // Ends in a separator.
  const CString& GetPath() const { return path_; }
  CString PathOf(TextView name) const { return Concat(path_, name); }

  // The package itself or one of its entries, which nothing unpacked later may replace.
  void NoteSource(TextView name) { sources_.insert(KeyOf(name)); }
  bool IsSource(TextView name) const { return sources_.contains(KeyOf(name)); }

  void NoteUnzipped(TextView name) { unzipped_.insert(KeyOf(name)); }
  bool WasUnzipped(TextView name) const { return unzipped_.contains(KeyOf(name)); }

 private:
  CString KeyOf(TextView name) const { return ToLower(CFileToolkit::FormatFilename(PathOf(name))); }

  CString path_;
  TextSet sources_;
  TextSet unzipped_;
};

}  // namespace zentrix
