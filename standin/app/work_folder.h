#pragma once

#include <optional>

#include "host/text.h"

namespace standin {

// Where packages are unpacked: the folder that the user wants kept, else a temporary one.
class WorkFolder {
 public:
  // Throws UsageError when the folder cannot be made.
  explicit WorkFolder(const std::optional<CString>& kept);
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  ~WorkFolder();

  // Ends in a separator.
  const CString& Path() const { return path_; }
  // The path of a subfolder that is not there yet, so that nothing of an earlier run is taken for
  // this one's, and nothing of the user's is overwritten.
  CString Unused(TextView name) const;

 private:
  bool temporary_;
  CString path_;
};

}  // namespace standin
