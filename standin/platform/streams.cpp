/*
 * Turns files and memory buffers into streams of 32-bit numbers and length-prefixed UTF-16 texts,
 * and writes such streams to files. Number and text reading are built on Read and GetRemaining,
 * which the file and memory streams each supply. In memory a character outside the 16-bit range is
 * one wchar_t, so texts are joined on reading and split on writing. The writer collects items in a
 * buffer, and its last bytes reach the file only through Commit.
 */
#include "host/streams.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/errors.h"
#include "platform/file_reader.h"
#include "platform/open_file.h"

namespace {

static_assert(std::endian::native == std::endian::little, "stream items are copied as they stand");

// UTF-16 writes a character from kFirstPaired on as a high and a low surrogate, ten bits in each.
constexpr wchar_t kFirstPaired = 0x10000;
constexpr wchar_t kHighSurrogate = 0xD800;
constexpr wchar_t kLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr wchar_t kSurrogateMask = (1 << kSurrogateBits) - 1;

constexpr bool IsHighSurrogate(wchar_t c) { return (c & ~kSurrogateMask) == kHighSurrogate; }
constexpr bool IsLowSurrogate(wchar_t c) { return (c & ~kSurrogateMask) == kLowSurrogate; }

// A surrogate without its partner stays, so that the text is written back as it was read.
void JoinSurrogates(CString& text) {
  // The text is packed in place: the write position never passes the read position, so no unread
  // unit is overwritten.
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (IsHighSurrogate(c) && IsLowSurrogate(text[i + 1])) {
      // For 0xD83D and 0xDE00 the low ten bits are 0x3D and 0x200, which gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600. The increment steps over the low half.
      c = kFirstPaired + ((c & kSurrogateMask) << kSurrogateBits) + (text[++i] & kSurrogateMask);
    }
    text[length++] = c;
  }
  text.resize(length);
}

std::byte* PutUnit(wchar_t c, std::byte* out) {
  const auto unit = static_cast<char16_t>(c);
  std::memcpy(out, &unit, sizeof unit);
  return out + sizeof unit;
}

std::byte* PutUtf16(TextView text, std::byte* out) {
  for (const wchar_t c : text) {
    if (c >= kFirstPaired)
      out = PutUnit(kHighSurrogate + ((c - kFirstPaired) >> kSurrogateBits), out);
    // The low half needs no subtraction, since 0x10000 has no bits among the lowest ten: 0x1F600
    // gives 0xD83D, then 0xDE00.
    out = PutUnit(c >= kFirstPaired ? kLowSurrogate + (c & kSurrogateMask) : c, out);
  }
  return out;
}

[[noreturn]] void FailAtEnd() { throw karbel::Exception(L"数据不完整，文件可能已损坏。"); }

win32::FileHandle Required(win32::FileHandle file) {
  if (!file) standin::Fail(std::errc::bad_file_descriptor);
  return file;
}

}  // namespace

namespace standin {

FileReader::FileReader(win32::FileHandle file, std::uint64_t offset, std::uint64_t count)
    : file_(std::move(file)), next_(offset), end_(offset + count) {}

// Uses up the buffer, reads the rest of the request straight from the file, then refills the
// buffer. With 10 bytes buffered and 100 wanted, 90 come from the file. The request must be at
// least as long as what is buffered, because the whole buffer is copied into it.
void FileReader::ReadPastBuffer(std::span<std::byte> bytes) {
  if (bytes.size() > GetRemaining()) FailAtEnd();
  std::ranges::copy(buffered_, bytes.begin());
  bytes = bytes.subspan(std::exchange(buffered_, {}).size());
  file_->ReadAt(next_, bytes);
  next_ += bytes.size();

  // The refill stops at the end of the range, where the buffer becomes empty. `next_` is the file
  // offset just behind the buffered bytes.
  buffer_.resize(std::min<std::uint64_t>(win32::File::kChunkSize, end_ - next_));
  file_->ReadAt(next_, buffer_);
  next_ += buffer_.size();
  buffered_ = buffer_;
}

}  // namespace standin

namespace karbel::access {

std::int32_t CDataReadStream::ReadLong() {
  std::int32_t value = 0;
  Read(std::as_writable_bytes(std::span(&value, 1)));
  return value;
}

void CDataReadStream::ReadString(CString& text) {
  const std::int32_t length = ReadLong();
  // Checked before the text is resized, so a damaged length cannot ask for more memory than the
  // stream can fill. The length counts 16-bit units: 5 units need 10 bytes.
  if (length < 0 || length * sizeof(char16_t) > GetRemaining()) FailAtEnd();
  text.resize(length);

  bool hasSurrogates = false;
  char16_t chunk[512];
  for (auto out = text.begin(); out != text.end();) {
    const std::span units(chunk, std::min(std::ssize(chunk), text.end() - out));
    Read(std::as_writable_bytes(units));
    for (const char16_t unit : units) {
      hasSurrogates |= IsHighSurrogate(unit);
      *out++ = unit;
    }
  }
  if (hasSurrogates) JoinSurrogates(text);
}

struct CFileDataReadStream::State {
  explicit State(const win32::FileHandle& file) : reader(file, 0, file->Size()) {}

  standin::FileReader reader;
};

// The handle is checked before the state is built, since the state asks the file for its size.
CFileDataReadStream::CFileDataReadStream(win32::FileHandle file)
    : state_(std::make_unique<State>(Required(std::move(file)))) {}

CFileDataReadStream::~CFileDataReadStream() = default;

void CFileDataReadStream::Read(std::span<std::byte> bytes) { state_->reader.Read(bytes); }

std::uint64_t CFileDataReadStream::GetRemaining() const { return state_->reader.GetRemaining(); }

CMemoryDataReadStream::CMemoryDataReadStream(c_buffer_ptr buffer) : buffer_(std::move(buffer)) {}

void CMemoryDataReadStream::Read(std::span<std::byte> bytes) {
  if (bytes.size() > GetRemaining()) FailAtEnd();
  // An empty read ends here, as the buffer may be null; a null buffer has zero bytes remaining.
  if (bytes.empty()) return;
  std::memcpy(bytes.data(), buffer_->data() + position_, bytes.size());
  position_ += bytes.size();
}

std::uint64_t CMemoryDataReadStream::GetRemaining() const {
  return buffer_ ? buffer_->size() - position_ : 0;
}

struct CFileDataWriteStream::State {
  win32::FileHandle file;
  std::vector<std::byte> buffer = std::vector<std::byte>(win32::File::kChunkSize);
  std::size_t used = 0;

  void Flush() { file->Write(std::span(buffer).first(std::exchange(used, 0))); }

  // Where the next `count` bytes go.
  std::byte* Claim(std::size_t count) {
    // Flushing first sets `used` to 0, so an item larger than the buffer starts at the front once
    // the buffer has grown. The pointer holds until the next claim, which may move the buffer.
    if (used + count > buffer.size()) Flush();
    if (count > buffer.size()) buffer.resize(count);
    return buffer.data() + std::exchange(used, used + count);
  }
};

CFileDataWriteStream::CFileDataWriteStream(win32::FileHandle file)
    : state_(std::make_unique<State>()) {
  state_->file = Required(std::move(file));
}

CFileDataWriteStream::~CFileDataWriteStream() = default;

void CFileDataWriteStream::WriteLong(std::int32_t value) {
  std::memcpy(state_->Claim(sizeof value), &value, sizeof value);
}

void CFileDataWriteStream::WriteString(TextView text) {
  // The prefix counts units, not characters: three characters, one of them from 0x10000 on, are
  // written as length 4 and 8 bytes.
  const std::size_t units =
      text.size() + std::ranges::count_if(text, [](wchar_t c) { return c >= kFirstPaired; });
  WriteLong(static_cast<std::int32_t>(units));
  PutUtf16(text, state_->Claim(units * sizeof(char16_t)));
}

void CFileDataWriteStream::Commit() {
  // The buffered tail must reach the file before the file is committed.
  state_->Flush();
  state_->file->Commit();
}

}  // namespace karbel::access
