// The platform's own way to the disk. A failure is a false or null result, and goes to
// SetLastError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "host/files.h"

namespace win32 {

class File {
 public:
  // `draftPath` is where a replacement is written; empty for a file that is read.
  File(int descriptor, std::string path, std::string draftPath);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // Removes a replacement that was not committed.
  ~File();

  int Descriptor() const { return descriptor_; }
  const std::string& Path() const { return path_; }
  std::uint64_t Size() const;

  // Both transfer all the bytes, or fail.
  [[nodiscard]] bool ReadAt(std::uint64_t offset, std::span<std::byte> bytes) const;
  [[nodiscard]] bool Write(std::span<const std::byte> bytes);
  [[nodiscard]] bool WriteFrom(const File& source, std::uint64_t offset, std::uint64_t size);
  [[nodiscard]] bool Commit();

 private:
  int descriptor_;
  std::string path_;
  std::string draftPath_;
};

}  // namespace win32

namespace standin {

// How much is read or written at a time.
inline constexpr std::size_t kChunkSize = std::size_t{1} << 16;

// Always false, so that a caller can return it.
bool SetLastError(int error);
int LastError();

// The path as the disk spells it, as far as it exists.
std::string NativePath(TextView path);

// Opens a replacement for a file that comes out of an archive, creating the folders above it. Null
// when the file would lie outside `folder`, be it through a link.
win32::FileHandle CreateFileInside(TextView folder, TextView path);

}  // namespace standin
