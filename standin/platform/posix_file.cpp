#include "platform/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/encoding.h"

namespace fs = std::filesystem;

namespace standin {
namespace {

thread_local int lastError = 0;

bool Exists(const fs::path& path) {
  struct stat status{};
  return lstat(path.c_str(), &status) == 0;
}

fs::path FindIgnoringCase(const fs::path& folder, const fs::path& name) {
  if (Exists(folder / name)) return name;
  const CString wanted = FromUtf8(name.native());
  std::error_code error;
  for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; entry != end;
       entry.increment(error)) {
    fs::path candidate = entry->path().filename();
    if (EqualsIgnoringCase(FromUtf8(candidate.native()), wanted)) return candidate;
  }
  return name;
}

bool IsInside(const fs::path& folder, const fs::path& file) {
  std::error_code folderError;
  std::error_code parentError;
  const fs::path root = fs::weakly_canonical(fs::absolute(folder / "."), folderError);
  const fs::path parent = fs::weakly_canonical(fs::absolute(file).parent_path(), parentError);
  const fs::path relative = parent.lexically_relative(root);
  return !folderError && !parentError && !relative.empty() && *relative.begin() != "..";
}

}  // namespace

bool SetLastError(int error) {
  lastError = error;
  return false;
}

int LastError() { return lastError; }

std::string NativePath(TextView path) {
  // A name with a null in it would be cut there; the empty path names no file.
  if (path.find(L'\0') != TextView::npos) return {};
  const fs::path spelt = ToUtf8(CFileToolkit::FormatFilename(path));
  if (Exists(spelt)) return spelt;
  fs::path found = spelt.root_path();
  for (const fs::path& name : spelt.relative_path()) found /= FindIgnoringCase(found, name);
  return found;
}

win32::FileHandle CreateFileInside(TextView folder, TextView path) {
  const CString root = CFileToolkit::FormatFilename(CFileToolkit::FormatDirectory(folder));
  const CString file = CFileToolkit::FormatFilename(path);
  const std::string native = NativePath(file);
  // Creating the folders of "new/../.." would leave the destination on the way, wherever it ends.
  const TextView below = TextView(file).substr(file.starts_with(root) ? root.size() : 0);
  if (native.empty() || Contains(Concat(L"/", below, L"/"), L"/../") ||
      !IsInside(NativePath(folder), native)) {
    SetLastError(EACCES);
    return nullptr;
  }
  const CString parent = CFileToolkit::GetFileDirectory(file);
  if (!parent.empty() && !CFileToolkit::CreateDirectoryW(parent)) return nullptr;
  return win32::CreateFileW(file, win32::FileAccess::Replace);
}

}  // namespace standin

namespace win32 {

using standin::SetLastError;

File::File(int descriptor, std::string path, std::string draftPath)
    : descriptor_(descriptor), path_(std::move(path)), draftPath_(std::move(draftPath)) {}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!draftPath_.empty()) unlink(draftPath_.c_str());
}

std::uint64_t File::Size() const {
  struct stat status{};
  return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

bool File::ReadAt(std::uint64_t offset, std::span<std::byte> bytes) const {
  while (!bytes.empty()) {
    const ssize_t count =
        pread(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return SetLastError(count < 0 ? errno : ENODATA);
    bytes = bytes.subspan(count);
    offset += count;
  }
  return true;
}

bool File::Write(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return SetLastError(count < 0 ? errno : ENOSPC);
    bytes = bytes.subspan(count);
  }
  return true;
}

bool File::WriteFrom(const File& source, std::uint64_t offset, std::uint64_t size) {
  std::vector<std::byte> buffer(std::min<std::uint64_t>(size, standin::kChunkSize));
  for (std::uint64_t done = 0; done < size; done += buffer.size()) {
    buffer.resize(std::min<std::uint64_t>(size - done, buffer.size()));
    if (!source.ReadAt(offset + done, buffer) || !Write(buffer)) return false;
  }
  return true;
}

bool File::Commit() {
  if (draftPath_.empty()) return SetLastError(EBADF);
  // Some file systems report a failed write only when the file is closed.
  if (close(std::exchange(descriptor_, -1)) != 0 ||
      rename(draftPath_.c_str(), path_.c_str()) != 0) {
    return SetLastError(errno);
  }
  draftPath_.clear();
  return true;
}

namespace {

FileHandle Fail(int error) {
  SetLastError(error);
  return nullptr;
}

FileHandle OpenToRead(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return Fail(errno);
  auto file = std::make_shared<File>(descriptor, path, "");
  struct stat status{};
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? file : Fail(EINVAL);
}

FileHandle OpenToReplace(const std::string& path) {
  constexpr mode_t kAnyoneMayReadAndWrite = 0666;
  std::error_code ignored;
  if (path.empty() || fs::is_directory(path, ignored)) return Fail(EISDIR);
  const std::string draft =
      fs::path(path).replace_filename(standin::ToUtf8(CLibToolkit::CreateGuid()));
  const int descriptor =
      open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kAnyoneMayReadAndWrite);
  return descriptor < 0 ? Fail(errno) : std::make_shared<File>(descriptor, path, draft);
}

}  // namespace

FileHandle CreateFileW(TextView path, FileAccess access) {
  const std::string native = standin::NativePath(path);
  return access == FileAccess::Read ? OpenToRead(native) : OpenToReplace(native);
}

}  // namespace win32
