#pragma once

#include <filesystem>

#include "host/text.h"
#include "platform/paths.h"

namespace standin {

// The folder that an archive is unpacked into, and that no entry may leave.
class Destination {
 public:
  explicit Destination(TextView folder);

  // As CFileToolkit::FormatDirectory spells it.
  const CString& Folder() const { return folder_; }
  // Where to write `target`, with its folders made. Throws when it lies outside, be it by its own
  // name or through a link.
  std::filesystem::path Prepare(TextView target);

 private:
  CString folder_;
  PathResolver resolver_;
};

}  // namespace standin
