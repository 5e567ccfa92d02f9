// Streams of longs and texts. A long is 4 bytes, little-endian. A text is a long that counts UTF-16
// code units, then those units, little-endian. Every failure throws karbel::Exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/files.h"
#include "host/text.h"

namespace karbel::access {

using c_buffer_ptr = std::shared_ptr<const std::vector<std::byte>>;

class CDataReadStream {
 public:
  virtual ~CDataReadStream() = default;

  // Fills all of `bytes`, or throws because the stream ends early.
  virtual void Read(std::span<std::byte> bytes) = 0;
  // The number of bytes not yet read.
  virtual std::uint64_t GetRemaining() const = 0;

  std::int32_t ReadLong();
  // Reuses the memory of `text`. A length that the rest of the stream cannot fill throws before
  // anything is allocated.
  void ReadString(CString& text);
};

class CFileDataReadStream final : public CDataReadStream {
 public:
  explicit CFileDataReadStream(win32::FileHandle file);
  ~CFileDataReadStream() override;

  void Read(std::span<std::byte> bytes) override;
  std::uint64_t GetRemaining() const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

class CMemoryDataReadStream final : public CDataReadStream {
 public:
  explicit CMemoryDataReadStream(c_buffer_ptr buffer);

  void Read(std::span<std::byte> bytes) override;
  std::uint64_t GetRemaining() const override;

 private:
  c_buffer_ptr buffer_;
  std::size_t position_ = 0;
};

// Writes to a file opened with FileAccess::Replace.
class CFileDataWriteStream {
 public:
  explicit CFileDataWriteStream(win32::FileHandle file);
  ~CFileDataWriteStream();

  void WriteLong(std::int32_t value);
  void WriteString(TextView text);
  // Puts what was written in the file's place. Without it, the old file stays whole.
  void Commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace karbel::access
