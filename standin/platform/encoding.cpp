#include "platform/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <optional>
#include <system_error>

namespace standin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Added to a path's byte of 0x80 or more that is not UTF-8.
constexpr char32_t kStrayByteBase = 0xDC00;
// By the length of a UTF-8 sequence: the first character that needs it, and its first byte's mark.
constexpr char32_t kFirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
constexpr char32_t kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};

constexpr bool IsCharacter(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

void AppendUtf8(char32_t c, std::string& bytes) {
  int trailing = 0;
  while (trailing < 3 && c >= kFirstOfLength[trailing + 2]) ++trailing;
  bytes.push_back(static_cast<char>(kLeadMark[trailing + 1] | c >> (6 * trailing)));
  while (trailing-- > 0) bytes.push_back(static_cast<char>(0x80 | (c >> (6 * trailing) & 0x3F)));
}

// Takes one character off `bytes`, or one byte when they do not start with a valid sequence.
std::optional<char32_t> TakeUtf8(std::string_view& bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  bytes.remove_prefix(1);
  const std::size_t length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4 || bytes.size() < length - 1) return std::nullopt;

  char32_t c = lead & (0x7F >> length);
  for (const char byte : bytes.substr(0, length - 1)) {
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    c = c << 6 | (byte & 0x3F);
  }
  if (c < kFirstOfLength[length] || !IsCharacter(c)) return std::nullopt;
  bytes.remove_prefix(length - 1);
  return c;
}

bool IsAscii(std::string_view bytes) {
  return std::ranges::none_of(bytes, [](char byte) { return byte & 0x80; });
}

class Converter {
 public:
  Converter(const char* from, const char* to) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::system_error(errno, std::generic_category(), "iconv_open");
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(descriptor_); }

  // `replacement` stands for each byte that cannot be converted.
  std::string Convert(std::string_view input, std::string_view replacement) {
    constexpr std::size_t kMostBytesPerCharacter = 4;
    std::string output(input.size() * kMostBytesPerCharacter, '\0');
    char* in = const_cast<char*>(input.data());
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    while (iconv(descriptor_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      out = std::ranges::copy(replacement, out).out;
      outLeft -= replacement.size();
      ++in;
      --inLeft;
    }
    output.resize(output.size() - outLeft);
    return output;
  }

 private:
  iconv_t descriptor_;
};

}  // namespace

std::string ToUtf8(TextView text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(IsCharacter(c) ? c : kReplacement, bytes);
  return bytes;
}

CString FromUtf8(std::string_view bytes) {
  CString text;
  text.reserve(std::ranges::count_if(bytes, [](char byte) { return (byte & 0xC0) != 0x80; }));
  while (!bytes.empty()) {
    text.push_back(static_cast<wchar_t>(TakeUtf8(bytes).value_or(kReplacement)));
  }
  return text;
}

bool IsUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!TakeUtf8(bytes)) return false;
  }
  return true;
}

std::string ToPathBytes(TextView path) {
  std::string bytes;
  for (const char32_t c : path) {
    if (c >= kStrayByteBase + 0x80 && c <= kStrayByteBase + 0xFF) {
      bytes.push_back(static_cast<char>(c - kStrayByteBase));
    } else {
      AppendUtf8(IsCharacter(c) ? c : kReplacement, bytes);
    }
  }
  return bytes;
}

CString FromPathBytes(std::string_view bytes) {
  CString path;
  while (!bytes.empty()) {
    const char32_t stray = kStrayByteBase + static_cast<unsigned char>(bytes.front());
    path.push_back(static_cast<wchar_t>(TakeUtf8(bytes).value_or(stray)));
  }
  return path;
}

std::string ToGbk(TextView text) {
  thread_local Converter converter("UTF-8", "GB18030");
  const std::string utf8 = ToUtf8(text);
  return IsAscii(utf8) ? utf8 : converter.Convert(utf8, "\x84\x31\xA4\x37");
}

CString FromGbk(std::string_view bytes) {
  thread_local Converter converter("GB18030", "UTF-8");
  return IsAscii(bytes) ? FromUtf8(bytes) : FromUtf8(converter.Convert(bytes, "\uFFFD"));
}

CString FromUtf8OrGbk(std::string_view bytes) {
  return IsUtf8(bytes) ? FromUtf8(bytes) : FromGbk(bytes);
}

}  // namespace standin
