// What stands behind a win32::FileHandle. Every byte that the platform writes goes through
// File::Write, and every failure throws karbel::Exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "host/files.h"

namespace win32 {

class File {
 public:
  // A good size for one read or write.
  static constexpr std::size_t kChunkSize = 64 * 1024;

  // A read-only file cannot be replaced.
  File(const std::filesystem::path& path, FileAccess access);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  // Discards what was written and not committed.
  ~File();

  const std::filesystem::path& Path() const { return path_; }
  // As it was when the file was opened for reading.
  std::uint64_t Size() const { return size_; }

  // Fills all of `bytes`.
  void ReadAt(std::uint64_t offset, std::span<std::byte> bytes) const;
  std::vector<std::byte> ReadAll() const;
  // Fails on a read-only file, and on one that is locked through another handle.
  void Lock();

  void Write(std::span<const std::byte> bytes);
  void WriteFrom(const File& source, std::uint64_t offset, std::uint64_t count);
  // Puts what was written in the file's place. Fails once a write has failed.
  void Commit();

 private:
  explicit File(const std::filesystem::path& path);

  void OpenExisting();
  void OpenBeside();
  void Close();

  std::filesystem::path path_;
  std::filesystem::path temporary_;  // Empty when there is nothing to discard.
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace win32

namespace standin {

std::vector<std::byte> ReadWholeFile(TextView path);
void ReplaceWholeFile(TextView path, std::span<const std::byte> bytes);

}  // namespace standin
