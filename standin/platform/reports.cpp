/*
 * Reads a report's XML column description and its binary data. A data file is a run of sections in
 * fixed order: version, fields, record tags, records. They are read into a fresh state that
 * replaces the old one once the last section is in. A lookup goes through a record's values, and
 * each value leads to its field by position in the field list. The source file stays open in the
 * state, because saving copies its bytes to the new path.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "host/foundation.h"
#include "host/report_library.h"
#include "host/streams.h"
#include "host/xml.h"
#include "platform/posix_file.h"

namespace lumivane::report {

void CReportConfigFile::loadConfigFile(TextView path) {
  karbel::access::CXmlDocument document;
  if (!document.LoadFile(path))
    throw karbel::Exception(Concat(L"cannot read the description ", path));
  // Cleared only once the description has loaded, so a file that cannot be read leaves the old
  // columns in place.
  columns_.clear();
  for (const karbel::access::CXmlElement& column : document.GetElementRoot().GetChildElements()) {
    if (column.GetElementName() != L"Column") continue;
    columns_.push_back({.name = column.GetAttrValue(L"name"),
                        .field = column.GetAttrValue(L"field"),
                        .kind = ColumnKind{CStringToolkit::StrToIntW(column.GetAttrValue(L"kind"))},
                        .precision = CStringToolkit::StrToIntW(column.GetAttrValue(L"precision"))});
  }
}

}  // namespace lumivane::report

namespace karbel::access {
namespace {

constexpr std::int32_t kVersion = 3;
constexpr std::int32_t kTextType = 2;

struct Field {
  bool isText;
  CString name;
};

using Record = std::vector<std::pair<std::uint8_t, CString>>;

CString ReadText(CDataReadStream& stream) {
  CString text;
  stream.ReadString(text);
  return text;
}

// Passes over items that this reader has no use for.
void Skip(CDataReadStream& stream, int texts, int longs) {
  while (texts-- > 0) ReadText(stream);
  while (longs-- > 0) stream.ReadLong();
}

// Reads a section's tag and gives its count.
std::int32_t OpenSection(CDataReadStream& stream) {
  ReadText(stream);
  return stream.ReadLong();
}

Field ReadField(CDataReadStream& stream) {
  // The type must be read before the name; members of a braced initialiser are evaluated in the
  // order written.
  Field field{.isText = stream.ReadLong() == kTextType, .name = ReadText(stream)};
  Skip(stream, 2, 3);
  return field;
}

Record ReadRecord(CDataReadStream& stream) {
  Skip(stream, 0, 1);
  Record record;
  for (std::int32_t count = stream.ReadLong(); count > 0; --count) {
    // Only the low eight bits of the number are kept, so 258 refers to field 2.
    const auto field = static_cast<std::uint8_t>(stream.ReadLong());
    record.emplace_back(field, ReadText(stream));
  }
  return record;
}

}  // namespace

struct CTrptDocument::State {
  win32::FileHandle file;  // Nothing changes a document, so saving it is copying this.
  std::vector<Field> fields;
  std::vector<Record> records;
};

CTrptDocument::CTrptDocument() : state_(std::make_unique<State>()) {}

CTrptDocument::~CTrptDocument() = default;

void CTrptDocument::LoadFromFile(TextView path) {
  State loaded{.file = win32::CreateFileW(path, win32::FileAccess::Read)};
  CFileDataReadStream stream(loaded.file);
  if (OpenSection(stream) != kVersion) throw Exception(L"数据文件版本不匹配，请重新生成报表。");
  for (auto count = OpenSection(stream); count > 0; --count)
    loaded.fields.push_back(ReadField(stream));
  // The record tags are of no use here, but must be consumed to reach the records behind them.
  for (auto count = OpenSection(stream); count > 0; --count) Skip(stream, 2, 1);
  // As an unsigned number, a negative count does not pass for an empty list: reading goes on until
  // the stream runs out and throws.
  for (auto count = static_cast<std::uint32_t>(OpenSection(stream)); count > 0; --count) {
    loaded.records.push_back(ReadRecord(stream));
  }
  *state_ = std::move(loaded);
}

void CTrptDocument::SaveToFile(TextView path) const {
  if (!state_->file) throw Exception(L"no report is loaded");
  // The bytes go to a replacement that takes effect with Commit. When a step fails, the handle's
  // destructor removes what was written.
  const win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Replace);
  if (!file || !file->WriteFrom(*state_->file, 0, state_->file->Size()) || !file->Commit()) {
    throw Exception(CLibToolkit::GetWin32LastError());
  }
}

int CTrptDocument::GetRecordCount() const { return static_cast<int>(state_->records.size()); }

CString CTrptDocument::GetFieldOfStr(int record, TextView field) const {
  if (record < 0 || record >= GetRecordCount()) throw Exception(L"no such record");
  for (const auto& [index, text] : state_->records[record]) {
    // The bounds check comes first because it guards the subscript after it.
    if (index >= state_->fields.size() || !EqualsIgnoringCase(state_->fields[index].name, field))
      continue;
    // A zero in a numeric field shows as blank: "0.00" gives an empty text, but "1.50" comes back
    // as it is stored, and "0" in a text field stays "0".
    const bool isZero = !state_->fields[index].isText &&
                        DataConvert::FloatEqual(CStringToolkit::StrToDouble(text), 0);
    return isZero ? CString() : text;
  }
  return {};
}

}  // namespace karbel::access
