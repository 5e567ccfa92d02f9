#include "report/merged_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "report/trpt_document.h"
#include "support/temp_folder.h"

namespace zentrix::test {
namespace {

CString MergeOver(int fieldIndex, int rowCount) {
  return Concat(L"<Cell index=\"", CStringToolkit::IntToStr(fieldIndex), L"\" RowCount=\"",
                CStringToolkit::IntToStr(rowCount), L"\"/>");
}

// Each record's values as the file holds them.
std::vector<std::vector<CString>> StoredValues(const CTrptDocumentEx& document) {
  std::vector<std::vector<CString>> records;
  for (int i = 0; i < document.GetRecordCount(); ++i) {
    auto& values = records.emplace_back();
    for (const tagFIELDVAL* value : document.GetRecordItem(i).GetFieldVals()) {
      values.push_back(Concat(*value->name, L"=", value->ToStoredText()));
    }
  }
  return records;
}

// A span whose first row goes hands that row's value on as the row held it: a number stays a
// number, and no value stays none, whatever the row that takes the span over held of its own.
TEST(RemoveRowsTest, AMovedSpanTakesItsFirstRowsValueAsThatRowHeldIt) {
  CTrptDocumentEx document;
  document.AddFieldDef({.type = FieldType::Whole, .name = L"序号"});
  document.AddFieldDef({.type = FieldType::Text, .name = L"单位"});
  document.AddFieldDef({.type = FieldType::Float, .name = L"数量"});
  const auto add = [&document](int order, TextView unit, double amount) {
    CTrptRecordEx& record = document.AddRecord(false);
    record.AddFieldOfLong(L"序号", order);
    if (!unit.empty()) record.AddFieldOfStr(L"单位", unit);
    if (amount != 0) record.AddFieldOfDouble(L"数量", amount);
  };
  add(0, L"m", 2);
  add(1, L"", 3);
  add(0, L"t", 0);
  add(2, L"kg", 5);
  document.AddRecordTag(L"报表行合并", MergeOver(1, 2), 0);
  document.AddRecordTag(L"报表行合并", MergeOver(2, 2), 2);

  RemoveRows(document,
             [](const CTrptRecordEx& record) { return record.GetFieldOfLong(L"序号") == 0; });

  const std::vector<std::vector<CString>> expected{{L"序号=1", L"数量=3", L"单位=m"},
                                                   {L"序号=2", L"单位=kg"}};
  EXPECT_EQ(StoredValues(document), expected);
  const TempFolder folder;
  const CString path = folder.Path(L"a.trpt");
  document.SaveToFile(path);
  CTrptDocumentEx again;
  again.LoadFromFile(path);
  EXPECT_EQ(StoredValues(again), expected) << "read back from the file";
  EXPECT_EQ(again.GetRecordTags(), document.GetRecordTags());
}

}  // namespace
}  // namespace zentrix::test
