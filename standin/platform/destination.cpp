#include "platform/destination.h"

#include <algorithm>

#include "host/files.h"
#include "platform/errors.h"

namespace fs = std::filesystem;

namespace standin {
namespace {

// The folder that holds the path's last name, free of links and of "..".
fs::path RealFolderOf(const fs::path& path) {
  return fs::weakly_canonical(fs::absolute(path).parent_path());
}

}  // namespace

Destination::Destination(TextView folder) : folder_(CFileToolkit::FormatDirectory(folder)) {}

fs::path Destination::Prepare(TextView target) {
  const fs::path root = RealFolderOf(resolver_.Resolve(folder_));
  const fs::path path = resolver_.Resolve(target);
  const fs::path folder = RealFolderOf(path);
  if (std::ranges::mismatch(root, folder).in1 != root.end()) Fail(std::errc::permission_denied);
  fs::create_directories(folder);
  // A link in the file's own place does no harm: it is replaced, not followed.
  return folder / path.filename();
}

}  // namespace standin
