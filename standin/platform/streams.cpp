#include "host/streams.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "host/foundation.h"
#include "platform/posix_file.h"

namespace karbel::access {
namespace {

static_assert(std::endian::native == std::endian::little, "stream items are copied as they are");

using standin::kChunkSize;

constexpr wchar_t kHighSurrogate = 0xD800;
constexpr wchar_t kLowSurrogate = 0xDC00;
constexpr wchar_t kSurrogateMask = 0x3FF;
constexpr int kSurrogateBits = 10;
constexpr wchar_t kFirstPairedCharacter = 0x10000;

[[noreturn]] void ThrowEndsEarly() { throw Exception(L"the data ends early"); }
[[noreturn]] void ThrowLastError() { throw Exception(CLibToolkit::GetWin32LastError()); }

bool IsSurrogate(wchar_t c, wchar_t half) { return (c & ~kSurrogateMask) == half; }

// A surrogate without its other half stays, so that the text is written back as it was read.
void JoinSurrogates(CString& text) {
  std::size_t length = 0;
  for (const wchar_t c : text) {
    if (length > 0 && IsSurrogate(c, kLowSurrogate) &&
        IsSurrogate(text[length - 1], kHighSurrogate)) {
      wchar_t& high = text[length - 1];
      high = kFirstPairedCharacter +
             ((high & kSurrogateMask) << kSurrogateBits | (c & kSurrogateMask));
    } else {
      text[length++] = c;
    }
  }
  text.resize(length);
}

}  // namespace

std::int32_t CDataReadStream::ReadLong() {
  std::int32_t value = 0;
  Read(std::as_writable_bytes(std::span(&value, 1)));
  return value;
}

void CDataReadStream::ReadString(CString& text) {
  const auto length = static_cast<std::uint32_t>(ReadLong());
  if (length > GetRemaining() / sizeof(char16_t)) ThrowEndsEarly();
  text.resize(length);
  std::array<char16_t, 256> buffer;  // Not cleared: this runs for every value of a report.
  for (std::size_t done = 0; done < length; done += buffer.size()) {
    const std::span units = std::span(buffer).first(std::min(buffer.size(), length - done));
    Read(std::as_writable_bytes(units));
    std::ranges::copy(units, text.data() + done);
  }
  if (std::ranges::any_of(text, [](wchar_t c) { return IsSurrogate(c, kLowSurrogate); }))
    JoinSurrogates(text);
}

struct CFileDataReadStream::State {
  win32::FileHandle file;
  std::uint64_t size = 0;
  std::uint64_t fetched = 0;
  std::vector<std::byte> buffer;
  std::span<const std::byte> unread;  // The end of `buffer`.

  void Fetch() {
    buffer.resize(std::min<std::uint64_t>(size - fetched, kChunkSize));
    if (buffer.empty()) ThrowEndsEarly();
    if (!file->ReadAt(fetched, buffer)) ThrowLastError();
    fetched += buffer.size();
    unread = buffer;
  }
};

CFileDataReadStream::CFileDataReadStream(win32::FileHandle file)
    : state_(std::make_unique<State>()) {
  if (!file) ThrowLastError();
  state_->size = file->Size();
  state_->file = std::move(file);
}

CFileDataReadStream::~CFileDataReadStream() = default;

void CFileDataReadStream::Read(std::span<std::byte> bytes) {
  std::span<const std::byte>& unread = state_->unread;
  while (!bytes.empty()) {
    if (unread.empty()) state_->Fetch();
    const std::size_t count = std::min(bytes.size(), unread.size());
    std::memcpy(bytes.data(), unread.data(), count);
    bytes = bytes.subspan(count);
    unread = unread.subspan(count);
  }
}

std::uint64_t CFileDataReadStream::GetRemaining() const {
  return state_->size - state_->fetched + state_->unread.size();
}

CMemoryDataReadStream::CMemoryDataReadStream(c_buffer_ptr buffer) : buffer_(std::move(buffer)) {}

void CMemoryDataReadStream::Read(std::span<std::byte> bytes) {
  if (bytes.size() > GetRemaining()) ThrowEndsEarly();
  std::copy_n(buffer_->data() + position_, bytes.size(), bytes.data());
  position_ += bytes.size();
}

std::uint64_t CMemoryDataReadStream::GetRemaining() const { return buffer_->size() - position_; }

struct CFileDataWriteStream::State {
  win32::FileHandle file;
  std::vector<char16_t> units;  // Every item is a whole number of them.

  void Flush() {
    if (!file->Write(std::as_bytes(std::span(units)))) ThrowLastError();
    units.clear();
  }
};

CFileDataWriteStream::CFileDataWriteStream(win32::FileHandle file)
    : state_(std::make_unique<State>()) {
  if (!file) ThrowLastError();
  state_->file = std::move(file);
}

CFileDataWriteStream::~CFileDataWriteStream() = default;

void CFileDataWriteStream::WriteLong(std::int32_t value) {
  if (state_->units.size() >= kChunkSize) state_->Flush();
  for (const char16_t half : std::bit_cast<std::array<char16_t, 2>>(value))
    state_->units.push_back(half);
}

void CFileDataWriteStream::WriteString(TextView text) {
  const auto needsPair = [](wchar_t c) { return c >= kFirstPairedCharacter; };
  WriteLong(static_cast<std::int32_t>(std::ssize(text) + std::ranges::count_if(text, needsPair)));
  for (wchar_t c : text) {
    if (needsPair(c)) {
      c -= kFirstPairedCharacter;
      state_->units.push_back(static_cast<char16_t>(kHighSurrogate | c >> kSurrogateBits));
      c = kLowSurrogate | (c & kSurrogateMask);
    }
    state_->units.push_back(static_cast<char16_t>(c));
  }
}

void CFileDataWriteStream::Commit() {
  state_->Flush();
  if (!state_->file->Commit()) ThrowLastError();
}

}  // namespace karbel::access
