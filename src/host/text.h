// The host's text type and the everyday operations on it. All of them are exact and
// case-sensitive unless they say otherwise, and none depends on the process's locale.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using CString = std::wstring;
using TextView = std::wstring_view;

// Lets the containers below be searched by a view, without a copy of the key.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
};

template <class Value>
using TextMap = std::unordered_map<CString, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<CString, TextHash, std::equal_to<>>;

class CTextArray : public std::vector<CString> {
 public:
  using vector::vector;

  // The index of the first equal element, or -1.
  int Find(TextView text) const {
    const auto found = std::find(begin(), end(), text);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }
};

template <class... Texts>
CString Concat(const Texts&... texts) {
  CString result;
  result.reserve((TextView(texts).size() + ...));
  (result.append(texts), ...);
  return result;
}

constexpr bool Contains(TextView text, TextView part) { return text.find(part) != TextView::npos; }

constexpr bool ContainsAny(TextView text, std::span<const TextView> parts) {
  return std::ranges::any_of(parts, [text](TextView part) { return Contains(text, part); });
}

constexpr bool ContainsAny(TextView text, std::initializer_list<TextView> parts) {
  return ContainsAny(text, std::span(parts.begin(), parts.size()));
}

constexpr bool IsOneOf(TextView text, std::span<const TextView> choices) {
  return std::ranges::find(choices, text) != choices.end();
}

constexpr bool IsOneOf(TextView text, std::initializer_list<TextView> choices) {
  return IsOneOf(text, std::span(choices.begin(), choices.size()));
}

// ASCII white space, the no-break space and the ideographic space.
constexpr bool IsWhiteSpace(wchar_t c) {
  return c == L' ' || (c >= L'\t' && c <= L'\r') || c == L'\u00A0' || c == L'\u3000';
}

constexpr bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A view into `text`, without the white space at either end.
constexpr TextView Trim(TextView text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// One pass from left to right; an empty `from` changes nothing.
inline CString ReplaceAll(TextView text, TextView from, TextView to) {
  if (from.empty()) return CString(text);
  CString result;
  for (auto at = text.find(from); at != TextView::npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  result.append(text);
  return result;
}

inline CString RemoveAll(TextView text, TextView part) { return ReplaceAll(text, part, {}); }

// Removes the parts one after the other, in the order given.
inline CString RemoveEach(TextView text, std::initializer_list<TextView> parts) {
  CString result(text);
  for (const TextView part : parts) {
    if (Contains(result, part)) result = RemoveAll(result, part);
  }
  return result;
}

template <class Convert>
CString MapCharacters(TextView text, Convert convert) {
  CString result(text);
  std::ranges::transform(result, result.begin(), convert);
  return result;
}

// Case is folded for the letters A to Z only.
constexpr wchar_t ToLower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

constexpr wchar_t ToUpper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

inline CString ToLower(TextView text) {
  return MapCharacters(text, [](wchar_t c) { return ToLower(c); });
}

inline CString ToUpper(TextView text) {
  return MapCharacters(text, [](wchar_t c) { return ToUpper(c); });
}

constexpr bool EqualsIgnoringCase(TextView a, TextView b) {
  return std::ranges::equal(a, b, [](wchar_t x, wchar_t y) { return ToLower(x) == ToLower(y); });
}

inline CString HalfWidthBrackets(TextView text) {
  return ReplaceAll(ReplaceAll(text, L"（", L"("), L"）", L")");
}

inline CString FullWidthBrackets(TextView text) {
  return ReplaceAll(ReplaceAll(text, L"(", L"（"), L")", L"）");
}
