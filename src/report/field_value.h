// The values that the records of a report hold, and when two of them are the same.
#pragma once

#include <cstdint>
#include <variant>

#include "host/pools.h"
#include "host/text.h"

namespace zentrix {

// A file may name other types too; their values have no content.
enum class FieldType : std::int32_t { Whole = 0, Float = 1, Text = 2 };

using PooledText = karbel::commkit::CStringShareControl::Handle;

// Its text and its name belong to its document.
struct tagFIELDVAL {
  using Content = std::variant<std::monostate, int, double, PooledText>;

  // A field index has eight bits. The highest also marks a name that no definition has.
  static constexpr int kIndexCount = 256;
  static constexpr std::uint8_t kUndefinedField = kIndexCount - 1;

  // As a file holds it.
  CString ToStoredText() const;
  // The same, except that the number zero is empty.
  CString ToText() const;
  // A text reads as its leading number.
  double ToDouble() const;
  // Truncates, and holds the result to the range of int.
  int ToLong() const;

  std::uint8_t fieldIndex = kUndefinedField;
  Content content;
  const CString* name = nullptr;
};

// Values of one field and kind are equal when their contents are, floating-point numbers to nine
// places. The name takes no part.
struct FieldValRules {
  static bool IsEqualData(const tagFIELDVAL& a, const tagFIELDVAL& b);
  static bool IsSameData(const tagFIELDVAL& a, const tagFIELDVAL& b);
  static karbel::commkit::PoolKeys KeysOf(const tagFIELDVAL& value);
};

using CFieldValShareControl = karbel::commkit::CDataPtrMapImpl<tagFIELDVAL, FieldValRules>;

}  // namespace zentrix
