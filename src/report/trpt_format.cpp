// The report data file: a header tag and the version; the field definitions, the record tags and
// the records, each after a section tag and a count; an end tag. The reader compares none of the
// tags, and believes no count before it has read that much.

#include <algorithm>

#include "frame/numbers.h"
#include "host/files.h"
#include "host/foundation.h"
#include "report/trpt_document.h"

namespace zentrix {
namespace {

using karbel::access::CDataReadStream;
using karbel::access::CFileDataReadStream;
using karbel::access::CFileDataWriteStream;

// Written to each file and demanded of each file read; another number is refused.
constexpr std::int32_t kVersion = 3;

win32::FileHandle Open(TextView path, win32::FileAccess access) {
  win32::FileHandle file = win32::CreateFileW(path, access);
  // The error code is fetched right after the failed call, before another call can replace it.
  if (!file) throw karbel::Exception(CLibToolkit::GetWin32LastError());
  return file;
}

CString ReadText(CDataReadStream& stream) {
  CString text;
  stream.ReadString(text);
  return text;
}

// Passes over a section's tag, or the header's, and gives the number that follows it.
std::int32_t ReadSection(CDataReadStream& stream) {
  ReadText(stream);
  return stream.ReadLong();
}

void WriteSection(CFileDataWriteStream& stream, TextView tag, std::int32_t number) {
  stream.WriteString(tag);
  stream.WriteLong(number);
}

// Braced initializers are evaluated from left to right, so the reads follow the file's layout. The
// sequence must match WriteFieldDef. The index is not in the file, as AddFieldDef assigns it.
tagFIELDDEF ReadFieldDef(CDataReadStream& stream) {
  return {.type = FieldType{stream.ReadLong()},
          .name = ReadText(stream),
          .caption = ReadText(stream),
          .extraText = ReadText(stream),
          .firstNumber = stream.ReadLong(),
          .secondNumber = stream.ReadLong(),
          .switchOn = stream.ReadLong() == 1};
}

void WriteFieldDef(CFileDataWriteStream& stream, const tagFIELDDEF& definition) {
  stream.WriteLong(static_cast<std::int32_t>(definition.type));
  stream.WriteString(definition.name);
  stream.WriteString(definition.caption);
  stream.WriteString(definition.extraText);
  stream.WriteLong(definition.firstNumber);
  stream.WriteLong(definition.secondNumber);
  // Goes out as 1 or 0, and the reader takes only 1 as on.
  stream.WriteLong(definition.switchOn);
}

// Name, value and row are read in the order in which WriteTag puts them, again by the order of the
// braces.
tagRECORDTAG ReadTag(CDataReadStream& stream) {
  return {.name = ReadText(stream), .value = ReadText(stream), .row = stream.ReadLong()};
}

void WriteTag(CFileDataWriteStream& stream, const tagRECORDTAG& tag) {
  stream.WriteString(tag.name);
  stream.WriteString(tag.value);
  stream.WriteLong(tag.row);
}

// A value is stored as its field's index and a text. Its type is not repeated here, because the
// reader takes it from the definition with that index.
void WriteRecord(CFileDataWriteStream& stream, const CTrptRecordEx& record) {
  stream.WriteLong(record.GetFlag());
  stream.WriteLong(record.GetFieldValCount());
  for (const tagFIELDVAL* value : record.GetFieldVals()) {
    stream.WriteLong(value->fieldIndex);
    stream.WriteString(value->ToStoredText());
  }
}

}  // namespace

// The version is checked before the sections are read. LoadFromStream has emptied the document by
// then, so a refused file leaves it without content.
void CTrptDocumentBaseEx::ReadHeader(CDataReadStream& stream) {
  if (ReadSection(stream) != kVersion) {
    throw karbel::Exception(L"数据文件版本不匹配，请重新生成报表。");
  }
  // A count of zero or less reads nothing. ReadSection runs once for each loop, to set the
  // starting count.
  for (auto left = ReadSection(stream); left > 0; --left) AddFieldDef(ReadFieldDef(stream));
  for (auto left = ReadSection(stream); left > 0; --left) tags_.push_back(ReadTag(stream));
}

// The count is taken as unsigned, so one with its top bit set means a large number and not a
// negative one.
std::uint32_t CTrptDocumentBaseEx::ReadRecordsHeader(CDataReadStream& stream) {
  return static_cast<std::uint32_t>(ReadSection(stream));
}

void CTrptDocumentBaseEx::ReadRecord(CDataReadStream& stream, CTrptRecordEx& record) {
  record.flag_ = stream.ReadLong() != 0;
  const int count = stream.ReadLong();
  // The count serves as a hint only. It is held between 0 and kIndexCount, so a huge one cannot
  // claim memory before its values have been read.
  record.values_.reserve(std::clamp(count, 0, tagFIELDVAL::kIndexCount));
  for (int i = 0; i < count; ++i) {
    const auto field = static_cast<std::uint8_t>(stream.ReadLong());
    stream.ReadString(readBuffer_);
    // The index and the text have both been read by now, so the stream stands at the next value.
    // With 10 definitions, a value of field 12 is passed over this way.
    if (field >= definitions_.size()) continue;
    const tagFIELDDEF& definition = definitions_[field];
    // The value points at the definition's name and does not copy it, so the definition must stay
    // in place as long as the value is used.
    const tagFIELDVAL value{&definition.name, Parse(definition.type, readBuffer_), field};
    record.values_.push_back(&values_.MapData(value, CFieldValShareControl::Entry::Shared));
  }
}

tagFIELDVAL::Content CTrptDocumentBaseEx::Parse(FieldType type, TextView text) {
  switch (type) {
    case FieldType::Whole:
      return CStringToolkit::StrToIntW(text);
    case FieldType::Float:
      return ToNumber(text);
    case FieldType::Text:
      // The text has to move into the pool, because the buffer it comes from is overwritten by the
      // next value.
      return &texts_.MapData(text);
  }
  // A type outside the three gives default content, and the record still gets the value.
  return {};
}

// The sections must come in the order in which ReadHeader takes them, since the reader does not
// look at the tags to tell them apart.
void CTrptDocumentBaseEx::WriteHeader(CFileDataWriteStream& stream) const {
  WriteSection(stream, L"<VELKOR REPORTDATA>", kVersion);
  WriteSection(stream, L"<FIELD DEFINES>", GetFieldDefCount());
  for (const tagFIELDDEF& definition : definitions_) WriteFieldDef(stream, definition);
  WriteSection(stream, L"<RECORD TAGS>", static_cast<std::int32_t>(tags_.size()));
  for (const tagRECORDTAG& tag : tags_) WriteTag(stream, tag);
}

void CTrptDocumentEx::LoadFromFile(TextView path) {
  // The file is opened before anything is cleared, which is what keeps the document when opening
  // fails.
  CFileDataReadStream stream(Open(path, win32::FileAccess::Read));
  LoadFromStream(stream);
}

void CTrptDocumentEx::SaveToFile(TextView path) const {
  CFileDataWriteStream stream(Open(path, win32::FileAccess::Replace));
  SaveToStream(stream);
  // Comes last, so an exception while writing leaves the new content uncommitted.
  stream.Commit();
}

// Old records go before the old definitions their values point at. The new definitions must be
// complete before the first record, because ReadRecord looks up each field's type in them.
void CTrptDocumentEx::LoadFromStream(CDataReadStream& stream) {
  RemoveAllRecords();
  RemoveFieldDefs();
  ReadHeader(stream);
  for (auto left = ReadRecordsHeader(stream); left > 0; --left) {
    // The flag given here is a placeholder that ReadRecord replaces with the stored one.
    ReadRecord(stream, AddRecord(false));
  }
}

void CTrptDocumentEx::SaveToStream(CFileDataWriteStream& stream) const {
  WriteHeader(stream);
  WriteSection(stream, L"<DATA RECORDS>", GetRecordCount());
  for (const auto& record : records_) WriteRecord(stream, *record);
  // LoadFromStream stops after the counted records and does not read this tag.
  stream.WriteString(L"<END>");
}

}  // namespace zentrix
