// Reading, rounding and writing decimal numbers. The numbers of a bill have few enough digits to be
// worked on as whole numbers; all others take the slower way over their digits.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "host/foundation.h"

namespace karbel::commkit {
namespace {

// A double holds every decimal number of this many digits, and each of these powers, exactly.
constexpr int kExactDigits = std::numeric_limits<double>::digits10;
constexpr std::array kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// No double needs more characters without an exponent.
constexpr int kLongestNumber = 350;

// The parts of the decimal number that a text starts with.
struct Decimal {
  bool negative = false;
  TextView whole;
  TextView fraction;
  TextView exponent;  // With its "e".
  TextView rest;

  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

bool Take(TextView& text, wchar_t c) {
  if (!text.starts_with(c)) return false;
  text.remove_prefix(1);
  return true;
}

// True for a minus sign.
bool TakeSign(TextView& text) { return !Take(text, L'+') && Take(text, L'-'); }

TextView TakeDigits(TextView& text) {
  const TextView digits(text.begin(), std::ranges::find_if_not(text, IsDigit));
  text.remove_prefix(digits.size());
  return digits;
}

TextView TakeExponent(TextView& text) {
  TextView rest = text;
  if (!Take(rest, L'e') && !Take(rest, L'E')) return {};
  TakeSign(rest);
  if (TakeDigits(rest).empty()) return {};
  const TextView exponent = text.substr(0, text.size() - rest.size());
  text = rest;
  return exponent;
}

Decimal Scan(TextView text) {
  Decimal number;
  number.negative = TakeSign(text);
  number.whole = TakeDigits(text);
  if (Take(text, L'.')) number.fraction = TakeDigits(text);
  number.exponent = TakeExponent(text);
  number.rest = text;
  return number;
}

// 0 for a number beyond the range of a double.
double Parse(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double Magnitude(const Decimal& number) {
  if (!number.exponent.empty() || number.whole.size() + number.fraction.size() > kExactDigits) {
    const CString text = Concat(number.whole, L".", number.fraction, number.exponent);
    return Parse(std::string(text.begin(), text.end()));
  }
  std::int64_t units = 0;
  for (const wchar_t digit : number.whole) units = units * 10 + (digit - L'0');
  for (const wchar_t digit : number.fraction) units = units * 10 + (digit - L'0');
  return static_cast<double>(units) / kPowersOfTen[number.fraction.size()];
}

// The magnitude as a rounded count of its last place; nothing when that has too many digits.
std::optional<std::int64_t> RoundToUnits(double magnitude, int places) {
  if (places > kExactDigits) return std::nullopt;
  const double scaled = magnitude * kPowersOfTen[places];
  if (scaled >= kPowersOfTen[kExactDigits - 1]) return std::nullopt;
  // A decimal half may be held as slightly less. The allowance is smaller than the distance from a
  // half to any other number of kExactDigits digits.
  const double allowance = 2 * std::numeric_limits<double>::epsilon() * scaled;
  const auto units = static_cast<std::int64_t>(scaled);
  return units + (scaled - static_cast<double>(units) >= 0.5 - allowance ? 1 : 0);
}

std::string ShortestText(double magnitude) {
  char buffer[kLongestNumber];
  const auto result = std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::fixed);
  return {buffer, result.ptr};
}

void Increment(std::string& digits) {
  auto digit = digits.rbegin();
  for (; digit != digits.rend() && *digit == '9'; ++digit) *digit = '0';
  if (digit == digits.rend()) {
    digits.insert(0, 1, '1');
  } else {
    ++*digit;
  }
}

// The digits of the rounded count of the magnitude's last place.
std::string RoundToDigits(double magnitude, int places) {
  if (const auto units = RoundToUnits(magnitude, places)) return std::to_string(*units);
  std::string digits = ShortestText(magnitude);
  const std::size_t point = std::min(digits.find('.'), digits.size());
  digits.erase(point, 1);
  digits.resize(point + places + 1, '0');
  const bool roundsUp = digits.back() >= '5';
  digits.pop_back();
  if (roundsUp) Increment(digits);
  return digits;
}

std::string RoundedText(double magnitude, int places, bool keepTrailingZeros) {
  std::string text = RoundToDigits(magnitude, places);
  if (std::ssize(text) <= places) text.insert(0, places + 1 - text.size(), '0');
  text.insert(text.size() - places, 1, '.');
  if (!keepTrailingZeros) text.resize(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

bool DataConvert::FloatEqual(double a, double b, int places) {
  constexpr int kComparedPlaces = 9;
  if (places < 0) places = kComparedPlaces;
  const double scale = places <= kExactDigits ? kPowersOfTen[places] : std::pow(10.0, places);
  return std::abs(a - b) < 0.5 / scale;
}

double DataConvert::FloatRound(double value, int places) {
  if (places < 0 || places > kLongestNumber || !std::isfinite(value)) return value;
  const auto units = RoundToUnits(std::abs(value), places);
  const double magnitude = units ? static_cast<double>(*units) / kPowersOfTen[places]
                                 : Parse(RoundedText(std::abs(value), places, false));
  return value < 0 && magnitude > 0 ? -magnitude : magnitude;
}

double DataConvert::FloatRound2(double value, int places) { return FloatRound(value, places); }

CString DataConvert::Long2Text(int value) {
  char buffer[std::numeric_limits<int>::digits10 + 2];
  return {buffer, std::to_chars(buffer, std::end(buffer), value).ptr};
}

CString DataConvert::Float2Text(double value, int places, bool keepTrailingZeros) {
  const double magnitude = std::isfinite(value) ? std::abs(value) : 0;
  std::string text =
      places < 0 ? ShortestText(magnitude)
                 : RoundedText(magnitude, std::min(places, kLongestNumber), keepTrailingZeros);
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
  return {text.begin(), text.end()};
}

CString DataConvert::Float2TextEx(double value, int places, bool keepTrailingZeros) {
  return Float2Text(value, places, keepTrailingZeros);
}

double CStringToolkit::StrToDouble(TextView text) {
  const Decimal number = Scan(Trim(text));
  const double magnitude = Magnitude(number);
  return number.negative && magnitude > 0 ? -magnitude : magnitude;
}

int CStringToolkit::StrToIntW(TextView text) {
  using Limits = std::numeric_limits<int>;
  text = Trim(text);
  const int sign = TakeSign(text) ? -1 : 1;
  std::int64_t value = 0;
  for (const wchar_t digit : TakeDigits(text)) {
    value =
        std::clamp<std::int64_t>(value * 10 + sign * (digit - L'0'), Limits::min(), Limits::max());
  }
  return static_cast<int>(value);
}

CString CStringToolkit::DblToStr(double value) {
  constexpr int kPlaces = 6;
  return DataConvert::Float2Text(value, kPlaces, false);
}

CString CStringToolkit::IntToStr(int value) { return DataConvert::Long2Text(value); }

bool CStringToolkit::CheckIsNumber(TextView text) {
  const Decimal number = Scan(text);
  return number.HasDigits() && number.rest.empty();
}

}  // namespace karbel::commkit
