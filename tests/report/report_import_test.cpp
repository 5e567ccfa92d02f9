/*
 * Each test packs a small report into a description (.xml) and a data file (.trpt) in the host's
 * temporary folder, runs CTrptToQuantity on the path of the data file and compares the columns of
 * the table it filled. A table is first set up through Map, which also stores the mapping from
 * report columns to table fields under the host's current style, so style settings come before
 * Map. The table-driven tests build a fresh Importer for each case, because edition, style and
 * program settings stay in the host. Two renovation tests also read the data file back, since the
 * import can rewrite it.
 */
#include "report/report_import.h"

#include <gmock/gmock.h>

#include <functional>

#include "packer/packer.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using standin::ColumnKind;
using standin::FieldType;
using standin::MergedCell;
using standin::Report;
using standin::Table;
using testing::ElementsAre;
using testing::IsEmpty;
using unit_key::kPriceLimit;
using unit_key::kTender;

constexpr TextView kRowNumber = L"报表行号";

// A plain struct and not a fixture, so that a loop can build one for each case while
// ReportImportTest inherits it.
struct Importer {
  // Both files share the report's name, and just the path of the data file is handed on to the
  // import. Without explicit columns, the description is derived from the fields of the data.
  CString Write(const Report& report) const {
    const auto columns = report.columns.empty() ? ColumnsOf(report.data.fields) : report.columns;
    host.files.Write(report.name + L".xml", standin::PackDescription(columns));
    return host.files.Write(report.name + L".trpt", PackReportData(report.data));
  }

  // Files the mapping under the side that the new table itself reports. The style text is read at
  // this moment, so a later SetStyle would leave the mapping under the old style.
  Table& Map(TextView unitKey, TextView name, MappingList mapping,
             standin::TableTraits traits = kBillTable) {
    Table& table = host.project.AddTable(unitKey, name, traits);
    host.mappings.Add(name, host.StyleText(),
                      table.IsSecondSide() ? TableSide::Second : TableSide::First,
                      std::move(mapping));
    return table;
  }

  void Import(const CString& path, Table& table, ImportMode mode = ImportMode::Default,
              const IImportExclusions* exclusions = nullptr) {
    CTrptToQuantity().Import(path, &host.project, &table, mode, exclusions);
  }

  TestHost host;
};

class ReportImportTest : public testing::Test, protected Importer {};

const Report kOneName{L"清单", {{{L"名称"}}, {{L"挖土方"}}}};
const MappingList kNameMapping{{L"名称", L"name"}};

// Names lose ordinary and ideographic spaces. The row with a blank name and zeros is dropped, yet
// the row numbers keep the gap (0, 2). 2.675 becomes 2.68 at two places, although its nearest
// double lies just below 2.675. The formula takes the absent 缺少 as 0: 2.675*3 is 8.025, which at
// one place reads 8. The amount -1.5 comes out empty, and so does the column of ColumnKind{3}.
TEST_F(ReportImportTest, FormsEachColumnAsItsDescriptionSays) {
  // The full-width brackets of 数量（米） have to match the half-width ones in the description. The
  // last mapping names a column that the report lacks and must not wipe the name already read.
  Table& table = Map(kTender, kBill,
                     {{L"名称", L"name"},
                      {L"数量（米）", L"amount"},
                      {L"件数", L"unit"},
                      {L"合价", L"totalprice"},
                      {L"图片", L"remark"},
                      {L"没有此列", L"name"}});
  Import(Write({L"清单",
                {{{L"Name"}, {L"数量", FieldType::Number}, {L"件数", FieldType::Whole}},
                 {{L"　电缆 ", L"2.675", L"3"}, {L" ", L"0", L"0"}, {L"扣减", L"-1.5"}}},
                {{L"名称", L"NAME", ColumnKind::TextField},
                 {L"数量(米)", L"数量", ColumnKind::NumberField, 2},
                 {L"件数", L"件数"},
                 {L"合价", L"数量*件数+缺少", ColumnKind::Formula, 1},
                 {L"图片", L"Name", ColumnKind{3}}}}),
         table);

  // SetImported() gives access to the flag itself, so without an assignment it is merely read.
  EXPECT_TRUE(table.SetImported());
  EXPECT_THAT(ColumnOf(table, kRowNumber), ElementsAre(L"0", L"2"));
  EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"电缆", L"扣减"));
  EXPECT_THAT(ColumnOf(table, L"amount"), ElementsAre(L"2.68", L""));
  EXPECT_THAT(ColumnOf(table, L"unit"), ElementsAre(L"3", L""));
  EXPECT_THAT(ColumnOf(table, L"totalprice"), ElementsAre(L"8", L""));
  EXPECT_THAT(ColumnOf(table, L"remark"), ElementsAre(L"", L""));
  EXPECT_EQ(table.GetAt(0)->GetItemType(), ItemType::Bill);
}

// The column is described with two places, so 1.2345678 gives 1.23 unless the table calls for
// more: six places on the second side in Standard mode, three for a material table under edition
// 11, six for style 6 under edition 10. The cases that follow each of these change one condition,
// such as the mode or the table's name, and fall back to 1.23.
TEST(ReportPrecisionTest, GoesBySideModeAndEdition) {
  const struct {
    const char* what;
    CString expected;
    TextView unitKey = kTender;
    ImportMode mode = ImportMode::Standard;
    int edition = 0;
    int style = 16;
    TextView name = kBill;
    bool materialKind = false;
  } cases[] = {
      {"tender", L"1.23"},
      {"second side", L"1.234568", kPriceLimit},
      {"second side, plain", L"1.23", kPriceLimit, ImportMode::Plain},
      {.what = "three places", .expected = L"1.235", .edition = 11, .materialKind = true},
      {.what = "no material table", .expected = L"1.23", .edition = 11},
      {"no part bill", L"1.23", kTender, ImportMode::Standard, 11, 16, kOwnerParts, true},
      {.what = "six places", .expected = L"1.234568", .edition = 10, .style = 6},
      {.what = "another style", .expected = L"1.23", .edition = 10},
  };
  for (const auto& c : cases) {
    Importer importer;
    importer.host.SetEdition(c.edition);
    importer.host.SetStyle(c.style);
    Table& table =
        importer.Map(c.unitKey, c.name, {{L"单价", L"comprice"}}, {.materialKind = c.materialKind});
    importer.Import(importer.Write({L"清单",
                                    {{{L"单价", FieldType::Number}}, {{L"1.2345678"}}},
                                    {{L"单价", L"单价", ColumnKind::Field, 2}}}),
                    table, c.mode);
    EXPECT_THAT(ColumnOf(table, L"comprice"), ElementsAre(c.expected)) << c.what;
  }
}

// The inner merge gives 乙 to rows 1 and 2, so the outer one from row 0 fills just row 3 with 甲. A
// merged price is copied unrounded, 1.2345 on rows 0 and 1, while 4.06, whose merge spans a single
// row, is rounded to 4.1 like an ordinary cell. On row 5 the merged 5 replaces the row's own 6.
TEST_F(ReportImportTest, SpreadsEachMergedCellDownItsOwnColumn) {
  Table& table = Map(kTender, kBill, {{L"名称", L"name"}, {L"单价", L"comprice"}});
  // The later tags probe the bounds. A count of 2147483647 from row 4 has to end at the last row,
  // and adding it to the row number as an int would overflow. Column 2 and row 9 do not exist, and
  // the tag that holds nothing but an index leaves row 5 of 名称 empty.
  const CString path = Write(
      {L"清单",
       {{{L"名称"}, {L"单价", FieldType::Number}},
        {{L"甲", L"1.2345"}, {L"乙"}, {L"", L"3"}, {L"", L"4.06"}, {L"丙", L"5"}, {L"", L"6"}},
        {MergedCell(1, 0, 2),
         MergedCell(0, 0, 4),
         MergedCell(0, 1, 2),
         MergedCell(3, 1, 1),
         MergedCell(4, 1, 2147483647),
         MergedCell(4, 2, 2),
         MergedCell(9, 0, 2),
         {L"报表行合并", L"index=\"0\"", 4}}},
       {{L"名称", L"名称"}, {L"单价", L"单价", ColumnKind::Field, 1}}});

  Import(path, table);
  EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"甲", L"乙", L"乙", L"甲", L"丙", L""));
  EXPECT_THAT(ColumnOf(table, L"comprice"),
              ElementsAre(L"1.2345", L"1.2345", L"3", L"4.1", L"5", L"5"));

  // Plain mode ignores the merged cells: row 1 stays empty, row 5 keeps its 6, and 1.2345 is
  // rounded to 1.2. Six values, not twelve, show that a second import replaces the rows of the
  // first.
  Import(path, table, ImportMode::Plain);
  EXPECT_THAT(ColumnOf(table, L"comprice"), ElementsAre(L"1.2", L"", L"3", L"4.1", L"5", L"6"));
}

// The heading row is dropped, but the rows after it keep their numbers 1 and 2 from the report.
// The row with a remark and no name becomes a heading.
TEST_F(ReportImportTest, DropsTheOwnersHeadingFromProvisionalWorks) {
  Table& table = Map(kTender, L"专业工程暂估价表", {{L"名称", L"matiralname"}, {L"注", L"remark"}});
  Import(Write({L"暂估", {{{L"名称"}, {L"注"}}, {{L"招标人已列项目"}, {L"消防"}, {L"", L"合计"}}}}),
         table);
  ASSERT_THAT(ColumnOf(table, kRowNumber), ElementsAre(L"1", L"2"));
  EXPECT_EQ(table.GetAt(0)->GetItemType(), ItemType::Bill);
  EXPECT_EQ(table.GetAt(1)->GetItemType(), ItemType::Heading);
}

// The base case maps 序号 to order and expects the value in code, with order left empty. Each
// further case changes one condition and expects the value to stay in order. Where code is mapped,
// 其他 is a column that the report does not have, so the mere mapping to code is enough to stop the
// move.
TEST(ReportOrderTest, BecomesTheCodeOfAPlainBillWithoutCodes) {
  const struct {
    const char* what;
    bool moved = false;
    TextView name = kDismantling;
    TableKind kind = TableKind::Bill;
    CString otherField = L"name";
    int style = 16;
    bool inProgram = false;
  } cases[] = {
      {"plain bill", true},
      {.what = "summary", .name = kBidSummary},
      {.what = "fee table", .kind = TableKind::Fee},
      {.what = "code mapped", .otherField = L"code"},
      {.what = "renovation", .style = 12},
      {.what = "program", .inProgram = true},
  };
  for (const auto& c : cases) {
    Importer importer;
    importer.host.SetStyle(c.style);
    if (c.inProgram) importer.host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
    Table& table =
        importer.Map(kTender, c.name, {{L"序号", L"order"}, {L"其他", c.otherField}}, {c.kind});
    importer.Import(importer.Write({L"清单", {{{L"序号"}}, {{L"CA01"}}}}), table);
    EXPECT_THAT(ColumnOf(table, L"code"), ElementsAre(c.moved ? L"CA01" : L"")) << c.what;
    EXPECT_THAT(ColumnOf(table, L"order"), ElementsAre(c.moved ? L"" : L"CA01")) << c.what;
  }
}

// Each case registers two mappings. The plain one sends 名称 to remark, the one under the expected
// prefix or suffix sends it to name, so a filled name shows which key the import looked up. Cases
// with neither prefix nor suffix add both under the plain key, and show that it still serves under
// that setup.
TEST(ReportMappingTest, IsChosenByProgramPricingAndDataType) {
  using enum eBaoPrjTypeEnum;
  using Setup = std::function<void(TestHost&)>;
  const CString rules2017 = ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017);
  // The type is captured by value because the returned function runs after this parameter is gone.
  const auto program = [](eBaoPrjTypeEnum type) -> Setup {
    return [type](TestHost& host) { host.SetProgramType(type); };
  };
  // Three cases share this setup: a mapping under either prefix is found, and so is the plain one
  // when no prefixed mapping exists.
  const Setup bidAsTender = [](TestHost& host) {
    host.SetEdition(24);
    host.project.GetPrjInfo().SetValue(L"投标转招标", L"1");
    host.SetInfo(ePrjInfoEnum::PricingMode, L"全费用综合单价");
  };
  const Setup tender2017 = [&](TestHost& host) { host.SetInfo(ePrjInfoEnum::DataType, rules2017); };
  // This data type concerns the tender's tables. With the same setup, a bid's table is expected to
  // use the key without 2017.
  const Setup evaluation2017 = [&](TestHost& host) {
    host.SetPhase(ePrjPhaseType::Evaluation);
    host.project.GetPrjInfo().SetValue(L"专用招标配网类型", rules2017);
  };
  const Setup bid2017 = [&](TestHost& host) {
    host.SetPhase(ePrjPhaseType::Bid);
    host.project.GetUnitMgr().GetCurrentUnit()->SetInfo(L"投标配网类型", rules2017);
  };
  const struct {
    Setup setup;
    CString table;
    CString prefix;
    CString styleSuffix;
    bool bid = false;
  } cases[] = {
      {program(QinghaiOverhaul), kOwnerParts, L"青海检修工程"},
      {program(QinghaiOverhaul), kOwnerPurchases, L"青海检修"},
      {program(QinghaiRenovation), kOwnerPurchases, L"青海技改工程"},
      {program(QinghaiRenovation), kBuildingBill, L"青海技改工程"},
      {program(QinghaiRenovation), kDismantling},
      {bidAsTender, kBill},
      {bidAsTender, kBill, L"投标转招标"},
      {bidAsTender, kBill, L"全费用综合单价"},
      {tender2017, kBill, L"", L"2017"},
      {evaluation2017, kBill, L"", L"2017"},
      {evaluation2017, kBill, L"", L"", true},
      {bid2017, kBill, L"", L"2017", true},
  };
  for (const auto& c : cases) {
    Importer importer;
    // The unit is added before the setup runs, because bid2017 writes to the current unit and
    // AddUnit makes this one current.
    const CString unitId =
        importer.host.AddUnit(L"投标人1").GetInfo(ePrjInfoEnumToText(ePrjInfoEnum::UnitId));
    c.setup(importer.host);
    Table& table = importer.Map(c.bid ? unitId : kTender, c.table, {{L"名称", L"remark"}});
    importer.host.mappings.Add(c.prefix + c.table, importer.host.StyleText() + c.styleSuffix,
                               c.bid ? TableSide::Second : TableSide::First, kNameMapping);
    importer.Import(importer.Write(kOneName), table);
    // The pointer difference prints the index of the failing case.
    EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"挖土方")) << &c - cases;
  }
}

// Only the file name may have its brackets narrowed: the folder keeps its full-width ones. The
// folder name also contains .trpt, so the extension has to be looked for at the end of the path.
TEST_F(ReportImportTest, FindsAReportUnderHalfWidthBracketsInAnyFolder) {
  Table& table = Map(kTender, kBill, kNameMapping);
  Write({L"（旧）.trpt/清单(一)", kOneName.data});
  Import(host.files.Path(L"（旧）.trpt/清单（一）.trpt"), table);
  EXPECT_EQ(table.GetCount(), 1);

  // A missing file leaves the table as the import before filled it, and does not count as a
  // failure.
  Import(host.files.Path(L"missing.trpt"), table);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_TRUE(table.SetImported());
}

// With no description and no prepareReportFiles callback, the import yields no rows but keeps the
// flag. Once the callback writes both files, the same call succeeds.
TEST_F(ReportImportTest, AsksTheHostForAMissingDescription) {
  Table& table = Map(kTender, kBill, kNameMapping);
  const CString path = host.files.Write(L"清单.trpt", PackReportData(kOneName.data));
  Import(path, table);
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_TRUE(table.SetImported());

  host.project.prepareReportFiles = [&] { Write(kOneName); };
  Import(path, table);
  EXPECT_EQ(table.GetCount(), 1);
}

// No mapping is registered for this table, so the import empties it of 旧 and still counts as a
// success.
TEST_F(ReportImportTest, ClearsTheImportedFlagOnlyWhenSomethingFails) {
  Table& table = host.AddTable(kTender, kBill, {{.name = L"旧"}});
  Import(Write(kOneName), table);
  EXPECT_THAT(ColumnOf(table, L"name"), IsEmpty());
  EXPECT_TRUE(table.SetImported());

  // The description from the first import is still in place, so the damaged data file is what
  // clears the flag.
  Import(host.files.Write(L"清单.trpt", "damaged"), table);
  EXPECT_FALSE(table.SetImported());
}

// The fixture passes itself as the exclusions. The two lists lie in 表三 beside the work report, and
// a work row whose code is in the list that applies is taken out.
class RenovationImportTest : public ReportImportTest, protected IImportExclusions {
 protected:
  RenovationImportTest() {
    host.SetStyle(12);
    Write({L"表三/甲供主材汇总表",
           {{{L"编码"}, {L"材料名称"}, {L"单位"}}, {{L"配C1", L"电缆", L"m"}, {L"", L"金具"}}}});
    Write({L"表三/乙供设备表", {{{L"编码"}, {L"设备名称"}, {L"数量"}}, {{L"S1", L"开关", L"2"}}}});
  }

  const std::set<CString>* GetExcludedNames() const override { return &excluded; }

  // Phase and style have to be set before this call, since it both registers the mapping and
  // imports. The report is written anew each time, so a rewrite by one import does not reach the
  // next.
  Table& ImportWork(TextView unitKey, TextView fileName) {
    Table& table = Map(unitKey, kBill, {{L"项目名称", L"name"}, {L"单位", L"unit"}});
    Import(Write({Concat(L"表三/", fileName), work}), table, ImportMode::Standard, this);
    return table;
  }

  const std::set<CString> excluded{L"运杂费"};
  // Row 0 is excluded by name, row 2 matches the first list by code, row 3 is in that list without
  // a code, and row 4 matches the second list. The unit km is stored on row 1 and merged over rows
  // 1 to 3.
  const standin::ReportData work{{{L"编制依据"}, {L"项目名称"}, {L"单位"}},
                                 {{L"", L"运杂费"},
                                  {L"D1", L"敷设", L"km"},
                                  {L"C1（甲）", L"电缆"},
                                  {L"", L"金具"},
                                  {L"S1", L"开关"}},
                                 {MergedCell(1, 2, 3)}};
};

// For a bid, 甲供主材汇总表 applies and 乙供设备表 does not, so 开关 stays. C1（甲） matches 配C1 in spite of the
// additions to both codes. 金具 is listed too but has no code, and stays.
TEST_F(RenovationImportTest, TakesListedMaterialsOutOfABidsWork) {
  host.SetPhase(ePrjPhaseType::Bid);
  const Table& table = ImportWork(L"unit", L"表三甲");
  EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"敷设", L"金具", L"开关"));
  EXPECT_THAT(ColumnOf(table, L"unit"), ElementsAre(L"km", L"km", L""));
  // The data file is rewritten to match the table. With rows 0 and 2 gone, the merge of three rows
  // from row 1 becomes one of two rows from row 0.
  EXPECT_EQ(host.files.Read(L"表三/表三甲.trpt"),
            standin::PackReportData(
                {work.fields, {work.rows[1], work.rows[3], work.rows[4]}, {MergedCell(0, 2, 2)}}));
}

// The unit m is stored in the C1 row, which is taken out. It has to move to the D1 row as the
// merge shrinks from three rows to two, or both remaining rows would lose their unit.
TEST_F(RenovationImportTest, KeepsAMergedValueWhoseFirstRowIsTakenOut) {
  host.SetPhase(ePrjPhaseType::Bid);
  const standin::ReportData cables{
      work.fields,
      {{L"C1", L"电缆", L"m"}, {L"D1", L"敷设电缆"}, {L"D2", L"敷设光缆"}},
      {MergedCell(0, 2, 3)}};
  Table& table = Map(L"unit", kBill, {{L"项目名称", L"name"}, {L"单位", L"unit"}});
  Import(Write({L"表三/表三甲", cables}), table, ImportMode::Standard, this);
  EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"敷设电缆", L"敷设光缆"));
  EXPECT_THAT(ColumnOf(table, L"unit"), ElementsAre(L"m", L"m"));
  EXPECT_EQ(host.files.Read(L"表三/表三甲.trpt"),
            standin::PackReportData({work.fields,
                                     {{L"D1", L"敷设电缆", L"m"}, {L"D2", L"敷设光缆"}},
                                     {MergedCell(0, 2, 2)}}));
}

// The unit of 运杂费 covers four rows, and within it the unit of 敷设 two.
TEST_F(RenovationImportTest, KeepsWhatEachRowReadsWhereMergedCellsNest) {
  host.SetPhase(ePrjPhaseType::Bid);
  // Taking out row 0 removes the cell that holds m. Handing m to the next row would overwrite its
  // km, so 金具, the one row left that read m, has to receive it.
  const standin::ReportData nested{
      work.fields,
      {{L"", L"运杂费", L"m"}, {L"D1", L"敷设", L"km"}, {L"", L"电缆"}, {L"", L"金具"}},
      {MergedCell(0, 2, 4), MergedCell(1, 2, 2)}};
  Table& table = Map(L"unit", kBill, {{L"项目名称", L"name"}, {L"单位", L"unit"}});
  Import(Write({L"表三/表三甲", nested}), table, ImportMode::Standard, this);
  EXPECT_THAT(ColumnOf(table, L"name"), ElementsAre(L"敷设", L"电缆", L"金具"));
  EXPECT_THAT(ColumnOf(table, L"unit"), ElementsAre(L"km", L"km", L"m"));
}

// Here the other list applies: 开关 is taken out through 乙供设备表, while 电缆 stays.
TEST_F(RenovationImportTest, ReadsTheTendersListsForThePriceLimit) {
  EXPECT_THAT(ColumnOf(ImportWork(kPriceLimit, L"表三甲"), L"name"),
              ElementsAre(L"敷设", L"电缆", L"金具"));
}

// Five rows mean that not even the excluded name 运杂费 was dropped. Each import differs from the
// price limit case above in one respect: the report's name, the unit key or the style.
TEST_F(RenovationImportTest, LeavesOtherReportsSidesAndStylesWhole) {
  EXPECT_EQ(ImportWork(kPriceLimit, L"表二").GetCount(), 5);
  EXPECT_EQ(ImportWork(kTender, L"表三甲").GetCount(), 5);
  host.SetStyle(kSubstation);
  EXPECT_EQ(ImportWork(kPriceLimit, L"表三甲").GetCount(), 5);
}

}  // namespace
}  // namespace zentrix::test
