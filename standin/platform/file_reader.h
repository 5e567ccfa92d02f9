#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/streams.h"

namespace standin {

// A buffered stream over a stretch of a file.
class FileReader final : public karbel::access::CDataReadStream {
 public:
  FileReader(win32::FileHandle file, std::uint64_t offset, std::uint64_t count);

  void Read(std::span<std::byte> bytes) override {
    if (bytes.size() >= buffered_.size()) return ReadPastBuffer(bytes);
    std::ranges::copy(buffered_.first(bytes.size()), bytes.begin());
    buffered_ = buffered_.subspan(bytes.size());
  }
  std::uint64_t GetRemaining() const override { return buffered_.size() + (end_ - next_); }

 private:
  void ReadPastBuffer(std::span<std::byte> bytes);

  win32::FileHandle file_;
  std::uint64_t next_;  // The first byte beyond the buffer.
  std::uint64_t end_;
  std::vector<std::byte> buffer_;
  std::span<const std::byte> buffered_;  // What is left of it.
};

}  // namespace standin
