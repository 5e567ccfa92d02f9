#include "report/merged_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <variant>
#include <vector>

#include "report/report_columns.h"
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

// What the import reads in each row of the field, with merged cells spread over their rows.
std::vector<CString> Readings(const CTrptDocumentEx& document, TextView field) {
  const ReportColumn::Description description{.field = CString(field),
                                              .precision = CellRules::kFullPlaces};
  const auto column = ReportColumn::Make(document, description, {.spreadsMergedCells = true});
  std::vector<CString> readings;
  for (int row = 0; row < document.GetRecordCount(); ++row) {
    readings.push_back(column->GetCellText(row));
  }
  return readings;
}

// A report whose rows say whether they go, and hold a name and an amount that cells may merge.
struct Layout {
  static constexpr TextView kGoes = L"去留";
  static constexpr int kName = 1;
  static constexpr int kAmount = 2;
  static constexpr TextView kFields[] = {kGoes, L"名称", L"数量"};

  struct Row {
    bool goes = false;
    CString name;                  // Empty where the row holds no name.
    std::optional<double> amount;  // Without a value where the row holds none.
  };
  struct Span {
    int row;
    int field;
    int rowCount;
    TextView tag = L"报表行合并";
  };

  void Fill(CTrptDocumentEx& document) const {
    document.AddFieldDef({.type = FieldType::Text, .name = CString(kGoes)});
    document.AddFieldDef({.type = FieldType::Text, .name = CString(kFields[kName])});
    document.AddFieldDef({.type = FieldType::Float, .name = CString(kFields[kAmount])});
    for (const Row& row : rows) {
      CTrptRecordEx& record = document.AddRecord(false);
      record.AddFieldOfStr(kGoes, row.goes ? L"删" : L"留");
      if (!row.name.empty()) record.AddFieldOfStr(kFields[kName], row.name);
      if (row.amount) record.AddFieldOfDouble(kFields[kAmount], *row.amount);
    }
    for (const Span& span : spans) {
      document.AddRecordTag(span.tag, MergeOver(span.field, span.rowCount), span.row);
    }
  }

  std::vector<Row> rows;
  std::vector<Span> spans;  // In the order of the tags.
};

void RemoveThoseThatGo(CTrptDocumentEx& document) {
  RemoveRows(document, [](const CTrptRecordEx& record) {
    return record.GetFieldOfStr(Layout::kGoes) == L"删";
  });
}

// A row reads the value of the span that covers it and starts last, or else its own. A span covers
// its row count of rows from its first, and a cell's first tag of a field is the one that counts.
std::vector<CString> ModelReadings(const Layout& layout, int field) {
  const int rowCount = static_cast<int>(layout.rows.size());
  const auto text = [&](int row) {
    const Layout::Row& r = layout.rows[row];
    if (field == Layout::kName) return r.name;
    return r.amount ? DataConvert::Float2Text(*r.amount, CellRules::kFullPlaces, false) : CString();
  };
  std::vector<std::optional<int>> firstRows(rowCount);
  std::vector<bool> tagged(rowCount);
  for (const Layout::Span& span : layout.spans) {
    if (span.field != field || span.tag != L"报表行合并" || tagged[span.row]) continue;
    tagged[span.row] = true;
    const int end = span.rowCount == 1 ? span.row : std::min(span.row + span.rowCount, rowCount);
    for (int row = span.row; row < end; ++row) {
      firstRows[row] = std::max(firstRows[row].value_or(span.row), span.row);
    }
  }
  std::vector<CString> readings;
  for (int row = 0; row < rowCount; ++row) readings.push_back(text(firstRows[row].value_or(row)));
  return readings;
}

// The model's readings of the rows that stay.
std::vector<CString> ReadingsThatStay(const Layout& layout, int field) {
  const std::vector<CString> all = ModelReadings(layout, field);
  std::vector<CString> staying;
  for (std::size_t row = 0; row < all.size(); ++row) {
    if (!layout.rows[row].goes) staying.push_back(all[row]);
  }
  return staying;
}

// Spans of one field may overlap or nest: the one that starts last is read. Taking rows out must
// not hand a row another span's value.
TEST(RemoveRowsTest, EveryRowThatStaysReadsWhatItReadBefore) {
  constexpr int kName = Layout::kName;
  const struct {
    const char* what;
    Layout layout;
    std::vector<CString> after;
  } kCases[] = {
      {"overlapping, the first goes",
       {{{true, L"甲"}, {false, L"乙"}, {}}, {{0, kName, 2}, {1, kName, 2}}},
       {L"乙", L"乙"}},
      {"nested, the outer first row goes",
       {{{true, L"甲"}, {false, L"乙"}, {}, {}}, {{0, kName, 4}, {1, kName, 2}}},
       {L"乙", L"乙", L"甲"}},
      {"nested, both first rows go",
       {{{true, L"甲"}, {true, L"乙"}, {}, {}, {}}, {{0, kName, 5}, {1, kName, 2}}},
       {L"乙", L"甲", L"甲"}},
      {"nested, the inner span's rows go",
       {{{false, L"甲"}, {true, L"乙"}, {true}, {}}, {{0, kName, 4}, {1, kName, 2}}},
       {L"甲", L"甲"}},
      {"overlapping, the later first row goes",
       {{{false, L"甲"}, {true, L"乙"}, {}, {}}, {{0, kName, 3}, {1, kName, 3}}},
       {L"甲", L"乙", L"乙"}},
      {"a later tag of the new first row, that merges nothing, gives way",
       {{{true, L"甲"}, {false, L"丙"}, {}}, {{1, kName, 1}, {0, kName, 3}}},
       {L"甲", L"甲"}},
  };
  for (const auto& [what, layout, after] : kCases) {
    SCOPED_TRACE(what);
    CTrptDocumentEx document;
    layout.Fill(document);
    RemoveThoseThatGo(document);
    EXPECT_EQ(Readings(document, L"名称"), after);
    EXPECT_EQ(ReadingsThatStay(layout, kName), after) << "the model";
  }
}

// Each field holds values of its own kind: numbers in the amount, texts that are not empty in the
// name. A row that takes a value over takes it as the row that gave it held it.
bool HoldsValuesOfTheirFieldsKinds(const CTrptDocumentEx& document) {
  for (int i = 0; i < document.GetRecordCount(); ++i) {
    for (const tagFIELDVAL* value : document.GetRecordItem(i).GetFieldVals()) {
      const auto* text = std::get_if<PooledText>(&value->content);
      const bool fits = value->fieldIndex == Layout::kAmount
                            ? std::holds_alternative<double>(value->content)
                            : text && !(*text)->View().empty();
      if (!fits) return false;
    }
  }
  return true;
}

// A span nested in another keeps its place within it while it keeps two rows; one that keeps a
// single row merges nothing, and the other goes round it.
TEST(RemoveRowsTest, KeepsNestedSpansWithinEachOtherWhileTheyMergeRows) {
  constexpr int kName = Layout::kName;
  const auto merge = [](int row, int rowCount) {
    return tagRECORDTAG{L"报表行合并", MergeOver(kName, rowCount), row};
  };
  const struct {
    const char* what;
    Layout layout;
    std::vector<tagRECORDTAG> tags;
    std::vector<CString> after;
  } kCases[] = {
      {"a row of the outer span goes",
       {{{false, L"甲"}, {false, L"乙"}, {}, {}, {true}}, {{0, kName, 5}, {1, kName, 2}}},
       {merge(0, 4), merge(1, 2)},
       {L"甲", L"乙", L"乙", L"甲"}},
      {"the inner span keeps one row",
       {{{false, L"甲"}, {false, L"乙"}, {true}, {}}, {{0, kName, 4}, {1, kName, 2}}},
       {merge(0, 1), merge(2, 1), merge(1, 1)},
       {L"甲", L"乙", L"甲"}},
  };
  for (const auto& [what, layout, tags, after] : kCases) {
    SCOPED_TRACE(what);
    CTrptDocumentEx document;
    layout.Fill(document);
    RemoveThoseThatGo(document);
    EXPECT_EQ(document.GetRecordTags(), tags);
    EXPECT_EQ(Readings(document, L"名称"), after);
  }
}

// Layouts of up to eight rows with up to five tags, of either field, in any order: spans that
// overlap, nest, repeat a cell's tag, reach past the last row or merge nothing.
Layout RandomLayout(std::mt19937& random) {
  const auto below = [&random](int n) { return std::uniform_int_distribution(0, n - 1)(random); };
  Layout layout;
  const int rowCount = 1 + below(8);
  for (int row = 0; row < rowCount; ++row) {
    Layout::Row& r = layout.rows.emplace_back();
    r.goes = below(3) == 0;
    if (below(4) != 0) r.name = Concat(L"名", CStringToolkit::IntToStr(row));
    if (below(4) != 0) r.amount = row + 0.25;
  }
  for (int tag = below(6); tag > 0; --tag) {
    layout.spans.push_back({.row = below(rowCount),
                            .field = below(3) == 0 ? Layout::kAmount : Layout::kName,
                            .rowCount = below(rowCount + 2),
                            .tag = below(10) == 0 ? TextView(L"注") : TextView(L"报表行合并")});
  }
  return layout;
}

// The readings of the name, then of the amount.
using BothReadings = std::array<std::vector<CString>, 2>;

BothReadings ReadingsOf(const CTrptDocumentEx& document) {
  return {Readings(document, Layout::kFields[Layout::kName]),
          Readings(document, Layout::kFields[Layout::kAmount])};
}

BothReadings ModelReadingsOf(const Layout& layout) {
  return {ModelReadings(layout, Layout::kName), ModelReadings(layout, Layout::kAmount)};
}

BothReadings ReadingsThatStayOf(const Layout& layout) {
  return {ReadingsThatStay(layout, Layout::kName), ReadingsThatStay(layout, Layout::kAmount)};
}

TEST(RemoveRowsTest, EveryRowThatStaysReadsWhatItReadBeforeInAnyLayout) {
  constexpr int kLayouts = 4000;
  std::mt19937 random(19);
  const TempFolder folder;
  const CString path = folder.Path(L"a.trpt");
  for (int i = 0; i < kLayouts; ++i) {
    const Layout layout = RandomLayout(random);
    CTrptDocumentEx document;
    layout.Fill(document);
    ASSERT_EQ(ReadingsOf(document), ModelReadingsOf(layout)) << "layout " << i << ", before";
    RemoveThoseThatGo(document);
    document.SaveToFile(path);
    CTrptDocumentEx again;
    again.LoadFromFile(path);
    ASSERT_EQ(ReadingsOf(document), ReadingsThatStayOf(layout)) << "layout " << i;
    ASSERT_EQ(ReadingsOf(again), ReadingsThatStayOf(layout)) << "layout " << i << ", saved";
    ASSERT_TRUE(HoldsValuesOfTheirFieldsKinds(again)) << "layout " << i;
  }
}

}  // namespace
}  // namespace zentrix::test
