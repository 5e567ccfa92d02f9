/*
 * Builds and changes a record as a list of pointers to field values, while the values, texts and
 * names themselves lie in pools of the record's document. Adding appends a pooled value. Setting
 * first tries to swap the pointer in place and appends only if the record has no such field. A
 * pooled value is never edited here.
 */
#include <algorithm>
#include <cmath>

#include "report/trpt_document.h"

namespace zentrix {
namespace {

using Entry = CFieldValShareControl::Entry;

// A new amount has to be at least this large in size: 0.00005 adds no field, -0.5 does.
constexpr double kSmallestAdded = 0.0001;

// A definition beyond the reach of a field index counts as none. A file may hold millions of those,
// and this is asked for each record.
std::optional<std::uint8_t> FieldIndexOf(const CTrptDocumentBaseEx& document, TextView name) {
  const int count = std::min(document.GetFieldDefCount(), tagFIELDVAL::kIndexCount);
  for (int i = 0; i < count; ++i) {
    // The first definition wins if two names differ only in case.
    if (EqualsIgnoringCase(document.GetFieldDef(i).name, name)) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

}  // namespace

// Compares the stored names, so it also finds a field that has no definition. The first match
// counts.
const tagFIELDVAL* CTrptRecordEx::FindFieldVal(TextView name) const {
  const auto found = std::ranges::find_if(
      values_, [name](const tagFIELDVAL* value) { return EqualsIgnoringCase(*value->name, name); });
  return found == values_.end() ? nullptr : *found;
}

// Turns the name into an index once and then compares indexes only. It gives -1 both for a name
// without a definition and for a defined field that the record lacks.
int CTrptRecordEx::FindFieldPos(TextView name) const {
  const auto field = FieldIndexOf(document_, name);
  if (!field) return -1;
  const auto found = std::ranges::find(values_, *field, &tagFIELDVAL::fieldIndex);
  return found == values_.end() ? -1 : static_cast<int>(found - values_.begin());
}

CString CTrptRecordEx::GetFieldOfStr(TextView name) const {
  const tagFIELDVAL* value = FindFieldVal(name);
  return value ? value->ToText() : CString();
}

// An absent field reads as 0, just like a stored zero. Only FindFieldVal tells the two apart.
double CTrptRecordEx::GetFieldOfDouble(TextView name) const {
  const tagFIELDVAL* value = FindFieldVal(name);
  return value ? value->ToDouble() : 0;
}

int CTrptRecordEx::GetFieldOfLong(TextView name) const {
  const tagFIELDVAL* value = FindFieldVal(name);
  return value ? value->ToLong() : 0;
}

// The value may belong to another document, so its text and name are taken into this document's
// pools before the record points at it.
void CTrptRecordEx::AddFieldVal(const tagFIELDVAL& value) {
  tagFIELDVAL own = value;
  if (auto* text = std::get_if<PooledText>(&own.content))
    *text = &document_.texts_.MapData((*text)->View());
  // The index is kept as it is and the name follows from it: index 3 takes the name of this
  // document's definition 3. Both documents must therefore order their definitions alike.
  own.name = own.fieldIndex < document_.GetFieldDefCount()
                 ? &document_.GetFieldDef(own.fieldIndex).name
                 : document_.KeepName(*value.name);
  values_.push_back(&document_.values_.MapData(own, Entry::Shared));
}

void CTrptRecordEx::AddFieldOfDouble(TextView name, double value) {
  if (std::abs(value) >= kSmallestAdded) Add(name, value);
}

void CTrptRecordEx::AddFieldOfLong(TextView name, int value) { Add(name, value); }

void CTrptRecordEx::AddFieldOfStr(TextView name, TextView value) {
  Add(name, &document_.texts_.MapData(value));
}

void CTrptRecordEx::SetFieldOfDouble(TextView name, double value) {
  // The lower limit holds for new fields only. Setting 0 turns a stored 12.5 into 0, but adds
  // nothing to a record without the field.
  if (!Replace(name, value)) AddFieldOfDouble(name, value);
}

void CTrptRecordEx::SetFieldOfLong(TextView name, int value) {
  if (!Replace(name, value)) AddFieldOfLong(name, value);
}

void CTrptRecordEx::SetFieldOfStr(TextView name, TextView value) {
  if (!Replace(name, &document_.texts_.MapData(value))) AddFieldOfStr(name, value);
}

// Appends to the values already here and overwrites only the flag. The count is read once, so a
// record of 3 values copied onto itself ends with 6 instead of growing without end.
void CTrptRecordEx::CopyFrom(const CTrptRecordEx& other) {
  flag_ = other.flag_;
  // By index, since the other record may be this one.
  for (int i = 0, count = other.GetFieldValCount(); i < count; ++i) {
    AddFieldVal(other.GetFieldValAt(i));
  }
}

void CTrptRecordEx::TakeFieldVal(const CTrptRecordEx& other, TextView name) {
  const int theirs = other.FindFieldPos(name);
  const int mine = FindFieldPos(name);
  if (theirs < 0) {
    // What the other record lacks goes from this one too.
    if (mine >= 0) values_.erase(values_.begin() + mine);
    return;
  }
  // Appending leaves the position in mine valid. With b at position 1, a b c becomes a b c d and
  // then a d c.
  AddFieldVal(other.GetFieldValAt(theirs));
  // The value taken goes where the record's own stood.
  if (mine >= 0) {
    values_[mine] = values_.back();
    values_.pop_back();
  }
}

// Does not look for an existing field of that name; the setters call Replace first for that.
void CTrptRecordEx::Add(TextView name, const tagFIELDVAL::Content& content) {
  const std::uint8_t field = FieldIndexOf(document_, name).value_or(tagFIELDVAL::kUndefinedField);
  const tagFIELDVAL value{document_.KeepName(name), content, field};
  values_.push_back(&document_.values_.MapData(value, Entry::New));
}

bool CTrptRecordEx::Replace(TextView name, const tagFIELDVAL::Content& content) {
  const int position = FindFieldPos(name);
  if (position < 0) return false;
  // The change goes into a copy, so another record that points at the old value keeps its content.
  tagFIELDVAL value = *values_[position];
  value.content = content;
  values_[position] = &document_.values_.MapData(value, Entry::New);
  return true;
}

}  // namespace zentrix
