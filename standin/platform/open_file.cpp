#include "platform/open_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/encoding.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace win32 {
namespace {

using standin::Fail;
using standin::FailWithErrno;

struct stat StatusOf(int descriptor) {
  struct stat status;
  if (fstat(descriptor, &status) != 0) FailWithErrno();
  return status;
}

void RequireRegular(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) Fail(std::errc::is_a_directory);
  if (!S_ISREG(status.st_mode)) Fail(std::errc::invalid_argument);
}

// Goes by the permission bits, so that it holds for root too.
void RequireWritable(const struct stat& status) {
  RequireRegular(status);
  if (!(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) Fail(std::errc::permission_denied);
}

bool HasRecordLock(int descriptor) {
  struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
  return fcntl(descriptor, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

File::File(const std::filesystem::path& path) : path_(path) {}

// Delegating makes the destructor run when the body throws.
File::File(const std::filesystem::path& path, FileAccess access) : File(path) {
  if (access == FileAccess::Read) {
    OpenExisting();
  } else {
    OpenBeside();
  }
}

File::~File() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void File::OpenExisting() {
  // Without O_NONBLOCK, opening a pipe would wait for its writer.
  descriptor_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor_ < 0) FailWithErrno();
  const struct stat status = StatusOf(descriptor_);
  RequireRegular(status);
  size_ = status.st_size;
}

void File::OpenBeside() {
  if (!path_.has_filename()) Fail(std::errc::invalid_argument);
  struct stat old;
  const bool exists = stat(path_.c_str(), &old) == 0;
  if (exists) RequireWritable(old);

  auto temporary = path_.parent_path() / (standin::ToUtf8(CLibToolkit::CreateGuid()) + ".tmp");
  const mode_t mode = exists ? old.st_mode & ACCESSPERMS : DEFFILEMODE;
  descriptor_ = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor_ < 0) FailWithErrno();
  temporary_ = std::move(temporary);
}

void File::Close() {
  if (close(std::exchange(descriptor_, -1)) != 0) FailWithErrno();
}

void File::ReadAt(std::uint64_t offset, std::span<std::byte> bytes) const {
  while (!bytes.empty()) {
    const ssize_t count =
        TEMP_FAILURE_RETRY(pread(descriptor_, bytes.data(), bytes.size(), offset));
    if (count < 0) FailWithErrno();
    if (count == 0) Fail(std::errc::io_error);
    bytes = bytes.subspan(count);
    offset += count;
  }
}

std::vector<std::byte> File::ReadAll() const {
  std::vector<std::byte> bytes(size_);
  ReadAt(0, bytes);
  return bytes;
}

void File::Lock() {
  RequireWritable(StatusOf(descriptor_));
  if (HasRecordLock(descriptor_) || flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    Fail(std::errc::device_or_resource_busy);
  }
}

void File::Write(std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
    if (count < 0) {
      // The content now has a gap. Closed, it can no longer be committed.
      const std::errc reason{errno};
      Close();
      Fail(reason);
    }
    bytes = bytes.subspan(count);
  }
}

void File::WriteFrom(const File& source, std::uint64_t offset, std::uint64_t count) {
  std::vector<std::byte> chunk;
  for (const std::uint64_t end = offset + count; offset < end; offset += chunk.size()) {
    chunk.resize(std::min<std::uint64_t>(kChunkSize, end - offset));
    source.ReadAt(offset, chunk);
    Write(chunk);
  }
}

void File::Commit() {
  Close();
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) FailWithErrno();
  temporary_.clear();
}

}  // namespace win32

namespace standin {

std::vector<std::byte> ReadWholeFile(TextView path) {
  return win32::File(NativePath(path), win32::FileAccess::Read).ReadAll();
}

void ReplaceWholeFile(TextView path, std::span<const std::byte> bytes) {
  win32::File file(NativePath(path), win32::FileAccess::Replace);
  file.Write(bytes);
  file.Commit();
}

}  // namespace standin
