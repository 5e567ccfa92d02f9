/*
 * Gives each test its own folder under the system's temporary directory, through which it writes,
 * reads and lists files by relative name.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/encoding.h"

namespace zentrix::test {

namespace fs = std::filesystem;
using standin::FromUtf8;
using standin::ToUtf8;

// mkdtemp replaces the six X in place, so the pattern has to be a writable string.
TempFolder::TempFolder() {
  std::string pattern = fs::temp_directory_path() / "zentrix-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  path_ = FromUtf8(pattern);
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports a failure without throwing from the destructor.
  std::error_code ignored;
  fs::remove_all(ToUtf8(path_), ignored);
}

CString TempFolder::Write(TextView name, std::string_view bytes) const {
  const fs::path path = ToUtf8(Path(name));
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // The flush brings out a failed write here; the stream's destructor would swallow it.
  if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path.string());
  return Path(name);
}

std::string TempFolder::Read(TextView name) const {
  const fs::path path = ToUtf8(Path(name));
  // file_size is what throws for a missing file.
  std::string bytes(fs::file_size(path), '\0');
  std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes));
  return bytes;
}

CTextArray TempFolder::Files(TextView subfolder) const {
  const fs::path root = ToUtf8(Path(subfolder));
  CTextArray files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) continue;
    files.push_back(FromUtf8(entry.path().lexically_relative(root).string()));
  }
  // Directory iteration has no fixed order.
  std::ranges::sort(files);
  return files;
}

}  // namespace zentrix::test
