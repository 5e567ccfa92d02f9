/*
 * Checks how the analysis, compare and check views lay out fee tables and file what the checks
 * found. A test registers a tender and a bid table with the fixture, then either runs the real
 * comparison or writes result lines by hand, and only then builds a view. The build reads those
 * stored lines, so that order matters. Expected lines join the cells of a row with "|" and put "*"
 * behind a marked cell; expected findings read "item: message @line", where the line counts the
 * view's rows from 0 and not the rows of either table.
 */
#include <functional>

#include "checks/fees/logic_check.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kOtherItems;

// Everything but the name keeps its default, so such rows can be matched by name or by an explicit
// link alone, and their totals show as empty cells.
std::vector<Row> Named(const CTextArray& names) {
  std::vector<Row> rows;
  for (const CString& name : names) rows.push_back({.name = name});
  return rows;
}

// Pairs a tender row with a bid row and carries no message, so it takes part in placing rows but
// adds no finding. Link(4, 1) ties the tender's fifth row to the bid's second.
tagLOGICERROR Link(int row, int bidRow) { return {.row = row, .secondRow = bidRow}; }

// A reported difference in the total price of both sides. An index of -1 stands for a side without
// a row. For check results, row counts in the bid table instead of the tender.
tagLOGICERROR Differs(TextView message, int row, int bidRow) {
  return {.message = CString(message),
          .field = field::kTotalPrice,
          .secondField = field::kTotalPrice,
          .row = row,
          .secondRow = bidRow};
}

// The message covers amounts that differ on both sides. A fee missing from one side is reported by
// the comparison with words of its own, such as 金额缺失 or 金额新增.
tagLOGICITEMCFG SameAmount(TextView fee) {
  return {.key = CString(fee),
          .rules = {{.kind = L"[totalprice]=[totalprice]", .message = L"金额不一致"}}};
}

// The measures as a copy of the price limit prices them.
std::vector<Row> PricedMeasures() {
  // Both sections hold the same two fee names with different amounts, so a name alone does not
  // identify a row. The sums agree: 32757.62 + 20332.31 = 53089.93, and with 17259.42 the total is
  // 70349.35. Tests address these rows by index: 0 and 3 are the headings, 6 is the total.
  return {Fee(L"一", L"建筑措施项目", L"53089.93"), Fee(L"1", L"安全文明施工费", L"32757.62"),
          Fee(L"2", L"临时设施费", L"20332.31"),    Fee(L"二", L"安装措施项目", L"17259.42"),
          Fee(L"1", L"安全文明施工费", L"9814.18"), Fee(L"2", L"临时设施费", L"7445.24"),
          Fee(L"合计", L"合计", L"70349.35")};
}

// Each row beside its own copy, unmarked.
std::vector<CString> SideBySide(const std::vector<Row>& rows) {
  // The leading empty cell is column A, which stays blank where nothing was found, so the result
  // fits the default columns of Analysis().
  std::vector<CString> lines;
  for (const Row& row : rows) {
    lines.push_back(Concat(L"|", row.name, L"|", row.total, L"|", row.name, L"|", row.total));
  }
  return lines;
}

// AddTables() must come first: it sets the table name and the pointers that Write() and Analysis()
// rely on. A further call points them at the new pair, which lets one test loop over many cases.
class FeeViews : public ViewTest {
 protected:
  FeeViews() { host.SetPhase(ePrjPhaseType::Bid); }

  // The default items 甲 and 乙 have no rules; they give hand-written lines a configured item to be
  // filed under.
  void AddTables(TextView name, const std::vector<Row>& tenderRows, const std::vector<Row>& bidRows,
                 std::vector<tagLOGICITEMCFG> items = {{.key = L"甲"}, {.key = L"乙"}}) {
    tableName = name;
    tender = &host.AddTable(unit_key::kTender, name, tenderRows, kFeeTable);
    bid = &host.AddTable(unitId, name, bidRows, kFeeTable);
    host.items.AddFeeItems(name, {.compare = true}, std::move(items));
  }

  // Replaces the lines of the bid's item and does not append, so a test passes all lines of an
  // item in one call. The kind keeps comparison results apart from check results of the same item.
  void Write(TextView item, std::vector<tagLOGICERROR> lines,
             ResultKind kind = ResultKind::Comparison) {
    bid->FindItem2(item, item, kind)->lines = std::move(lines);
  }

  // The default keys show column A, then name and total of the tender (招标) and of the bid (投标).
  // Findings() is read after this call, because the build is what files them.
  Lines Analysis(const CTextArray& keys = {L"A", L"招标.name", L"招标.totalprice", L"投标.name",
                                           L"投标.totalprice"}) {
    ConfigureColumns(tableName, BuilderKind::Analysis, keys);
    service.BuildAnalysisInfo(&host.project, &root, &grid, unitId, tableName, false, nullptr);
    return Shown();
  }

  // Runs before the constructor body, so the unit exists before the phase is set; host belongs to
  // the base class and is already built by then.
  CString unitId = host.AddUnit(L"投标人1").GetId();
  CString tableName;
  // Both point at tables the host holds, and are null until AddTables() runs.
  standin::Table* tender = nullptr;
  standin::Table* bid = nullptr;
  // Required by the comparison calls; no test here looks at the numbers.
  tagCMPCOUNTS counts;
};

TEST_F(FeeViews, ShowWhatTheComparisonOfTheOtherItemsFound) {
  // 服务费 has no item, so it shows that a fee the comparison was not asked about is still paired by
  // name and left unmarked.
  AddTables(kOtherItems,
            {Fee(L"1", L"暂列金额", L"500"), Fee(L"2", L"计日工", L"80"),
             Fee(L"3", L"拆除费", L"40"), Fee(L"4", L"服务费", L"30")},
            {Fee(L"1", L"检测费", L"9"), Fee(L"2", L"暂列金额", L"450"),
             Fee(L"3", L"计日工", L"80"), Fee(L"4", L"服务费", L"30")},
            {SameAmount(L"暂列金额"), SameAmount(L"计日工"), SameAmount(L"拆除费"),
             SameAmount(L"检测费")});
  CRptLogicCheck().CompareFeeTable(host.project, tender, bid, unitId, counts);

  EXPECT_EQ(Analysis(),
            (Lines{L"!增*|||检测费|9", L"修*|暂列金额|500*|暂列金额|450*", L"|计日工|80|计日工|80",
                   L"!缺*|拆除费|40||", L"|服务费|30|服务费|30"}));
  EXPECT_EQ(Findings(),
            (Lines{L"暂列金额: 金额不一致 @1", L"拆除费: 金额缺失 @3", L"检测费: 金额新增 @0"}));

  // Columns are configured here too, so an empty result cannot come from a lack of columns. It
  // also shows that nothing of the analysis built into the same grid remains.
  ConfigureColumns(kOtherItems, BuilderKind::Compare, {L"招标.name"});
  service.BuildCompareInfo(&host.project, &root, &grid, unitId, kOtherItems, false, nullptr);
  EXPECT_EQ(Shown(), Lines{}) << "a fee table has no compare view";
}

// A bid item goes to the tender row of its name, however far ahead, behind, or past another pair;
// spaces in names do not count, so "cd" meets "c d". Without a free namesake it follows the bid
// line before it: for bid b, a, x the x lands behind a, although b is listed first. A nameless
// item joins a nameless tender row only if that is the very next one; otherwise it gets a line of
// its own.
TEST_F(FeeViews, PlaceAnUnpairedBidItemOnItsNamesakeOrBehindTheLineBefore) {
  const struct {
    const char* name;
    CTextArray tender;
    CTextArray bid;
    // Pairs the comparison is taken to have made; when empty, placement rests on names and order.
    // A link can yield to the names: with Link(0, 1) and two bid lines "a", the first still takes
    // the tender's row and the second goes behind it.
    std::vector<tagLOGICERROR> links;
    Lines expected;
  } kCases[] = {
      {"three rows ahead", {L"a", L"b", L"c d"}, {L"cd"}, {}, {L"a|", L"b|", L"c d|cd"}},
      {"four rows ahead", {L"a", L"b", L"c", L"d"}, {L"d"}, {}, {L"a|", L"b|", L"c|", L"d|d"}},
      {"any distance before the next pair",
       {L"a", L"b", L"c", L"d", L"e"},
       {L"d", L"e"},
       {Link(4, 1)},
       {L"a|", L"b|", L"c|", L"d|d", L"e|e"}},
      {"beyond the next pair",
       {L"a", L"b", L"c"},
       {L"c", L"b"},
       {Link(1, 1)},
       {L"a|", L"b|b", L"c|c"}},
      {"a pair in the top row is no bound",
       {L"a", L"b"},
       {L"b", L"a"},
       {Link(0, 1)},
       {L"a|a", L"b|b"}},
      {"behind", {L"a", L"b"}, {L"b", L"a", L"x"}, {}, {L"a|a", L"|x", L"b|b"}},
      {"the first line of a name on its first row, though the comparison paired the second",
       {L"a", L"b"},
       {L"a", L"a"},
       {Link(0, 1)},
       {L"a|a", L"|a", L"b|"}},
      {"repeated names in turn", {L"a", L"a"}, {L"a", L"a"}, {}, {L"a|a", L"a|a"}},
      {"no name, next row", {L"a", L"", L"b"}, {L"a", L""}, {}, {L"a|a", L"|", L"b|"}},
      {"no name, later row", {L"a", L"b", L""}, {L"a", L""}, {}, {L"a|a", L"|", L"b|", L"|"}},
      {"no name, never over another bid item",
       {L"a"},
       {L"a", L"x", L"a", L""},
       {Link(0, 0), Link(0, 2)},
       {L"a|a", L"|x", L"|a", L"|"}},
  };
  for (const auto& test : kCases) {
    AddTables(kOtherItems, Named(test.tender), Named(test.bid));
    Write(L"甲", test.links);
    EXPECT_EQ(Analysis({L"招标.name", L"投标.name"}), test.expected) << test.name;
  }
}

// A copy of the tender as a bid, with its fees or its sections listed in another order: each fee
// stands on its own row, with nothing to mark, whether or not the comparison compared it.
TEST_F(FeeViews, PlaceEachFeeOnItsNamesakeInItsOwnSection) {
  const std::vector<Row> measures = PricedMeasures();
  const std::vector otherItems = {Fee(L"1", L"暂列金额", L"150000"), Fee(L"2", L"暂估价", L"80000"),
                                  Fee(L"3", L"计日工", L"12000"), Fee(L"合计", L"合计", L"242000")};
  // Each number is the tender row that the bid lists at that position, so {3, 4, 5, 0, 1, 2, 6}
  // puts the second section first. An order has to name each row once, or the bid would no longer
  // be a full copy and the expected lines would not hold.
  const auto listed = [](const std::vector<Row>& rows, const std::vector<int>& order) {
    std::vector<Row> reordered;
    for (const int i : order) reordered.push_back(rows[i]);
    return reordered;
  };
  const struct {
    const char* name;
    CString table;
    std::vector<Row> tender;
    std::vector<int> bidOrder;
    // Rules for some fees only, so that compared and uncompared fees are both placed.
    std::vector<tagLOGICITEMCFG> items;
  } kCases[] = {
      {"fees of a section",
       table_name::kLumpSumMeasures,
       measures,
       {0, 2, 1, 3, 4, 5, 6},
       {SameAmount(L"安全文明施工费")}},
      {"sections",
       table_name::kLumpSumMeasures,
       measures,
       {3, 4, 5, 0, 1, 2, 6},
       {SameAmount(L"安全文明施工费")}},
      {"sections and their fees",
       table_name::kLumpSumMeasures,
       measures,
       {3, 5, 4, 0, 2, 1, 6},
       {SameAmount(L"安全文明施工费"), SameAmount(L"临时设施费")}},
      {"fees of a table without sections",
       kOtherItems,
       otherItems,
       {0, 2, 1, 3},
       {SameAmount(L"暂列金额"), SameAmount(L"暂估价")}},
  };
  for (const auto& test : kCases) {
    AddTables(test.table, test.tender, listed(test.tender, test.bidOrder), test.items);
    CRptLogicCheck().CompareFeeTable(host.project, tender, bid, unitId, counts);
    // The amounts reveal a wrong section: 安全文明施工费 is 32757.62 in one and 9814.18 in the other, so
    // crossing them would change the line even if no mark appeared.
    EXPECT_EQ(Analysis(), SideBySide(test.tender)) << test.name;
    EXPECT_EQ(Findings(), Lines{}) << test.name;
  }
}

// A copy of the tender as a bid that writes its headings otherwise: it leaves one out, numbers it
// as tables also do, numbers the tax as a line, or names a heading after its first fee. Each fee
// stands on its own row all the same; a renamed heading is a line of the bid's own.
TEST_F(FeeViews, KeepEachFeeOnItsRowHoweverTheBidWritesItsHeadings) {
  const std::vector<Row> measures = PricedMeasures();
  const std::vector statutoryFees = {
      Fee(L"一", L"建筑规费项目", L"46628.82"), Fee(L"1", L"社会保险费", L"34700.52"),
      Fee(L"2", L"住房公积金", L"11928.3"),     Fee(L"二", L"安装规费项目", L"19819.75"),
      Fee(L"1", L"社会保险费", L"14946.04"),    Fee(L"2", L"住房公积金", L"4873.71"),
      Fee(L"三", L"税金", L"160632.98"),        Fee(L"合计", L"合计", L"227081.55")};
  // Takes the rows by value, so the tender's list stays intact for the other cases.
  const auto edited = [](std::vector<Row> rows,
                         const std::function<void(std::vector<Row>&)>& edit) {
    edit(rows);
    return rows;
  };
  const auto renumbered = [](int row, const wchar_t* order) {
    // Captures by copy because the returned function runs after renumbered() has ended.
    return [=](std::vector<Row>& rows) { rows[row].order = order; };
  };
  Lines withoutTheHeading = SideBySide(measures);
  // The tender's heading stands alone and unmarked, as no item covers it, while the two fees below
  // it must not slip into the first section.
  withoutTheHeading[3] = L"|安装措施项目|17259.42||";
  Lines withARenamedHeading = SideBySide(measures);
  // Done before the insert, which moves this line to index 1. The bid's renamed heading keeps its
  // 53089.93 and opens the view; it must not take the row of the real fee with 32757.62.
  withARenamedHeading[0] = L"|建筑措施项目|53089.93||";
  withARenamedHeading.insert(withARenamedHeading.begin(), L"|||安全文明施工费|53089.93");
  const struct {
    const char* name;
    CString table;
    std::vector<Row> tender;
    std::vector<Row> bid;
    Lines expected;
  } kCases[] = {
      {"a heading left out", table_name::kLumpSumMeasures, measures,
       edited(measures, [](std::vector<Row>& rows) { rows.erase(rows.begin() + 3); }),
       withoutTheHeading},
      {"numbered 二、", table_name::kLumpSumMeasures, measures,
       edited(measures, renumbered(3, L"二、")), SideBySide(measures)},
      {"numbered 二.", table_name::kLumpSumMeasures, measures,
       edited(measures, renumbered(3, L"二.")), SideBySide(measures)},
      {"numbered 二．", table_name::kLumpSumMeasures, measures,
       edited(measures, renumbered(3, L"二．")), SideBySide(measures)},
      {"the tax numbered 3", table_name::kFeesAndTax, statutoryFees,
       edited(statutoryFees, renumbered(6, L"3")), SideBySide(statutoryFees)},
      {"a heading named after its first fee", table_name::kLumpSumMeasures, measures,
       edited(measures, [](std::vector<Row>& rows) { rows[0].name = L"安全文明施工费"; }),
       withARenamedHeading},
  };
  for (const auto& test : kCases) {
    // As the shipped configuration compares these tables: by the rates, which the bid keeps.
    const std::vector<tagLOGICITEMCFG> items = {
        {.key = L"安全文明施工费", .rules = {{.kind = L"[rate]=[rate]", .message = L"费率不一致"}}},
        {.key = L"社会保险费", .rules = {{.kind = L"[rate]=[rate]", .message = L"费率不一致"}}}};
    // Both items are configured for either table. The one whose fee does not occur there must
    // leave the lines unmarked.
    AddTables(test.table, test.tender, test.bid, items);
    CRptLogicCheck().CompareFeeTable(host.project, tender, bid, unitId, counts);
    EXPECT_EQ(Analysis({L"A", L"招标.name", L"招标.totalprice", L"投标.name", L"投标.totalprice"}),
              test.expected)
        << test.name;
  }
}

// The comparison splits a table into parts by its own rules, and may pair a line with a row of
// another section where the sections are listed in another order: each line stands on the row of
// its name in its own section all the same, with what the comparison found.
TEST_F(FeeViews, PlaceEachFeeOnItsOwnSectionsRowWhereTheComparisonPairsItElsewhere) {
  // Two amounts differ between the sides: 10 against 12 for 冬雨季施工增加费, and therefore 400 against
  // 402 in the total. The bid lists the second section first, so its last fee follows a different
  // section than in the tender.
  AddTables(table_name::kLumpSumMeasures,
            {Fee(L"一", L"建筑措施项目", L"300"), Fee(L"1", L"安全文明施工费", L"200"),
             Fee(L"2", L"临时设施费", L"100"), Fee(L"二", L"安装措施项目", L"90"),
             Fee(L"1", L"安全文明施工费", L"60"), Fee(L"2", L"临时设施费", L"30"),
             Fee(L"三", L"冬雨季施工增加费", L"10"), Fee(L"合计", L"合计", L"400")},
            {Fee(L"二", L"安装措施项目", L"90"), Fee(L"1", L"安全文明施工费", L"60"),
             Fee(L"2", L"临时设施费", L"30"), Fee(L"一", L"建筑措施项目", L"300"),
             Fee(L"1", L"安全文明施工费", L"200"), Fee(L"2", L"临时设施费", L"100"),
             Fee(L"三", L"冬雨季施工增加费", L"12"), Fee(L"合计", L"合计", L"402")},
            {SameAmount(L"冬雨季施工增加费"), SameAmount(L"合计")});
  CRptLogicCheck().CompareFeeTable(host.project, tender, bid, unitId, counts);
  EXPECT_EQ(Analysis(),
            (Lines{L"|建筑措施项目|300|建筑措施项目|300", L"|安全文明施工费|200|安全文明施工费|200",
                   L"|临时设施费|100|临时设施费|100", L"|安装措施项目|90|安装措施项目|90",
                   L"|安全文明施工费|60|安全文明施工费|60", L"|临时设施费|30|临时设施费|30",
                   L"修*|冬雨季施工增加费|10*|冬雨季施工增加费|12*", L"修*|合计|400*|合计|402*"}));
}

// The comparison keeps the last row of a name that recurs in a section; the bid's first line of
// that name stands on the first row, with what the comparison found against the row it chose.
TEST_F(FeeViews, PlaceTheFirstLineOfARecurringFeeOnItsFirstRow) {
  AddTables(table_name::kLumpSumMeasures,
            {Fee(L"一", L"规费", L"140"), Fee(L"1", L"社会保险费", L"100"),
             Fee(L"2", L"社会保险费", L"40"), Fee(L"合计", L"合计", L"140")},
            {Fee(L"一", L"规费", L"140"), Fee(L"1", L"社会保险费", L"100"),
             Fee(L"合计", L"合计", L"140")},
            {SameAmount(L"社会保险费")});
  CRptLogicCheck().CompareFeeTable(host.project, tender, bid, unitId, counts);
  // The amounts look equal yet are marked: the comparison held the bid's 100 against the tender's
  // second row with 40, while the line is shown on the first row with 100. The row with 40 stays
  // alone and unmarked.
  EXPECT_EQ(Analysis(), (Lines{L"|规费|140|规费|140", L"修*|社会保险费|100*|社会保险费|100*",
                               L"|社会保险费|40||", L"|合计|140|合计|140"}));
}

TEST_F(FeeViews, LoseNoDifferenceToALaterLinkOrToALineWithoutRows) {
  AddTables(kOtherItems, Named({L"a", L"b"}), Named({L"b"}));
  Write(L"甲", {Differs(L"少a", 0, -1), Differs(L"b不同", 1, 0)});
  // The first line has no row on either side, so it is filed at -1 and marks nothing. The link
  // repeats the pair that 甲 already reported and must not wipe out its mark.
  Write(L"乙", {Differs(L"无税金", -1, -1), Link(1, 0)});
  EXPECT_EQ(Analysis(), (Lines{L"修*|a|*||*", L"修*|b|*|b|*"}));
  EXPECT_EQ(Findings(), (Lines{L"甲: 少a @0", L"甲: b不同 @1", L"乙: 无税金 @-1"}));
}

TEST_F(FeeViews, SurviveLinesThatPointOutsideTheTables) {
  AddTables(kOtherItems, Named({L"a"}), Named({L"x"}));
  // One valid index is enough to place a line: tender row 7 does not exist, but bid row 0 does, so
  // the finding lands on x. The link to bid row 5 leaves a unpaired, and the line with neither row
  // is filed at -1.
  Write(L"甲", {Differs(L"无此行", 7, 0), Link(0, 5), Differs(L"都没有", 8, 9)});
  EXPECT_EQ(Analysis(), (Lines{L"修*||*|x|*", L"|a|||"}));
  EXPECT_EQ(Findings(), (Lines{L"甲: 无此行 @0", L"甲: 都没有 @-1"}));
}

TEST_F(FeeViews, FileRepeatedLinesInOneEditionOnly) {
  AddTables(kOtherItems, Named({L"a"}), Named({L"a"}));
  Write(L"甲", {Differs(L"金额", 0, 0)});
  // sideFlag marks the repeated line. Outside edition 24 this test expects neither its finding nor
  // its mark in the remark cell.
  Write(L"乙",
        {{.message = L"费率", .field = L"remark", .row = 0, .secondRow = 0, .sideFlag = true}});
  const CTextArray keys = {L"投标.totalprice", L"投标.remark"};
  EXPECT_EQ(Analysis(keys), Lines{L"*|"});
  EXPECT_EQ(Findings(), Lines{L"甲: 金额 @0"});

  // The stored lines are unchanged; the second build alone brings out the repeat.
  host.SetEdition(24);
  EXPECT_EQ(Analysis(keys), Lines{L"*|*"});
  EXPECT_EQ(Findings(), (Lines{L"甲: 金额 @0", L"乙: 费率 @0"}));
}

TEST_F(FeeViews, FileARepeatAboutNoBidItemOnceAndAtItsOwnRow) {
  host.SetEdition(24);
  AddTables(kOtherItems, Named({L"a", L"b"}), {});
  Write(L"甲", {Differs(L"少a", 0, -1)});
  tagLOGICERROR repeat = Differs(L"少b", 1, -1);
  repeat.sideFlag = true;
  Write(L"乙", {repeat});
  // Called for the findings it files; the bid has no rows, so the repeat has to be placed by its
  // tender row 1.
  Analysis();
  EXPECT_EQ(Findings(), (Lines{L"甲: 少a @0", L"乙: 少b @1"}));
}

TEST_F(FeeViews, ShowTheMarksOfAComparisonByBlock) {
  host.SetEdition(1);
  // A tender row that is excluded counts as absent for the comparison, so the bid's 2.2 is
  // reported as new despite the same name and amount. The view still sets both on one line.
  Row deleted = Fee(L"2.2", L"绿化", L"70");
  deleted.fields = {{field::kClarification, L"澄（删）"}};
  deleted.excluded = true;
  AddTables(kOtherItems,
            {Fee(L"1", L"暂列金额", L"500"), Fee(L"2", L"暂估价", L"90"),
             Fee(L"2.1", L"消防", L"20"), deleted},
            {Fee(L"1", L"暂列金额", L"450"), Fee(L"1.1", L"预备", L"5"),
             Fee(L"2", L"暂估价", L"90"), Fee(L"2.2", L"绿化", L"70")},
            {{.key = L"cmp_zlPrice"},
             {.key = L"zlPrice-new"},
             {.key = L"zgPrice-lack"},
             {.key = L"zgPrice-new"}});
  CRptLogicCheck().CompareOtherItems(tender, bid, counts);

  EXPECT_EQ(Analysis({L"A", L"招标.name", L"招标.totalprice", L"招标.claryflag", L"投标.order",
                      L"投标.name", L"投标.totalprice"}),
            (Lines{L"修*|暂列金额|500*||1|暂列金额|450*", L"!增||||1.1|预备|5*",
                   L"|暂估价|90||2|暂估价|90", L"!缺*|消防|20*||||",
                   L"!增|绿化|70|澄（删）|2.2|绿化|70"}));
  EXPECT_EQ(Findings(), (Lines{L"cmp_zlPrice: 1 @0", L"zlPrice-new: 1.1 @1",
                               L"zgPrice-lack: 2.1 @3", L"zgPrice-new: 2.2 @4"}));
}

TEST_F(FeeViews, ShowABidSummaryAloneInSomeEditions) {
  AddTables(table_name::kBidSummary, {Fee(L"1", L"税金", L"")}, {Fee(L"1", L"税金", L"9")});
  EXPECT_EQ(Analysis(), Lines{L"|税金||税金|9"});
  host.SetEdition(7);
  // The tender's own total is blank, so the 9 in its column shows that this edition fills both
  // sides from the bid.
  EXPECT_EQ(Analysis(), Lines{L"|税金|9|税金|9"});
}

TEST_F(FeeViews, ShowTheLinesOfTheChecksInTheCheckView) {
  AddTables(kOtherItems, {}, {Fee(L"1", L"a", L"1"), Fee(L"2", L"b", L"2")});
  host.items.AddFeeItems(kOtherItems, {}, {{.key = L"甲"}});
  // Of two bid rows, index 1 is the last. The line without a row is filed at 0, unlike the -1 of
  // the analysis view, and index 2 is filed as it stands; neither marks a cell.
  Write(L"甲", {Differs(L"有误", 1, -1), Differs(L"缺项", -1, -1), Differs(L"越界", 2, -1)},
        ResultKind::Check);
  // No item of this name is configured, so its line must appear neither as a mark nor as a
  // finding.
  Write(L"未配置", {Differs(L"有误", 0, -1)}, ResultKind::Check);

  ConfigureColumns(kOtherItems, BuilderKind::UnitCheck, {L"name", L"totalprice"});
  service.BuildCheckInfo(&host.project, &root, &grid, unitId, kOtherItems, BuilderKind::UnitCheck);
  EXPECT_EQ(Shown(), (Lines{L"a|1", L"b|2*"}));
  EXPECT_EQ(Findings(), (Lines{L"甲: 有误 @1", L"甲: 缺项 @0", L"甲: 越界 @2"}));
}

TEST_F(FeeViews, ShowStatutoryFeesAsACheckInSomeEditions) {
  host.SetEdition(16);
  AddTables(table_name::kFeesAndTaxPlain, Named({L"a", L"b"}), {Fee(L"1", L"税金", L"9")});
  Write(L"甲", {Differs(L"比较", 0, 0)});
  Write(L"乙", {Differs(L"检查", -1, -1)}, ResultKind::Check);
  // The columns carry no side prefix and the tender's rows a and b do not appear: the bid's table
  // is shown alone, though in the bid phase still with the comparison's finding.
  EXPECT_EQ(Analysis({L"name", L"totalprice"}), Lines{L"税金|9*"});
  EXPECT_EQ(Findings(), Lines{L"甲: 比较 @0"});

  host.SetPhase(ePrjPhaseType::Tender);
  EXPECT_EQ(Analysis({L"name", L"totalprice"}), Lines{L"税金|9"});
  EXPECT_EQ(Findings(), Lines{L"乙: 检查 @0"});
}

}  // namespace
}  // namespace zentrix::test
