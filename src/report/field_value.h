// The values that the records of a report hold, and when two of them are the same.
#pragma once

#include <cstdint>
#include <variant>

#include "host/pools.h"
#include "host/text.h"

namespace zentrix {

// A file may name other types too; their values have no content.
enum class FieldType : std::int32_t { Whole = 0, Float = 1, Text = 2 };

using PooledText = const karbel::commkit::CStringShareControl::Text*;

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

  const CString* name = nullptr;
  [[no_unique_address]] Content content;  // Lets the index lie in its padding.
  std::uint8_t fieldIndex = kUndefinedField;
};

// Values of one field and kind are equal when their contents are, floating-point numbers to nine
// places. The name takes no part.
struct FieldValRules {
  static bool IsEqualData(const tagFIELDVAL& a, const tagFIELDVAL& b);
  static bool IsSameData(const tagFIELDVAL& a, const tagFIELDVAL& b);
  static karbel::commkit::PoolKeys KeysOf(const tagFIELDVAL& value);
};

// The values of one document, whose texts all come from one text pool.
class CFieldValShareControl {
 public:
  using Pool = karbel::commkit::CDataPtrMapImpl<tagFIELDVAL, FieldValRules>;
  using Entry = Pool::Entry;

  // The oldest entry equal to `value`; a new one when there is none, or when one is asked for.
  const tagFIELDVAL& MapData(const tagFIELDVAL& value, Entry wanted);
  void DeleteAll();

 private:
  Pool pool_;
  karbel::commkit::CBlockList<const tagFIELDVAL*> firstUses_;  // By the number of a text.
};

}  // namespace zentrix
