// The platform's own reader of report data files. It changes nothing, so it saves what it loaded.
#include <cstdint>
#include <utility>

#include "host/foundation.h"
#include "host/report_library.h"
#include "host/streams.h"
#include "platform/open_file.h"

namespace karbel::access {
namespace {

constexpr std::int32_t kVersion = 3;

enum class FieldType { Whole = 0, Floating = 1, Text = 2 };

struct Field {
  FieldType type;
  CString name;
};

struct Value {
  std::uint8_t field;
  CString text;
};

using Record = std::vector<Value>;

CString ReadText(CDataReadStream& stream) {
  CString text;
  stream.ReadString(text);
  return text;
}

void Skip(CDataReadStream& stream, int texts, int longs) {
  while (texts-- > 0) ReadText(stream);
  while (longs-- > 0) stream.ReadLong();
}

// Each section starts with a tag, which is not compared, and a number.
std::int32_t ReadSectionStart(CDataReadStream& stream) {
  ReadText(stream);
  return stream.ReadLong();
}

// A field's place in the returned list is the number by which record values refer to it, so an
// entry must not be dropped or moved here.
std::vector<Field> ReadFields(CDataReadStream& stream) {
  std::vector<Field> fields;
  for (std::int32_t left = ReadSectionStart(stream); left > 0; --left) {
    // The members of a braced initialiser are evaluated in order, so the type is read before the
    // name, as they lie in the stream.
    fields.push_back({.type = FieldType{stream.ReadLong()}, .name = ReadText(stream)});
    Skip(stream, /*texts=*/2, /*longs=*/3);
  }
  return fields;
}

// Nothing here is kept, but the section must be read through, since the records follow it and the
// stream is read from front to back.
void SkipRecordTags(CDataReadStream& stream) {
  for (std::int32_t left = ReadSectionStart(stream); left > 0; --left) {
    Skip(stream, /*texts=*/2, /*longs=*/1);
  }
}

std::vector<Record> ReadRecords(CDataReadStream& stream) {
  std::vector<Record> records;
  // The count is taken as unsigned: -1 becomes 4294967295, and reading goes on until the stream
  // throws at its end, while a negative field count gives an empty list.
  for (std::uint32_t recordsLeft = ReadSectionStart(stream); recordsLeft > 0; --recordsLeft) {
    Record& record = records.emplace_back();
    Skip(stream, /*texts=*/0, /*longs=*/1);
    for (std::int32_t left = stream.ReadLong(); left > 0; --left) {
      record.push_back(
          {.field = static_cast<std::uint8_t>(stream.ReadLong()), .text = ReadText(stream)});
    }
  }
  return records;
}

CString NumberText(double number) {
  if (DataConvert::FloatEqual(number, 0)) return {};
  return DataConvert::Float2Text(number, DataConvert::kDefaultPlaces, false);
}

// Numbers are parsed and written anew, so a zero in a numeric field gives an empty text, while "0"
// in a text field stays. A type outside the enumeration gives an empty text too.
CString TextOf(const Value& value, FieldType type) {
  if (type == FieldType::Whole) return NumberText(CStringToolkit::StrToIntW(value.text));
  if (type == FieldType::Floating) return NumberText(CStringToolkit::StrToDouble(value.text));
  return type == FieldType::Text ? value.text : CString();
}

}  // namespace

struct CTrptDocument::State {
  c_buffer_ptr bytes;
  std::vector<Field> fields;
  std::vector<Record> records;
};

CTrptDocument::CTrptDocument() : state_(std::make_unique<State>()) {}

CTrptDocument::~CTrptDocument() = default;

// The sections are read in their fixed order into a local state, which replaces the old one at the
// end. If anything throws on the way, the document loaded before stays as it was.
void CTrptDocument::LoadFromFile(TextView path) {
  State loaded{.bytes = std::make_shared<std::vector<std::byte>>(standin::ReadWholeFile(path))};
  CMemoryDataReadStream stream(loaded.bytes);
  if (ReadSectionStart(stream) != kVersion)
    throw Exception(L"数据文件版本不匹配，请重新生成报表。");
  loaded.fields = ReadFields(stream);
  SkipRecordTags(stream);
  loaded.records = ReadRecords(stream);
  *state_ = std::move(loaded);
}

void CTrptDocument::SaveToFile(TextView path) const {
  // The bytes are null until a first load has succeeded.
  if (!state_->bytes) throw Exception(L"没有可保存的报表数据。");
  standin::ReplaceWholeFile(path, *state_->bytes);
}

int CTrptDocument::GetRecordCount() const { return static_cast<int>(state_->records.size()); }

CString CTrptDocument::GetFieldOfStr(int record, TextView field) const {
  if (record < 0 || record >= GetRecordCount()) return {};
  for (const Value& value : state_->records[record]) {
    // A number past the field list would index out of range, so such a value is passed over. The
    // first value whose field name matches gives the result.
    if (value.field >= state_->fields.size()) continue;
    const Field& definition = state_->fields[value.field];
    if (EqualsIgnoringCase(definition.name, field)) return TextOf(value, definition.type);
  }
  return {};
}

}  // namespace karbel::access
