#include "report/field_value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "frame/numbers.h"
#include "host/foundation.h"

namespace zentrix {
namespace {

using karbel::commkit::PoolKeys;

// Numbers are filed by their nearest point on a grid. It is coarse enough that those equal to one
// number share two points at most, and fine enough that only eight unequal ones share a point.
constexpr double kGridStep = 0x1p-28;
constexpr double kGridEnd = 0x1p24;  // From here on, every double is a point of the grid.
constexpr double kEqualityReach = 0.6e-9;

std::uint64_t GridKey(double number) {
  if (std::abs(number) < kGridEnd) number = std::floor(number / kGridStep + 0.5) * kGridStep;
  return std::bit_cast<std::uint64_t>(number);
}

PoolKeys NumberKeys(double number) {
  const std::uint64_t own = GridKey(number);
  const std::uint64_t below = GridKey(number - kEqualityReach);
  return {own, below != own ? below : GridKey(number + kEqualityReach)};
}

PoolKeys ContentKeys(const tagFIELDVAL::Content& content) {
  if (const auto* number = std::get_if<double>(&content)) return NumberKeys(*number);
  std::uint64_t key = 0;
  if (const auto* whole = std::get_if<int>(&content)) key = static_cast<std::uint32_t>(*whole);
  if (const auto* text = std::get_if<PooledText>(&content)) key = (*text)->number;
  return {key, key};
}

}  // namespace

CString tagFIELDVAL::ToStoredText() const {
  if (const auto* text = std::get_if<PooledText>(&content)) return CString((*text)->View());
  if (const auto* whole = std::get_if<int>(&content)) return DataConvert::Long2Text(*whole);
  if (const auto* number = std::get_if<double>(&content)) {
    return DataConvert::Float2Text(*number, DataConvert::kDefaultPlaces, false);
  }
  return {};
}

CString tagFIELDVAL::ToText() const {
  const bool isZero = !std::holds_alternative<PooledText>(content) && IsZero(ToDouble());
  return isZero ? CString() : ToStoredText();
}

double tagFIELDVAL::ToDouble() const {
  if (const auto* number = std::get_if<double>(&content)) return *number;
  if (const auto* whole = std::get_if<int>(&content)) return *whole;
  if (const auto* text = std::get_if<PooledText>(&content)) return ToNumber((*text)->View());
  return 0;
}

int tagFIELDVAL::ToLong() const {
  if (const auto* text = std::get_if<PooledText>(&content)) {
    return CStringToolkit::StrToIntW((*text)->View());
  }
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<double>(ToDouble(), Limits::min(), Limits::max()));
}

bool FieldValRules::IsEqualData(const tagFIELDVAL& a, const tagFIELDVAL& b) {
  const auto* x = std::get_if<double>(&a.content);
  const auto* y = std::get_if<double>(&b.content);
  if (!x || !y) return IsSameData(a, b);
  return a.fieldIndex == b.fieldIndex && DataConvert::FloatEqual(*x, *y);
}

bool FieldValRules::IsSameData(const tagFIELDVAL& a, const tagFIELDVAL& b) {
  return a.fieldIndex == b.fieldIndex && a.content == b.content;
}

PoolKeys FieldValRules::KeysOf(const tagFIELDVAL& value) {
  constexpr int kFieldShift = 56;
  const std::uint64_t field = std::uint64_t{value.fieldIndex} << kFieldShift;
  const PoolKeys keys = ContentKeys(value.content);
  return {keys.own ^ field, keys.neighbour ^ field};
}

const tagFIELDVAL& CFieldValShareControl::MapData(const tagFIELDVAL& value, Entry wanted) {
  const auto* text = std::get_if<PooledText>(&value.content);
  if (!text) return pool_.MapData(value, wanted);
  // Nearly every text occurs in one field only, and is spared a second search.
  while (firstUses_.size() <= (*text)->number) firstUses_.Append(nullptr);
  const tagFIELDVAL*& first = firstUses_[(*text)->number];
  if (!first) return *(first = &pool_.AddUnlisted(value));
  if (first->fieldIndex != value.fieldIndex) return pool_.MapData(value, wanted);
  return wanted == Entry::Shared ? *first : pool_.AddUnlisted(value);
}

void CFieldValShareControl::DeleteAll() {
  firstUses_ = {};
  pool_.DeleteAll();
}

}  // namespace zentrix
