/*
 * Holds a report's field definitions, tags and records in memory and edits them. Definitions, tags
 * and the pools of values belong to the base class, and the records, which only point at pooled
 * values, to the derived one. Whatever empties the pools or the definitions must therefore drop
 * the records as well. Tags name their rows by number, and inserting or removing records here does
 * not renumber them.
 */
#include "report/trpt_document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zentrix {
namespace {

// Gives a copy, so the result stays good when the tags change afterwards.
template <class Fits>
std::optional<tagRECORDTAG> FirstTag(const std::vector<tagRECORDTAG>& tags, Fits fits) {
  const auto found = std::ranges::find_if(tags, fits);
  return found == tags.end() ? std::nullopt : std::optional(*found);
}

template <class Fits>
bool RemoveFirstTag(std::vector<tagRECORDTAG>& tags, Fits fits) {
  const auto found = std::ranges::find_if(tags, fits);
  if (found == tags.end()) return false;
  tags.erase(found);
  return true;
}

// InsertRecord passes the count plus one as the end, since the place after the last record is
// valid there.
void RequireIndex(int index, int end) {
  if (index < 0 || index >= end) throw std::out_of_range("record index");
}

}  // namespace

std::optional<int> CTrptDocumentBaseEx::FindFieldDef(TextView name) const {
  for (const tagFIELDDEF& definition : definitions_) {
    if (EqualsIgnoringCase(definition.name, name)) return definition.index;
  }
  return std::nullopt;
}

void CTrptDocumentBaseEx::AddFieldDef(tagFIELDDEF definition) {
  // The index is the definition's position, whatever it held before. SetFieldCaption relies on
  // this when it uses the index as a subscript.
  definition.index = GetFieldDefCount();
  definitions_.push_back(std::move(definition));
}

bool CTrptDocumentBaseEx::SetFieldCaption(TextView name, TextView caption) {
  const std::optional<int> field = FindFieldDef(name);
  if (field) definitions_[*field].caption = caption;
  return field.has_value();
}

void CTrptDocumentBaseEx::AddRecordTag(TextView name, TextView value, int row) {
  const int count = GetRecordCount();
  // With 5 records, row -1 and row 9 both become 5, while row 3 stays 3.
  tags_.push_back({CString(name), CString(value), row < 0 ? count : std::min(row, count)});
}

std::optional<int> CTrptDocumentBaseEx::FindRecordTag(TextView name, TextView value) const {
  const auto found = FirstTag(tags_, [&](const tagRECORDTAG& tag) {
    return EqualsIgnoringCase(tag.name, name) && EqualsIgnoringCase(tag.value, value);
  });
  return found ? std::optional(found->row) : std::nullopt;
}

std::optional<tagRECORDTAG> CTrptDocumentBaseEx::GetRecordTagOfRow(int row) const {
  return FirstTag(tags_, [row](const tagRECORDTAG& tag) { return tag.row == row; });
}

std::optional<tagRECORDTAG> CTrptDocumentBaseEx::GetRecordTagOfRowName(int row,
                                                                       TextView name) const {
  return FirstTag(tags_, [&](const tagRECORDTAG& tag) {
    return tag.row == row && EqualsIgnoringCase(tag.name, name);
  });
}

bool CTrptDocumentBaseEx::RemoveRecordTagOfRow(int row) {
  return RemoveFirstTag(tags_, [row](const tagRECORDTAG& tag) { return tag.row == row; });
}

bool CTrptDocumentBaseEx::RemoveRecordTag(TextView name, TextView value) {
  return RemoveFirstTag(
      tags_, [&](const tagRECORDTAG& tag) { return tag.name == name && tag.value == value; });
}

void CTrptDocumentBaseEx::RemoveTagsAndValues() {
  tags_.clear();
  values_.DeleteAll();
  texts_.DeleteAll();
  valueNames_.clear();
}

CTrptRecordEx& CTrptDocumentEx::getNextRecord() {
  // An index past the last record throws here, before the count moves on, so a failed call changes
  // nothing.
  CTrptRecordEx& record = GetRecordItem(currentIndex_);
  ++currentIndex_;
  return record;
}

CTrptRecordEx& CTrptDocumentEx::AddRecord(bool flag) {
  return InsertRecord(GetRecordCount(), flag);
}

CTrptRecordEx& CTrptDocumentEx::InsertRecord(int index, bool flag) {
  RequireIndex(index, GetRecordCount() + 1);
  // The vector holds pointers, so records behind the new one shift their position but not their
  // address.
  return **records_.insert(records_.begin() + index, std::make_unique<CTrptRecordEx>(*this, flag));
}

void CTrptDocumentEx::RemoveRecord(int index) {
  RequireIndex(index, GetRecordCount());
  records_.erase(records_.begin() + index);
}

void CTrptDocumentEx::RemoveLastRecord() {
  if (!records_.empty()) records_.pop_back();
}

// The records are first emptied in place and then erased together, so the positions in `doomed`
// hold throughout. With false, true, false the second record goes and the third moves to index 1.
void CTrptDocumentEx::RemoveRecords(const std::vector<bool>& doomed) {
  if (doomed.size() != records_.size()) throw std::out_of_range("record count");
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (doomed[i]) records_[i].reset();
  }
  std::erase(records_, nullptr);
}

void CTrptDocumentEx::RemoveAllRecords() {
  // The records go first, because their values point into the pools that are emptied next.
  records_.clear();
  RemoveTagsAndValues();
}

CTrptDocumentEx* CTrptDocumentEx::CopyFrom(const CTrptDocumentEx* other) {
  if (!other) return nullptr;
  // Copying a document onto itself must end here, since the next step would empty the source.
  if (other == this) return this;
  RemoveAllRecords();
  RemoveFieldDefs();
  // The definitions are added in their old order and so get their old indexes back. The records
  // follow in order too, which keeps the copied tags on their rows.
  for (int i = 0; i < other->GetFieldDefCount(); ++i) AddFieldDef(other->GetFieldDef(i));
  SetRecordTags(other->GetRecordTags());
  for (const auto& record : other->records_) AddRecord(record->GetFlag()).CopyFrom(*record);
  return this;
}

}  // namespace zentrix
