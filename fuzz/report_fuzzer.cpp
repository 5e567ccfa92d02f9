// The input is a report data file. It is refused, or else survives editing, saving and loading.

#include <utility>
#include <vector>

#include "fuzzer.h"
#include "host/report_library.h"
#include "report/merged_cells.h"
#include "report/trpt_document.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

// Only the library's own exception counts as a refusal. Anything else that is thrown leaves the
// fuzzer and is a finding.
template <class Document>
bool Loads(Document& document, TextView path) try {
  document.LoadFromFile(path);
  return true;
} catch (const karbel::Exception&) {
  return false;
}

auto DefinitionsOf(const CTrptDocumentEx& document) {
  std::vector<tagFIELDDEF> definitions;
  for (int i = 0; i < document.GetFieldDefCount(); ++i) {
    definitions.push_back(document.GetFieldDef(i));
  }
  return definitions;
}

// Copies flags, field indexes and stored texts out of the records, since the values are reached
// through pointers, which would differ between two equal documents.
auto RecordsOf(const CTrptDocumentEx& document) {
  std::vector<std::pair<bool, std::vector<std::pair<int, CString>>>> records;
  for (int i = 0; i < document.GetRecordCount(); ++i) {
    auto& [flag, values] = records.emplace_back();
    flag = document.GetRecordItem(i).GetFlag();
    for (const tagFIELDVAL* value : document.GetRecordItem(i).GetFieldVals()) {
      values.emplace_back(value->fieldIndex, value->ToStoredText());
    }
  }
  return records;
}

void RequireRoundTrip(const CTrptDocumentEx& document, TextView path) {
  // Overwrites the file at this path, so whatever is to read the input itself must do so before.
  document.SaveToFile(path);
  CTrptDocumentEx again;
  Require(Loads(again, path), "a saved report loads");
  Require(DefinitionsOf(again) == DefinitionsOf(document), "a saved report keeps its fields");
  Require(again.GetRecordTags() == document.GetRecordTags(), "a saved report keeps its tags");
  Require(RecordsOf(again) == RecordsOf(document), "a saved report keeps its records");
}

void RemoveRowsWithout(CTrptDocumentEx& document, TextView field) {
  RemoveRows(document, [field](const auto& record) { return record.GetFieldOfLong(field) == 0; });
  const MergedCells merged(document, field);
  for (int row = 0; row < document.GetRecordCount(); ++row) {
    // A row without a merged cell counts as its own start. For row 4, any start from 0 to 4 is
    // accepted.
    const int first = merged.FirstRowOver(row).value_or(row);
    Require(first >= 0 && first <= row, "a merged cell starts at or above its rows");
  }
}

}  // namespace

void Fuzz(std::string_view input) {
  static const TempFolder folder;
  const CString path = folder.Write(L"report.trpt", input);
  karbel::access::CTrptDocument platformDocument;
  // The result does not matter here: this reader may load or refuse the input, and must merely do
  // so in an orderly way.
  Loads(platformDocument, path);

  CTrptDocumentEx document;
  if (!Loads(document, path)) return;
  RequireRoundTrip(document, path);

  CTrptDocumentEx copy;
  copy.CopyFrom(&document);
  // The first field serves to choose the rows, so a report without fields is only copied and saved
  // again.
  if (copy.GetFieldDefCount() > 0) RemoveRowsWithout(copy, copy.GetFieldDef(0).name);
  // The edited copy must survive saving just as the loaded report did.
  RequireRoundTrip(copy, path);
}

}  // namespace zentrix::test
