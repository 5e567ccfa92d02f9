#pragma once

#include <string>
#include <string_view>

#include "host/text.h"

namespace zentrix::test {

// A new, empty folder, removed with all that it holds.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // Without a closing separator.
  const CString& Path() const { return path_; }
  CString Path(TextView name) const { return Concat(path_, L"/", name); }

  // Creates the folders above the file, and gives its path.
  CString Write(TextView name, std::string_view bytes) const;
  // Throws when there is no such file.
  std::string Read(TextView name) const;
  // The files anywhere below a subfolder, relative to it and in name order.
  CTextArray Files(TextView subfolder = {}) const;

 private:
  CString path_;
};

}  // namespace zentrix::test
