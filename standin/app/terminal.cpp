#include "app/terminal.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/encoding.h"

namespace standin {
namespace {

// The East Asian wide and full-width blocks of Unicode.
constexpr std::pair<wchar_t, wchar_t> kWideRanges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE6F}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
};

bool IsWide(wchar_t c) {
  return std::ranges::any_of(kWideRanges,
                             [c](auto range) { return c >= range.first && c <= range.second; });
}

bool IsControl(wchar_t c) { return c < L' ' || (c >= L'\x7F' && c <= L'\x9F'); }

}  // namespace

CString Printable(TextView text) {
  return MapCharacters(text, [](wchar_t c) { return IsControl(c) ? L' ' : c; });
}

std::size_t DisplayWidth(TextView text) {
  return text.size() + std::ranges::count_if(text, IsWide);
}

void Tell(TextView line) { std::cerr << ToUtf8(Printable(line)) << '\n'; }

}  // namespace standin
