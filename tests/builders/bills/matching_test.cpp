// How the items of one bid find their rows, in the tables and editions with rules of their own.
#include <map>
#include <random>
#include <span>

#include "builders/bills/analysis_builders.h"
#include "builders/bills/multi_compare_builder.h"
#include "builders/core/baseline.h"
#include "checks/compare/table_comparison.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using Rows = std::vector<Row>;

// Arguments left out stay empty cells. The total feeds the totalprice columns, so Bill(L"1", L"甲",
// L"10") alone on a row gives an average shown as 10.000.
Row Bill(const CString& code, const CString& name = {}, const CString& total = {}) {
  return {.code = code, .name = name, .total = total};
}

// Takes the row by value and returns the changed copy, so it can wrap another maker, as in
// OfType(ItemType::Measure, Bill(L"M")).
Row OfType(ItemType type, Row row) {
  row.type = type;
  return row;
}

// The total is the amount with a 0 appended as text, so it is ten times the amount whatever the
// price: amount 3 gives 30, and an empty amount gives 0. Sums therefore stay easy to check, since
// amounts 1 and 2 must add up to 3 and their totals to 30.
Row Material(const CString& name, const CString& amount = {}, const CString& price = {}) {
  return {
      .unit = L"t", .amount = amount, .total = amount + L"0", .material = name, .avePrice = price};
}

// The title goes in the material column, which is where material tables carry the names of their
// sections and groups. The heading has no code and no amount.
Row Group(const CString& material) { return OfType(ItemType::Heading, {.material = material}); }

// The expected lines join the cells of these columns with bars, in this order. So "!缺||2|" reads
// as the mark, an empty number, the tender's code 2 and no code from the bid.
const CTextArray kCodes = {L"A", L"number", L"招标.code", L"投标.code"};
const CTextArray kMaterials = {
    L"A",         L"number",        L"招标.matiralname", L"投标.matiralname",
    L"投标.unit", L"投标.aveprice", L"投标.amount",      L"投标.totalprice"};

// Fixture for one tender and at least one bidder. A test adds tables, then calls one of the view
// methods, which sets the columns, builds into the shared grid and returns the lines shown. The
// grid, Tree() and Status() are read after the build that they belong to, because the next view
// fills the same objects again. Settings made on the host, such as the edition, last until the
// test changes them.
class Matching : public ViewTest {
 protected:
  // Puts the tender's and the first bidder's rows under one table name, and remembers the name and
  // the bid's table for the builds, marks and comparisons that follow. Tests that loop over cases
  // call it again with the same name and expect to see just the new rows.
  void AddTables(TextView name, const Rows& tenderRows, const Rows& bidRows,
                 standin::TableTraits traits = kBillTable) {
    table = name;
    host.AddTable(unit_key::kTender, name, tenderRows, traits);
    bid = &host.AddTable(unitId, name, bidRows, traits);
  }

  // The grid's name is part of the input: under some names added rows go unmarked or measures are
  // shown. Leaving it out sets an empty name, so a name from an earlier call does not linger.
  Lines Compare(const CTextArray& keys, TextView gridName = {}) {
    UseColumns(keys, gridName);
    return Compare();
  }

  // Builds with the columns as they stand. Tests that change a column's header call UseColumns,
  // edit the header and then call this overload, because the other one would set the columns
  // afresh.
  Lines Compare() {
    CBillQuanInfoBuilder builder(host.project, &root, grid, &items);
    return Build(builder);
  }

  // Against the average, of which the tender supplies the rows.
  Lines Analyse(const CTextArray& keys, PriceAnalysis analysis = PriceAnalysis::Reasonableness) {
    // Both baselines are set whichever analysis runs, so a test can switch from one analysis to
    // the other without preparing the host again.
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    host.SetInfo(ePrjInfoEnum::UnbalancedBaseline, baseline::kAverage);
    // The two analyses differ in builder as well as in grid name. The average they read is the
    // same.
    if (analysis == PriceAnalysis::Unbalanced) {
      UseColumns(keys, L"不平衡报价分析");
      CAbnolCompareBillQuanInfoBuilder builder(host.project, &root, grid, &items);
      return Build(builder);
    }
    UseColumns(keys, L"报价合理性分析");
    CPriceCompareBillQuanInfoBuilder builder(host.project, &root, grid, &items, false);
    return Build(builder);
  }

  // Every bidder beside the average, as the comparison with the baseline shows them.
  Lines CompareWithTheAverage(const CTextArray& keys) {
    // The builder and its arguments are those of the reasonableness analysis; the grid's name is
    // what differs. With this name an added row is marked "!增" in place, while the analysis puts a
    // title row before its added rows and marks them "增".
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    UseColumns(keys, L"基准清单对比");
    CPriceCompareBillQuanInfoBuilder builder(host.project, &root, grid, &items, false);
    return Build(builder);
  }

  // Every bidder beside the tender.
  Lines SideBySide(const CTextArray& keys) {
    // The tender's own bill is the reference here, so its columns show the tender's figures and
    // not an average.
    host.SetInfo(ePrjInfoEnum::CompareReference, baseline::kTenderBill);
    UseColumns(keys, L"清单对比");
    CMultiCompareBillQuanInfoBuilder builder(host.project, &root, grid, &items);
    return Build(builder);
  }

  // Read right after SideBySide, whose build is the one that the tests expect to settle this
  // status.
  eZbFileStatus Status() {
    return TextToeZbFileStatus(host.Info(ePrjInfoEnum::BidderCompareStatus));
  }

  // The steps shared by the views. The builder is initialised for the unit and table, then given
  // the columns, and only then told to build. The columns are passed by address, so edits made to
  // the fixture's columns before this call take effect.
  Lines Build(CQuanInfoBuilder& builder) {
    builder.Init(unitId, table, BuilderKind::Compare, false);
    builder.SetColumns(BuilderKind::Compare, &columns);
    builder.BuildCompareInfo(unitId, table);
    return Shown();
  }

  // The name is also the prefix of this bidder's columns, as in 投标人1.amount. The member is not
  // const, because one test swaps it with another unit's id to compare that unit through the same
  // methods.
  CString unitId = host.AddUnit(L"投标人1").GetId();
  CString table;
  // Null until a table is added, and afterwards the bid's table that was added last through the
  // fixture. Marks and comparisons dereference it, so AddTables, or an assignment by hand, has to
  // come first.
  standin::Table* bid = nullptr;
  // A reference into the host's list, so that configs which a test pushes reach the builders. Each
  // builder gets this list whatever the table is. With just these two keys, the tree files lacking
  // and added items; changes need a config of their own.
  standin::BillItemList& items = host.items.AddBillItems(
      kBill, {.compare = true}, {{.key = L"err-lack"}, {.key = L"err-new"}});
};

// Added rows are sorted by the tender row that their nearest matched predecessor in the bid fills.
// "first" follows none, "after 1" and "unchecked" follow the tender's row 1, and the second 2
// follows the tender's row 2, so it comes last although the bid lists it early. The tender's empty
// row, the bid's heading and the remark are not shown.
TEST_F(Matching, AddsRowsInTheOrderOfTheRowsThatTheyFollowed) {
  AddTables(kBill,
            {Bill(L"1"), Bill(L""), Bill(L"2"), OfType(ItemType::Heading, Bill(L"S", L"小计"))},
            {Bill(L"first"), Bill(L"2"), Bill(L"2"), Heading(L"H", L"标题"), Bill(L"1"),
             Bill(L"after 1")});
  // Appended after the bid's last item, so the unchecked row follows "after 1". It is shown but
  // carries no mark, unlike the other added rows.
  AppendRows(*bid, {OfType(ItemType::Unchecked, Bill(L"unchecked")),
                    OfType(ItemType::Remark, Bill(L"R"))});

  EXPECT_EQ(Compare(kCodes), (Lines{L"||1|1", L"||2|2", L"||S|", L"!增|||first", L"!增|||after 1",
                                    L"|||unchecked", L"!增|||2"}));
}

// The two excluded items are shown with an empty bid cell and no mark. Item 3, whose flag says
// that it was deleted, is marked as added even though the tender still lists it, and both codes
// stand on the one row.
TEST_F(Matching, MissesNoExcludedItemAndTakesADeletedOneAsAdded) {
  AddTables(kBill,
            {Bill(L"1"),
             {.code = L"1", .excluded = true},
             {.code = L"2", .excluded = true},
             {.code = L"3", .name = L"招标", .fields = {{L"claryflag", L"澄（删）"}}}},
            {Bill(L"1"), Bill(L"3", L"投标")});

  EXPECT_EQ(Compare({L"A", L"number", L"招标.code", L"投标.code", L"claryflag"}),
            (Lines{L"||1|1|", L"||1||", L"||2||", L"!增*||3|3|澄（删）"}));
  // A line of the tree gives the code, the name and, after the @, the grid row counted from 0. The
  // name is the bid's 投标, not the tender's 招标.
  EXPECT_EQ(Tree(), (Lines{L"err-new", L"  3|投标 @3"}));
}

// The grid has code columns only, yet both marks of the item are filed. The tree follows the order
// of the configs, unit before name, and not the order in which the marks were set.
TEST_F(Matching, FilesEachChangeOfAnItemWhetherOrNotAColumnShowsIt) {
  for (const CString key : {L"cmp_unit", L"cmp_name"})
    items.configs.push_back({.fieldKeys = key, .name = key});
  // The rule covers the code as well as the name. A flagged cell is shown with a star, so the
  // plain "1|1" expected below proves that the code column stays unflagged.
  host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_name", {L"code", L"name"});
  AddTables(kBill, {Bill(L"1", L"挖土")}, {Bill(L"1", L"挖方")});
  for (const TextView key : {L"cmp_name", L"cmp_unit"})
    Mark(*bid->GetAt(0), eQuanCheckType::Compare, key);

  EXPECT_EQ(Compare(kCodes), Lines{L"修*||1|1"}) << "a code is never flagged";
  EXPECT_EQ(Tree(), (Lines{L"cmp_unit", L"  1|挖方 @0", L"cmp_name", L"  1|挖方 @0"}));
}

// The second row has a unit and an amount but neither code nor name. It must count neither as
// lacking nor as added, so all three views show one line, the tree stays empty and the status
// reports no differences.
TEST_F(Matching, SkipsAnEmptyRowOfASubItemBillOnBothSides) {
  const Rows rows = {{.code = L"010101001001", .name = L"拆除", .unit = L"m", .amount = L"1"},
                     {.unit = L"m", .amount = L"2"}};
  AddTables(kDismantling, rows, rows);

  EXPECT_EQ(Compare({L"A", L"number", L"招标.code", L"投标.amount"}), Lines{L"||010101001001|1"});
  EXPECT_EQ(Tree(), Lines{});
  EXPECT_EQ(SideBySide({L"A", L"招标.code", L"投标人1.amount"}), Lines{L"|010101001001|1"});
  EXPECT_EQ(Tree(), Lines{});
  EXPECT_EQ(Status(), eZbFileStatus::NoDifferences);
  EXPECT_EQ(Analyse({L"A", L"招标.code", L"投标人1.amount"}), Lines{L"|010101001001|1"});
  EXPECT_EQ(Tree(), Lines{});
}

// The analysis table of the bid is empty, so what decides is the item's price in the bid's own
// bill. Code 1 is priced at 0 and needs no analysis; code 2 at 0.01 does; code 3 is not in that
// bill at all and still counts as lacking.
TEST_F(Matching, MissesNoAnalysisOfAnItemThatTheBidPricesAtNothing) {
  host.AddTable(unitId, kBuildingBill,
                {{.code = L"1", .price = L"0"}, {.code = L"2", .price = L"0.01"}});
  // The table's name begins with the discipline, 建筑, and the bill added above is the building one,
  // which is where the prices are looked up.
  AddTables(Concat(L"建筑", kPriceAnalysis), {Bill(L"1"), Bill(L"2"), Bill(L"3")}, {});

  EXPECT_EQ(Compare(kCodes), (Lines{L"||1|", L"!缺||2|", L"!缺||3|"}));
}

// The flagged row stands second in the tender and first in the bid. Pairing by order alone would
// set 乙 against 甲, so the lines come out right only if the best matches are paired with each
// other.
TEST_F(Matching, PairsTheBestMatchesOfARepeatedCode) {
  const Row best = {.code = L"1", .name = L"乙", .fields = {{field::kBestMatch, L"1"}}};
  AddTables(kBill, {Bill(L"1", L"甲"), best}, {best, Bill(L"1", L"甲")});

  EXPECT_EQ(Compare({L"A", L"number", L"招标.name", L"投标.name"}),
            (Lines{L"||甲|甲", L"||乙|乙"}));
}

// Each average comes from the item on its own row, 10.000 and 30.000. Averaging over the code as a
// whole would give 20.000 on both rows.
TEST_F(Matching, PairsTheRepeatsOfACodeInOrderAndAveragesEachOverItsOwn) {
  AddTables(kBill, {Bill(L"1", L"甲"), Bill(L"1", L"乙")},
            {Bill(L"1", L"甲", L"10"), Bill(L"1", L"乙", L"30")});

  EXPECT_EQ(Compare({L"A", L"number", L"招标.name", L"投标.name"}),
            (Lines{L"||甲|甲", L"||乙|乙"}));
  EXPECT_EQ(Tree(), Lines{});
  EXPECT_EQ(SideBySide({L"A", L"招标.name", L"投标人1.name"}), (Lines{L"|甲|甲", L"|乙|乙"}));
  EXPECT_EQ(Analyse({L"A", L"招标.name", L"招标.totalprice", L"投标人1.name"}),
            (Lines{L"|甲|10.000|甲", L"|乙|30.000|乙"}));
}

// Where markers on codes are ignored, the comparison pairs a bid's line with the tender's row of
// the same spelling before any other of the code, and so does every view.
TEST_F(Matching, WhereMarkersAreIgnoredPlacesALineOnTheRowOfItsOwnSpelling) {
  // In this edition the marker (补) does not count as part of the code, so both rows answer to C.
  // The bid lists them in reverse, and pairing by order alone would put 乙 on the row of 甲.
  host.SetEdition(16);
  AddTables(kUnitPriceMeasures, {Bill(L"C", L"甲"), Bill(L"(补)C", L"乙")},
            {Bill(L"(补)C", L"乙", L"30"), Bill(L"C", L"甲", L"10")});

  EXPECT_EQ(Compare({L"A", L"number", L"招标.code", L"招标.name", L"投标.code", L"投标.name"}),
            (Lines{L"||C|甲|C|甲", L"||(补)C|乙|(补)C|乙"}));
  EXPECT_EQ(SideBySide({L"A", L"招标.name", L"投标人1.name"}), (Lines{L"|甲|甲", L"|乙|乙"}));
  EXPECT_EQ(Analyse({L"A", L"招标.name", L"招标.totalprice", L"投标人1.name"}),
            (Lines{L"|甲|10.000|甲", L"|乙|30.000|乙"}));
}

// A code listed many times in both spellings: each line takes the first free row of its own
// spelling, whatever the order of the bid; a line whose spelling has no free row left takes the
// code's first free row, and one beyond the code's rows is added.
TEST_F(Matching, WhereMarkersAreIgnoredPlacesTheRepeatsOfEachSpellingOnTheirOwnRows) {
  // One tender and bid with the lines expected from each of the three views. The shape names the
  // case in a failure.
  struct Case {
    const char* shape;
    Rows tender;
    Rows bid;
    Lines compared;
    Lines sideBySide;
    Lines analysed;
  };
  // In the last case the bid's first C takes the tender's only C row, 丙. The second C finds no
  // free row of its spelling and takes the code's first free one, 甲, whose average thus becomes
  // 40.000. The (补)C line then takes the next free row of its own spelling, 乙. In the case before
  // it, 丁 finds all three rows taken and is added.
  const Case cases[] = {
      {"the tender's second spelling first",
       {Bill(L"C", L"甲"), Bill(L"C", L"乙"), Bill(L"(补)C", L"丙"), Bill(L"(补)C", L"丁")},
       {Bill(L"(补)C", L"丙", L"30"), Bill(L"(补)C", L"丁", L"40"), Bill(L"C", L"甲", L"10"),
        Bill(L"C", L"乙", L"20")},
       {L"||C|甲|C|甲", L"||C|乙|C|乙", L"||(补)C|丙|(补)C|丙", L"||(补)C|丁|(补)C|丁"},
       {L"|甲|甲", L"|乙|乙", L"|丙|丙", L"|丁|丁"},
       {L"|甲|10.000|甲", L"|乙|20.000|乙", L"|丙|30.000|丙", L"|丁|40.000|丁"}},
      {"a line spelt otherwise after its own spelling's rows, and one beyond the rows",
       {Bill(L"C", L"甲"), Bill(L"(补)C", L"乙"), Bill(L"(补)C", L"丙")},
       {Bill(L"(补)C", L"乙", L"20"), Bill(L"C", L"甲", L"10"), Bill(L"C", L"丙", L"30"),
        Bill(L"C", L"丁", L"40")},
       {L"||C|甲|C|甲", L"||(补)C|乙|(补)C|乙", L"||(补)C|丙|C|丙", L"!增||||C|丁"},
       {L"|甲|甲", L"|乙|乙", L"|丙|丙", L"!增||丁"},
       {L"|甲|10.000|甲", L"|乙|20.000|乙", L"|丙|30.000|丙", L"|对比单项新增清单||",
        L"增|丁||丁*"}},
      {"a line beyond its spelling's rows on the other's, and the other's line on its next",
       {Bill(L"(补)C", L"甲"), Bill(L"(补)C", L"乙"), Bill(L"C", L"丙")},
       {Bill(L"C", L"丙", L"30"), Bill(L"C", L"丁", L"40"), Bill(L"(补)C", L"乙", L"20")},
       {L"||(补)C|甲|C|丁", L"||(补)C|乙|(补)C|乙", L"||C|丙|C|丙"},
       {L"|甲|丁", L"|乙|乙", L"|丙|丙"},
       {L"|甲|40.000|丁", L"|乙|20.000|乙", L"|丙|30.000|丙"}},
  };
  host.SetEdition(16);
  for (const Case& c : cases) {
    // Names the case in the output of each expectation below, none of which has a message of its
    // own.
    SCOPED_TRACE(c.shape);
    AddTables(kUnitPriceMeasures, c.tender, c.bid);
    EXPECT_EQ(Compare({L"A", L"number", L"招标.code", L"招标.name", L"投标.code", L"投标.name"}),
              c.compared);
    EXPECT_EQ(SideBySide({L"A", L"招标.name", L"投标人1.name"}), c.sideBySide);
    EXPECT_EQ(Analyse({L"A", L"招标.name", L"招标.totalprice", L"投标人1.name"}), c.analysed);
  }
}

TEST_F(Matching, AddsUpRepeatedMaterialsOfOnePriceAndSection) {
  // The price " 10" has a leading space and still equals 10, so the first two rows add up to
  // amount 3 and total 30. The third differs in price and stays apart. Copper before the section
  // 安装 adds up to 1 + 5 = 6, and the 7 inside that section is a row of its own.
  const Rows bidRows = {Material(L"钢", L"1", L"10"), Material(L"钢", L"2", L" 10"),
                        Material(L"钢", L"4", L"11"), Material(L"铜", L"1"),
                        Material(L"铜", L"5"),        Group(L"安装"),
                        Material(L"铜", L"7")};
  AddTables(kOwnerPurchases, {Material(L"钢")}, bidRows, kMaterialTable);
  const Lines bySection = {L"||钢|钢|t|10|3|30", L"!增|||钢|t|11|4|40", L"!增|||铜|t||6*|60*",
                           L"!增|||铜|t||7|70"};
  EXPECT_EQ(Compare(kMaterials), bySection);

  // The bid now has a merged table while the tender has none under that name, so the builder has
  // to fall back on the tender's plain table. The same lines as before are expected.
  table = kOwnerPurchasesMerged;
  host.AddTable(unitId, table, bidRows, kMaterialTable);
  EXPECT_EQ(Compare(kMaterials), bySection) << "against the tender's plain table";

  // In this edition the repeats of the purchases are not added up: all six items keep rows of
  // their own, the first on the tender's row and the other five as added.
  host.SetEdition(10);
  EXPECT_EQ(Compare({L"A", L"number", L"投标.amount"}),
            (Lines{L"||1", L"!增||2", L"!增||4", L"!增||1", L"!增||5", L"!增||7"}));

  // The edition is still 10, yet in this table repeats add up, and sections do not keep them
  // apart: copper comes to 1 + 5 + 7 = 13. A different price still does, so steel at 11 has its
  // own row.
  AddTables(kOwnerMaterials, {Material(L"钢")}, bidRows, kMaterialTable);
  EXPECT_EQ(Compare(kMaterials),
            (Lines{L"||钢|钢|t|10|3|30", L"!增|||钢|t|11|4|40", L"!增|||铜|t||13*|130*"}));
}

// Neither unit nor price is among the columns. The sums, 1 + 2 = 3 and 1 + 5 = 6, must come from
// the items and not from what the grid happens to show.
TEST_F(Matching, AddsUpRepeatedMaterialsWhicheverOfTheirFieldsTheGridShows) {
  AddTables(kOwnerPurchases, {Material(L"钢")},
            {Material(L"钢", L"1", L"10"), Material(L"钢", L"2", L"10"),
             Material(L"铜", L"1", L"10"), Material(L"铜", L"5", L"10")},
            kMaterialTable);

  EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.amount"}),
            (Lines{L"||钢|3", L"!增|||6*"}));
}

// The copper is not in the tender, so its repeats add up on one added row, amount 1 + 5 = 6 and
// total 10 + 50 = 60.
TEST_F(Matching, AddsUpRepeatedAddedMaterialsInTheBiddersOwnColumnsSideBySide) {
  AddTables(kOwnerMaterials, {Material(L"钢")},
            {Material(L"钢", L"1"), Material(L"铜", L"1"), Material(L"铜", L"5")}, kMaterialTable);

  EXPECT_EQ(SideBySide({L"A", L"招标.matiralname", L"投标人1.matiralname", L"投标人1.amount",
                        L"投标人1.totalprice"}),
            (Lines{L"|钢|钢|1|10", L"!增||铜|6*|60*"}));
}

// Here the repeats belong to a material that the tender lists once. The tender's row shows their
// sum, 3 and 30, in both views.
TEST_F(Matching, AddsUpRepeatedMaterialsInTheBiddersOwnColumnsSideBySide) {
  AddTables(kOwnerMaterials, {Material(L"钢")}, {Material(L"钢", L"1"), Material(L"钢", L"2")},
            kMaterialTable);
  const CTextArray keys = {L"A", L"招标.matiralname", L"投标人1.matiralname", L"投标人1.amount",
                           L"投标人1.totalprice"};

  EXPECT_EQ(SideBySide(keys), Lines{L"|钢|钢|3|30"});
  EXPECT_EQ(Analyse(keys), Lines{L"|钢|钢|3|30"});
}

// Each row of a material that the tender repeats has its own counterpart in the bid, the item of
// the same place among that material's; only the bid's further repeats add up, in the last row.
TEST_F(Matching, GivesEachRepeatOfATendersMaterialTheBidsItemOfTheSamePlace) {
  struct Case {
    const char* name;
    Rows bidRows;
    Lines alone;
    Lines sideBySide;
  };
  // With three items against two rows, the first row takes amount 1, and the second takes its own
  // 2 plus the surplus 4, which gives 6 and a total of 60.
  const Case kCases[] = {
      {"as often as the tender",
       {Material(L"钢", L"1"), Material(L"钢", L"2")},
       {L"||钢|1|10", L"||钢|2|20"},
       {L"|钢|1|10", L"|钢|2|20"}},
      {"once more than the tender",
       {Material(L"钢", L"1"), Material(L"钢", L"2"), Material(L"钢", L"4")},
       {L"||钢|1|10", L"||钢|6|60"},
       {L"|钢|1|10", L"|钢|6|60"}},
  };
  for (const Case& c : kCases) {
    AddTables(kOwnerMaterials, {Material(L"钢"), Material(L"钢")}, c.bidRows, kMaterialTable);
    EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.amount", L"投标.totalprice"}),
              c.alone)
        << c.name;
    EXPECT_EQ(SideBySide({L"A", L"招标.matiralname", L"投标人1.amount", L"投标人1.totalprice"}),
              c.sideBySide)
        << c.name;
  }
}

// Where a material is matched within its group or section, so are the places among its repeats.
TEST_F(Matching, GivesEachRepeatOfATendersMaterialTheBidsItemsOfItsOwnGroup) {
  // The same shape is run for two tables that tell repeats apart by different headings, so the
  // group names are data.
  struct Case {
    const char* name;
    int edition;
    CString table;
    CString firstGroup;
    CString secondGroup;
  };
  const Case kCases[] = {
      {"estimates by their groups", 16, kMaterialEstimates, L"材料", L"设备"},
      {"the owner's purchases by their sections", 0, kOwnerPurchases, L"建筑", L"安装"},
  };
  for (const Case& c : kCases) {
    // Set for each case, since the edition stays on the host: the 16 of the first case would
    // otherwise still hold in the second.
    host.SetEdition(c.edition);
    AddTables(c.table,
              {Group(c.firstGroup), Material(L"钢"), Group(c.secondGroup), Material(L"钢")},
              {Group(c.firstGroup), Material(L"钢", L"1"), Material(L"钢", L"2"),
               Group(c.secondGroup), Material(L"钢", L"4")},
              kMaterialTable);
    // The first two steel items share a group and add up to 3. The one under the second heading
    // keeps its 4, although the material has the same name.
    EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.amount", L"投标.totalprice"}),
              (Lines{Concat(L"||", c.firstGroup, L"||"), L"||钢|3|30",
                     Concat(L"||", c.secondGroup, L"||"), L"||钢|4|40"}))
        << c.name;
    EXPECT_EQ(
        Analyse({L"A", L"number", L"招标.matiralname", L"招标.totalprice", L"投标人1.amount"}),
        (Lines{Concat(L"||", c.firstGroup, L"||"), L"||钢|10.000|3",
               Concat(L"||", c.secondGroup, L"||"), L"||钢|40.000|4"}))
        << c.name << ", each averaged over its own group's";
  }
}

// Where the bid lists a repeated material under a section that the tender lacks, its items take
// the places in table order, and each row is averaged over the items that it shows.
TEST_F(Matching, AveragesEachRepeatOverTheItemsThatItsRowShows) {
  const Rows bidRows = {Group(L"安装"), Material(L"钢", L"1"), Material(L"钢", L"2")};
  // The last column divides by the reference's total. With one bidder the average equals that
  // bidder's own total, so a row averaged over its own item gives (10 - 10) / 10 = 0; a mean of
  // both items would be 15 and show a deviation.
  const CTextArray keys = {L"A",
                           L"number",
                           L"招标.matiralname",
                           L"招标.totalprice",
                           L"投标人1.amount",
                           L"(招标.totalprice-投标人1.totalprice)/招标.totalprice"};
  // The tender is tried without any heading and with the heading 建筑, which the bid does not have.
  // The bid's items stand under 安装 both times.
  for (const Rows& tenderRows : {Rows{Material(L"钢"), Material(L"钢")},
                                 Rows{Group(L"建筑"), Material(L"钢"), Material(L"钢")}}) {
    AddTables(kOwnerPurchases, tenderRows, bidRows, kMaterialTable);
    // The shape with a heading has three rows and the other two, so the size tells them apart. The
    // heading adds one line in front of the expected ones.
    const bool grouped = tenderRows.size() > 2;
    Lines shown = {L"||钢|1|10", L"||钢|2|20"};
    if (grouped) shown.insert(shown.begin(), L"||建筑||");
    EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.amount", L"投标.totalprice"}),
              shown)
        << "a section that the tender lacks";

    Lines averaged = {L"||钢|10.000|1|0", L"||钢|20.000|2|0"};
    if (grouped) averaged.insert(averaged.begin(), L"||建筑|||");
    EXPECT_EQ(Analyse(keys), averaged) << (grouped ? "under a section of its own" : "ungrouped");
  }
}

// The comparison chooses, among a bid's items of a material that the tender lists once, the one
// that answers to it, and marks a tender row for it. Where the tender lists the material again in
// the same section, the rows answer as one, so the choice takes no item out of its place among the
// key's items and leaves no row lacking. The chosen item keeps its own mark: the comparison set
// its quantity against the tender's sum of 6.
TEST_F(Matching, KeepsEachRepeatInItsPlaceWhenTheComparisonChoseABestMatch) {
  // The tender gives price 5 in both cases, while the bid's prices differ so that the item at 5 is
  // once the second and once the first.
  struct Case {
    const char* name;
    CString firstPrice;
    CString secondPrice;
    Lines compared;
    Lines sideBySide;
    Lines analysed;
  };
  // The tender's amounts add up to 3 + 3 = 6. The chosen item, with amount 2 in the first case and
  // 1 in the second, was compared with that 6 and so carries the change mark, but it stays on the
  // row of its own place. The other item is neither marked nor moved.
  const Case kCases[] = {
      {"the second item has the tender's price",
       L"4",
       L"5",
       {L"||建筑||", L"||钢|1|4", L"修*||钢|2|5"},
       {L"|建筑||", L"|钢|1|4", L"修*|钢|2|5"},
       {L"||建筑||", L"||钢|10.000|1", L"修*||钢|20.000|2"}},
      {"the first item has the tender's price",
       L"5",
       L"6",
       {L"||建筑||", L"修*||钢|1|5", L"||钢|2|6"},
       {L"|建筑||", L"修*|钢|1|5", L"|钢|2|6"},
       {L"||建筑||", L"修*||钢|10.000|1", L"||钢|20.000|2"}},
  };
  // The fixture configures kBill only. The comparison runs on this table, so the table gets its
  // own keys, among them the amount that the chosen item fails.
  host.items.AddBillItems(kOwnerPurchases, {.compare = true},
                          {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_amount"}});
  for (const Case& c : kCases) {
    AddTables(
        kOwnerPurchases, {Group(L"建筑"), Material(L"钢", L"3", L"5"), Material(L"钢", L"3", L"5")},
        {Group(L"安装"), Material(L"钢", L"1", c.firstPrice), Material(L"钢", L"2", c.secondPrice)},
        kMaterialTable);
    tagCMPCOUNTS counts;
    // Has to run after the tables are added and before the views, because it leaves on the items
    // the marks that the views are then expected to show. The counts are needed for the call only.
    CompareReportTable(
        host.project, host.project.GetQuantityMgr(unit_key::kTender, kOwnerPurchases), bid, counts);

    EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.amount", L"投标.aveprice"}),
              c.compared)
        << c.name;
    EXPECT_EQ(SideBySide({L"A", L"招标.matiralname", L"投标人1.amount", L"投标人1.aveprice"}),
              c.sideBySide)
        << c.name;
    EXPECT_EQ(
        Analyse({L"A", L"number", L"招标.matiralname", L"招标.totalprice", L"投标人1.amount"}),
        c.analysed)
        << c.name;
  }
}

// A tender that spells one material in two ways on two rows, against a bid that spells it in one:
// the rows answer as one on both sides, as the comparison merges them, so no row is changed.
TEST_F(Matching, RowsOfAMaterialSpeltInTwoWaysAnswerAsTheComparisonMergesThem) {
  // A change of amount is configured too, so a wrong merge could show as one.
  host.items.AddBillItems(kOwnerPurchases, {.compare = true},
                          {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_amount"}});
  AddTables(kOwnerPurchases,
            {Group(L"安装"), Material(L"组合电器", L"3", L"5"), Material(L"组合 电器", L"2", L"5")},
            {Group(L"安装"), Material(L"组合电器", L"3", L"5"), Material(L"组合电器", L"2", L"5")},
            kMaterialTable);
  tagCMPCOUNTS counts;
  // Without the inner space the tender's two names are the same, so both sides come to 3 + 2 = 5
  // at price 5 and the comparison passes.
  EXPECT_TRUE(CompareReportTable(host.project,
                                 host.project.GetQuantityMgr(unit_key::kTender, kOwnerPurchases),
                                 bid, counts)
                  .passed);
  // The rows answer as one, but each keeps its own spelling in the tender's column and shows the
  // bid's item of the same place.
  EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"招标.amount", L"投标.amount"}),
            (Lines{L"||安装||", L"||组合电器|3|3", L"||组合 电器|2|2"}));
  EXPECT_EQ(SideBySide({L"A", L"招标.matiralname", L"投标人1.amount"}),
            (Lines{L"|安装|", L"|组合电器|3", L"|组合 电器|2"}));
}

// Against the average, every reference price that a column divides by or sets a bidder's against
// is the mean of the bidders that give one above 0, whether or not the tender gives it.
TEST_F(Matching, AveragesEveryReferencePriceThatAColumnReads) {
  // The field and the table vary with the analysis. The row maker is a plain function pointer,
  // which the lambdas can convert to because they capture nothing.
  struct Case {
    const char* name;
    PriceAnalysis analysis;
    CString table;
    CString field;
    Row (*row)(const CString& price);
  };
  const Case kCases[] = {
      {"material prices", PriceAnalysis::Reasonableness, kBidderPurchases, L"aveprice",
       [](const CString& price) { return Material(L"钢", L"1", price); }},
      {"unit prices of unbalanced bids", PriceAnalysis::Unbalanced, kBill, L"comprice",
       [](const CString& price) { return Row{.code = L"1", .price = price}; }},
  };
  host.SetInfo(ePrjInfoEnum::UnitPriceTolerance, L"10");
  // The units are added once, before the loop, so that both cases fill tables of the same two
  // bidders.
  const CString secondId = host.AddUnit(L"投标人2").GetId();
  const CString thirdId = host.AddUnit(L"投标人3").GetId();
  for (const Case& c : kCases) {
    const CString reference = Concat(L"招标.", c.field);
    // Builds a formula such as (招标.aveprice-投标人1.aveprice)/招标.aveprice, which the grid shows as a
    // percentage.
    const auto percentage = [&](TextView bidder) {
      return Concat(L"(", reference, L"-", bidder, L".", c.field, L")/", reference);
    };
    const standin::TableTraits traits = c.table == kBill ? kBillTable : kMaterialTable;
    // The tender's price is empty, so the figure in the reference column can come only from the
    // bidders.
    AddTables(c.table, {c.row(L"")}, {c.row(L"436.8")}, traits);
    host.AddTable(secondId, c.table, {c.row(L"427.7")}, traits);
    host.AddTable(thirdId, c.table, {c.row(L"0")}, traits);

    // The mean is (436.8 + 427.7) / 2 = 432.25; the third bidder's 0 is left out. The first bidder
    // lies 4.55 above it, which is -1.05 percent, and the second as far below it. The last column
    // is a plain difference, 432.25 - 0.
    EXPECT_EQ(Analyse({L"A", L"number", reference, percentage(L"投标人1"), percentage(L"投标人2"),
                       Concat(reference, L"-投标人3.", c.field)},
                      c.analysis),
              Lines{L"||432.250|-1.05|1.05|432.25"})
        << c.name;
  }
}

// The comparison with the baseline shows no bid's total row, but the average's total is still the
// mean of the bidders' totals.
TEST_F(Matching, AveragesTheTotalRowWhereTheGridShowsNoBidsTotal) {
  // One material and a total row, which is a heading known by 合计 in its order column. Its total
  // follows the amount: 20 for the first bidder, 40 for the second.
  const auto purchases = [](const CString& amount) {
    return Rows{Material(L"钢", amount, L"10"),
                OfType(ItemType::Heading, {.order = L"合计", .total = amount + L"0"})};
  };
  AddTables(kBidderPurchases, purchases(L""), purchases(L"2"), kMaterialTable);
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kBidderPurchases, purchases(L"4"),
                kMaterialTable);

  // Both reference figures are (20 + 40) / 2 = 30.000. On the second line, the total row, the
  // bidders' cells stay empty.
  EXPECT_EQ(CompareWithTheAverage({L"A", L"number", L"招标.totalprice", L"投标人1.totalprice",
                                   L"投标人2.totalprice"}),
            (Lines{L"||30.000|20|40", L"||30.000||"}));
}

// Tenders and bids of a few rows, with repeats that a bid lacks, adds or lists in another order,
// under groups that it may also have moved, and headings that share an item's key.
class GeneratedTables {
 public:
  // What varies between the tables under test. The edition is data for the test, which sets it on
  // the host; the generator itself does not read it.
  struct Kind {
    const char* name;
    int edition;
    CString table;
    bool bills;  // Keyed by code; otherwise by material.

    // The field that ItemOf fills with the price for this kind of table, so the columns under test
    // read what was generated.
    TextView PriceField() const { return bills ? field::kComPrice : field::kAvePrice; }
    standin::TableTraits Traits() const { return bills ? kBillTable : kMaterialTable; }
  };

  // Keeps a reference to the kind, which therefore has to outlive the generator. One seed gives
  // one sequence of shapes as long as the methods are called in the same order; the standard
  // leaves the distribution's algorithm to the library, so another library may draw other shapes.
  GeneratedTables(const Kind& kind, unsigned seed) : kind_(kind), random_(seed) {}

  // Leaves out each group with a chance of one in three, so a tender may even be empty. A group
  // holds one to three items from only two keys, so three items are sure to contain a repeat.
  // Prices and amounts are left empty, as the reference is to come from the bidders.
  Rows Tender() {
    constexpr TextView kGroups[] = {L"建筑", L"安装", L"材料"};
    Rows rows;
    for (const TextView group : kGroups) {
      if (Chance(1, 3)) continue;
      rows.push_back(HeadingOf(group));
      for (int i = Between(1, 3); i > 0; --i) rows.push_back(ItemOf(Pick(kKeys), L"", L""));
    }
    return rows;
  }

  // Derives a bid from the tender by changing it row by row, so the two always have something to
  // do with each other. Called once for each bidder on the same generator, it goes on drawing and
  // gives each a variation of its own.
  Rows Bid(const Rows& tender) {
    Rows rows;
    for (const Row& row : tender) {
      if (row.type == ItemType::Heading) {
        // Puts the items below under 设备, a group that the tender never has, until the next
        // heading.
        rows.push_back(Chance(1, 5) ? HeadingOf(L"设备") : row);
        continue;
      }
      // Drops the item from the bid, which leaves the tender's row without this bidder's price, or
      // with that of another repeat.
      if (Chance(1, 6)) continue;
      // A doubled item gets a price and an amount drawn separately for each copy, so the two
      // copies may differ in price.
      for (int copies = Chance(1, 6) ? 2 : 1; copies > 0; --copies)
        rows.push_back(ItemOf(KeyOf(row), Price(), std::to_wstring(Between(1, 5))));
    }
    // Moves one row to the end and the last row into its place; a heading may move too, which
    // changes the group of the items around it. The size check keeps size() - 1 from wrapping
    // round on an empty bid.
    if (Chance(1, 3) && rows.size() > 1) std::swap(rows[Between(0, rows.size() - 1)], rows.back());
    return rows;
  }

 private:
  static constexpr TextView kKeys[] = {L"1", L"2"};

  // Half of the headings in a bill take a code from the items' keys, so a lookup by code alone
  // could mistake a heading for an item. Headings of materials carry just the group's name.
  Row HeadingOf(TextView group) {
    // A bill's heading may bear an item's code.
    if (kind_.bills) return Heading(Chance(1, 2) ? Pick(kKeys) : group, group);
    return Group(CString(group));
  }

  // The key is the code itself in a bill, and the tail of the name in a material table: key 2
  // gives 钢2.
  Row ItemOf(TextView key, const CString& price, const CString& amount) const {
    if (kind_.bills) return {.code = CString(key), .amount = amount, .price = price};
    return Material(Concat(L"钢", key), amount, price);
  }

  // Undoes ItemOf. The size of the literal 钢 counts its terminating null, so one less is the
  // number of characters to cut: 钢2 gives 2. Meant for item rows only, which is why Bid deals with
  // headings first.
  CString KeyOf(const Row& row) const {
    return kind_.bills ? row.code : row.material.substr(std::size(L"钢") - 1);
  }

  // One price in six is missing, either empty or 0. Neither may enter a mean, and both have to
  // occur for that to be tested. The rest run from 1 to 99.
  CString Price() {
    if (Chance(1, 6)) return Chance(1, 2) ? L"" : L"0";
    return std::to_wstring(Between(1, 99));
  }

  // Draws from 1 to outOf and succeeds at or below times, so Chance(1, 6) is true for one of six
  // equally likely values.
  bool Chance(int times, int outOf) { return Between(1, outOf) <= times; }
  // Both ends are included, and low must not exceed high. The parameters are unsigned sizes so
  // that container sizes can be passed without a cast.
  int Between(std::size_t low, std::size_t high) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(low, high)(random_));
  }
  TextView Pick(std::span<const TextView> choices) {
    return choices[Between(0, choices.size() - 1)];
  }

  const Kind& kind_;
  std::mt19937 random_;
};

// The first is the fixture's own bidder, and the others are added by the test. The names double as
// the prefixes of the columns, so units and columns have to agree.
constexpr TextView kThreeBidders[] = {L"投标人1", L"投标人2", L"投标人3"};

// The mark, the number, the reference's price, and each bidder's with its percentage.
CTextArray PriceColumns(TextView priceField) {
  // Gives nine columns: three at the start, then a price and a percentage for each of the three
  // bidders. The percentages make the reference a divisor as well as a shown value.
  const CString reference = Concat(side::kTenderPrefix, priceField);
  CTextArray keys = {L"A", L"number", reference};
  for (const TextView bidder : kThreeBidders) {
    const CString price = Concat(bidder, L".", priceField);
    keys.push_back(price);
    keys.push_back(Concat(L"(", reference, L"-", price, L")/", reference));
  }
  return keys;
}

// The rows of the reference's items whose price is not the mean of those above 0 that the bidders
// show beside it.
std::vector<int> RowsOffTheirBiddersMean(const IQuanInfoList& grid, TextView priceField) {
  // Works from the finished grid alone, so it compares what a reader sees in the reference column
  // with what stands beside it, however the builder found either.
  std::vector<int> off;
  for (int i = 0; i < grid.GetCount(); ++i) {
    const CQuanRow& row = *grid.GetAt(i);
    const IWorkItem* source = row.GetSourceItem();
    // Passes over rows without a source item, headings, and rows whose source belongs to a bid.
    // Added items have no price in the tender's table to check.
    if (!source || !IsBillItem(*source) ||
        source->GetQuantityMgr().GetUnitKey() != unit_key::kTender)
      continue;
    PositiveMean mean;
    // A cell that is empty or 0 must not lower the mean: prices 30, 0 and 50 give 40.
    for (const TextView bidder : kThreeBidders)
      mean.Add(ToNumber(row.GetText(Concat(bidder, L".", priceField))));
    constexpr int kPlaces = 3;
    // Compares texts, so the mean is rounded to three places exactly as the reference column shows
    // it, for example 432.250.
    if (row.GetText(Concat(side::kTenderPrefix, priceField)) !=
        DataConvert::Float2Text(mean.Value(), kPlaces, true))
      off.push_back(i);
  }
  return off;
}

// Against the average, each reference row's price is the mean of the prices above 0 that the
// bidders show on that very row, however the bids repeat, drop or move its items, in both
// analyses that take an average.
TEST_F(Matching, AveragesEveryRowOverWhatItsBiddersShow) {
  const GeneratedTables::Kind kKinds[] = {
      {"bills", 0, kBill, true},
      {"owner materials", 0, kOwnerMaterials, false},
      {"the owner's purchases by their sections", 0, kOwnerPurchases, false},
      {"estimates by their groups", 16, kMaterialEstimates, false},
  };
  // The fixture already holds the first bidder. The other two are created once, and their tables
  // are filled again for each shape.
  const CString otherIds[] = {host.AddUnit(kThreeBidders[1]).GetId(),
                              host.AddUnit(kThreeBidders[2]).GetId()};
  constexpr unsigned kShapesOfEachKind = 100;
  const std::pair<PriceAnalysis, const char*> kAnalyses[] = {
      {PriceAnalysis::Reasonableness, "reasonableness"}, {PriceAnalysis::Unbalanced, "unbalanced"}};
  // Runs 4 kinds with 100 seeds under 2 analyses, 800 builds in all. The seed and the kind appear
  // in the message, which is enough to generate a failing shape again.
  for (const GeneratedTables::Kind& kind : kKinds) {
    host.SetEdition(kind.edition);
    for (unsigned seed = 0; seed < kShapesOfEachKind; ++seed) {
      GeneratedTables shapes(kind, seed);
      const Rows tender = shapes.Tender();
      // The tender is drawn before the bids because they are derived from it. All three bids come
      // from the one generator, so they differ from each other.
      AddTables(kind.table, tender, shapes.Bid(tender), kind.Traits());
      for (const CString& id : otherIds)
        host.AddTable(id, kind.table, shapes.Bid(tender), kind.Traits());
      for (const auto& [analysis, name] : kAnalyses) {
        // The returned lines are not needed, as the check reads the grid that this call has just
        // filled.
        Analyse(PriceColumns(kind.PriceField()), analysis);
        // Comparing with an empty vector makes a failure print the numbers of the rows that are
        // off.
        EXPECT_EQ(RowsOffTheirBiddersMean(grid, kind.PriceField()), std::vector<int>{})
            << kind.name << ", seed " << seed << ", " << name;
      }
    }
  }
}

TEST_F(Matching, AddsUpOnlyTheTendersMaterialsInAnIndustryTableAndKeepsTheirFlag) {
  host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_amount", {L"amount"});
  // The two sides have tables of different names, the tender the plain one and the bid the merged
  // one, so AddTables cannot be used, and the name and the bid are set by hand.
  host.AddTable(unit_key::kTender, kIndustryOwnerPurchases, {Material(L"钢")}, kMaterialTable);
  table = kIndustryOwnerPurchasesMerged;
  bid = &host.AddTable(
      unitId, table,
      {Material(L"钢", L"1"), Material(L"钢", L"2"), Material(L"铜", L"1"), Material(L"铜", L"5")},
      kMaterialTable);
  // Only the first of the two steel items is marked. Its flag has to survive on the sum, 1 + 2 =
  // 3.
  Mark(*bid->GetAt(0), eQuanCheckType::Compare, L"cmp_amount");

  // The rule names the amount alone, so 3 is flagged and the total 30 is not. Copper is not in the
  // tender and its repeats stay two rows, 1 and 5.
  EXPECT_EQ(Compare(kMaterials),
            (Lines{L"修*||钢|钢|t||3*|30", L"!增|||铜|t||1|10", L"!增|||铜|t||5|50"}));
}

// The steel under 设备 has the tender's name but another group, so its 4 is an added row and does
// not join 1 + 2 = 3. The heading 设备 itself is not shown, as the tender lacks it.
TEST_F(Matching, AddsUpEstimatesOnlyWithinTheirGroup) {
  host.SetEdition(16);
  AddTables(kMaterialEstimates, {Group(L"材料"), Material(L"钢")},
            {Group(L"材料"), Material(L"钢", L"1"), Material(L"钢", L"2"), Group(L"设备"),
             Material(L"钢", L"4")},
            kMaterialTable);

  EXPECT_EQ(Compare(kMaterials), (Lines{L"||材料|||||", L"||钢|钢|t||3|30", L"!增|||钢|t||4|40"}));
}

// The bid's 铜 and 铝 are shown at the end of 材料 and 阀 at the end of 设备, before the next heading. 油
// stands under 其他, a group that the tender lacks, so it closes the grid although the bid lists it
// first. Full-width and half-width brackets count as the same in the name of the steel.
TEST_F(Matching, ClosesEachGroupOfEstimatesWithItsAddedRows) {
  host.SetEdition(16);
  AddTables(
      kMaterialEstimates,
      {Group(L"材料"), Material(L"钢（热轧）"), Group(L"设备"), Material(L"泵"), Group(L"配件")},
      {Group(L"其他"), Material(L"油"), Group(L"材料"), Material(L"钢(热轧)"), Material(L"铜"),
       Material(L"铝"), Group(L"设备"), Material(L"泵"), Material(L"阀")},
      kMaterialTable);

  EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"投标.matiralname"}),
            (Lines{L"||材料|", L"||钢（热轧）|钢(热轧)", L"!增|||铜", L"!增|||铝", L"||设备|",
                   L"||泵|泵", L"!增|||阀", L"||配件|", L"!增|||油"}));
}

TEST_F(Matching, LeavesUnmarkedWhatTheEditionOrTheGridAllows) {
  AddTables(kUnitPriceMeasures, {Bill(L"1")},
            {Bill(L"2", L"汽车运输"), Heading(L"", L"投标人增列项目"), Heading(L"", L"其他"),
             Bill(L"3")});
  // The one bid is read under several rules. Without a grid name or edition both added items are
  // marked. The first named grid spares the transport item 2, the second spares both, and edition
  // 22 spares only item 3, which stands under the bidder's own headings.
  EXPECT_EQ(Compare(kCodes), (Lines{L"!缺||1|", L"!增|||2", L"!增|||3"}));
  EXPECT_EQ(Compare(kCodes, L"技改工程量清单"), (Lines{L"!缺||1|", L"|||2", L"!增|||3"}));
  EXPECT_EQ(Compare(kCodes, L"技改其他费用清单"), (Lines{L"!缺||1|", L"|||2", L"|||3"}));
  host.SetEdition(22);
  EXPECT_EQ(Compare(kCodes), (Lines{L"!缺||1|", L"!增|||2", L"|||3"}));

  // In this edition the bidder's equipment table marks nothing, neither the item that the bid
  // lacks nor the one that it adds.
  host.SetEdition(20);
  AddTables(kBidderEquipment, {Bill(L"1")}, {Bill(L"2")});
  EXPECT_EQ(Compare(kCodes), (Lines{L"||1|", L"|||2"}));
}

// A bid that holds a key but fewer of its repeats than the tender lacks the repeats that the
// comparison leaves without a counterpart: every view marks that row "缺" and files it as lacking,
// as it does a row whose key the bid lacks altogether, and marks no row that the comparison pairs.
TEST_F(Matching, MarksTheRepeatThatTheComparisonFindsLackingInEveryView) {
  // The lacking rows are given by their index in the tender, which is also their row in the grid:
  // headings and items of the tender are all shown, in their order, and added rows come after
  // them.
  struct Case {
    const char* name;
    int edition;
    CString table;
    Rows tenderRows;
    Rows bidRows;
    std::vector<int> lacking;  // Rows of the reference.
  };
  // Price does not decide which repeat is lacking: a bid that lists just the 330 still fills row 0
  // and lacks row 1. Purchases repeated within a section answer as one, so 3 against 1 + 2 lacks
  // nothing, while in editions 10 and 15 the supplied materials pair by order and the second row
  // is lacking.
  const Case kCases[] = {
      {"the tender's second repeat",
       0,
       kBill,
       {Bill(L"1", L"回填方", L"650"), Bill(L"1", L"回填方", L"330")},
       {Bill(L"1", L"回填方", L"650")},
       {1}},
      {"the bid lists the second repeat's price",
       0,
       kBill,
       {Bill(L"1", L"回填方", L"650"), Bill(L"1", L"回填方", L"330")},
       {Bill(L"1", L"回填方", L"330")},
       {1}},
      {"two of three, beside another code",
       0,
       kBill,
       {Bill(L"1", L"回填方"), Bill(L"2", L"挖方"), Bill(L"1", L"回填方"), Bill(L"1", L"回填方")},
       {Bill(L"2", L"挖方"), Bill(L"1", L"回填方"), Bill(L"1", L"回填方")},
       {3}},
      {"as many repeats as the tender",
       0,
       kBill,
       {Bill(L"1"), Bill(L"1")},
       {Bill(L"1"), Bill(L"1")},
       {}},
      {"one repeat more than the tender",
       0,
       kBill,
       {Bill(L"1"), Bill(L"1")},
       {Bill(L"1"), Bill(L"1"), Bill(L"1")},
       {}},
      {"the spelling the bid left out, where markers are ignored",
       16,
       kUnitPriceMeasures,
       {Bill(L"C", L"甲"), Bill(L"(补)C", L"乙")},
       {Bill(L"(补)C", L"乙")},
       {0}},
      {"a material of a section that the bid leaves out",
       0,
       kOwnerPurchases,
       {Group(L"建筑"), Material(L"钢", L"1"), Group(L"安装"), Material(L"钢", L"2")},
       {Group(L"建筑"), Material(L"钢", L"1")},
       {3}},
      {"a material that the tender repeats within a section answers as one",
       0,
       kOwnerPurchases,
       {Group(L"建筑"), Material(L"钢", L"1"), Material(L"钢", L"2")},
       {Group(L"建筑"), Material(L"钢", L"3")},
       {}},
      {"a supplied material that the tender repeats, where repeats pair in their order",
       10,
       kOwnerEquipment,
       {Material(L"钢", L"1"), Material(L"钢", L"2")},
       {Material(L"钢", L"3")},
       {1}},
      {"the same in the other such edition",
       15,
       kOwnerMaterials,
       {Material(L"钢", L"1"), Material(L"钢", L"2")},
       {Material(L"钢", L"1")},
       {1}},
  };
  // The fixture covers kBill only, so the other tables used by the cases get the two keys here.
  for (const TextView name :
       {kUnitPriceMeasures, kOwnerPurchases, kOwnerEquipment, kOwnerMaterials})
    host.items.AddBillItems(name, {.compare = true}, {{.key = L"err-lack"}, {.key = L"err-new"}});
  // Reads the mark column of the grid as it stands. It tests the beginning of the text because a
  // lacking row may carry a further mark after it.
  const auto marked = [this] {
    std::vector<int> rows;
    for (int i = 0; i < grid.GetCount(); ++i) {
      if (grid.GetAt(i)->GetText(mark::kColumn).starts_with(mark::kLacking)) rows.push_back(i);
    }
    return rows;
  };
  // The second witness beside the marks: takes the grid row after the @ of each finding filed as
  // lacking. The order is that of the findings, which has to agree with the order of the rows.
  const auto filed = [this] {
    std::vector<int> rows;
    for (const CString& line : Findings()) {
      if (line.starts_with(L"err-lack: "))
        rows.push_back(std::stoi(std::wstring(line.substr(line.find(L'@') + 1))));
    }
    return rows;
  };
  for (const Case& c : kCases) {
    // The edition stays on the host from case to case, so each case sets its own, 0 included.
    host.SetEdition(c.edition);
    const standin::TableTraits traits = c.table == kBill ? kBillTable : kMaterialTable;
    AddTables(c.table, c.tenderRows, c.bidRows, traits);
    tagCMPCOUNTS counts;
    CompareReportTable(host.project, host.project.GetQuantityMgr(unit_key::kTender, c.table), bid,
                       counts);
    // Checks that the comparison itself finds as many lacking as the case claims. An assertion
    // ends the test here, since the views are meant to agree with the comparison.
    ASSERT_EQ(counts.lack, static_cast<int>(c.lacking.size())) << c.name << ": the comparison";

    // Each view fills the grid and the findings anew, so both checks have to follow their own view
    // before the next one is built.
    Compare(kCodes);
    EXPECT_EQ(marked(), c.lacking) << c.name << ": compare";
    EXPECT_EQ(filed(), c.lacking) << c.name << ": compare";
    SideBySide({L"A", L"招标.code", L"投标人1.code"});
    EXPECT_EQ(marked(), c.lacking) << c.name << ": bidders";
    EXPECT_EQ(filed(), c.lacking) << c.name << ": bidders";
    CompareWithTheAverage({L"A", L"招标.code", L"投标人1.code"});
    EXPECT_EQ(marked(), c.lacking) << c.name << ": baseline";
    EXPECT_EQ(filed(), c.lacking) << c.name << ": baseline";
    Analyse({L"A", L"招标.code", L"投标人1.code"});
    EXPECT_EQ(marked(), c.lacking) << c.name << ": reasonableness";
    EXPECT_EQ(filed(), c.lacking) << c.name << ": reasonableness";
  }
}

// Generated tenders that repeat codes, against bids that list each code's items in another order,
// fewer, more or none of them: the n-th item of a code answers to its n-th row, so the rows beyond
// a bid's count of the code are lacking, and all of them where the bid lacks the code.
TEST_F(Matching, MarksLackingTheRowsOfACodeBeyondTheBidsCountInEveryView) {
  constexpr int kShapes = 150;
  // The seed is fixed, so a failing shape, named by its number, comes up again on the next run
  // with the same library.
  std::mt19937 random(7);
  // Gives the codes 1 to 4 for n from 0 to 3.
  const auto codeOf = [](std::size_t n) { return CString(1, static_cast<wchar_t>(L'1' + n)); };
  for (int shape = 0; shape < kShapes; ++shape) {
    Rows tenderRows;
    std::map<CString, std::vector<int>> rowsOf;
    // Two to eight rows over at most four codes, so repeats are common. The rows of each code are
    // noted in tender order, and the row number serves as the total, which tells repeats apart.
    for (std::size_t n = 0, count = 2 + random() % 7; n < count; ++n) {
      const CString code = codeOf(random() % 4);
      rowsOf[code].push_back(static_cast<int>(tenderRows.size()));
      tenderRows.push_back(Bill(code, L"", std::to_wstring(tenderRows.size())));
    }
    Rows bidRows;
    std::vector<int> lacking;
    for (const auto& [code, rows] : rowsOf) {
      // Runs from none to one more than the tender has, so a code may be missing, short, complete
      // or in excess. With the code on rows 0, 3 and 5 and one item held, rows 3 and 5 are
      // lacking.
      const std::size_t held = random() % (rows.size() + 2);
      for (std::size_t n = 0; n < held; ++n) bidRows.push_back(Bill(code));
      if (held < rows.size()) lacking.insert(lacking.end(), rows.begin() + held, rows.end());
    }
    // Items of one code are identical in the bid, so shuffling changes only how the codes
    // interleave and not which rows are lacking.
    std::ranges::shuffle(bidRows, random);
    // The rows were gathered code by code, whereas the marks are read from top to bottom.
    std::ranges::sort(lacking);
    AddTables(kBill, tenderRows, bidRows);
    tagCMPCOUNTS counts;
    CompareReportTable(host.project, host.project.GetQuantityMgr(unit_key::kTender, kBill), bid,
                       counts);
    ASSERT_EQ(counts.lack, static_cast<int>(lacking.size())) << shape << ": the comparison";

    const auto marked = [this] {
      std::vector<int> rows;
      for (int i = 0; i < grid.GetCount(); ++i) {
        if (grid.GetAt(i)->GetText(mark::kColumn).starts_with(mark::kLacking)) rows.push_back(i);
      }
      return rows;
    };
    Compare(kCodes);
    EXPECT_EQ(marked(), lacking) << shape << ": compare";
    SideBySide({L"A", L"招标.code", L"投标人1.code"});
    EXPECT_EQ(marked(), lacking) << shape << ": bidders";
    Analyse({L"A", L"招标.code", L"投标人1.code"});
    EXPECT_EQ(marked(), lacking) << shape << ": reasonableness";
  }
}

// Generated tenders that list one code many times in both spellings, against bids that hold up to
// as many lines of each spelling as the tender has rows of it, the spellings mixed in another
// order: the n-th line of a spelling answers to the n-th row of that spelling, and the rows of each
// spelling beyond the bid's count of it are lacking.
TEST_F(Matching, WhereMarkersAreIgnoredPairsEachSpellingsRepeatsInOrderInEveryView) {
  // The two spellings differ by the marker alone, so in edition 16 all rows and lines of a shape
  // belong to a single code.
  constexpr int kShapes = 100;
  constexpr TextView kSpellings[] = {L"031301017001", L"(补)031301017001"};
  std::mt19937 random(16);
  host.SetEdition(16);
  host.items.AddBillItems(kUnitPriceMeasures, {.compare = true},
                          {{.key = L"err-lack"}, {.key = L"err-new"}});
  for (int shape = 0; shape < kShapes; ++shape) {
    Rows tenderRows;
    std::vector<Rows> linesOf(std::size(kSpellings));
    std::vector<int> lacking;
    for (std::size_t n = 0, count = 2 + random() % 9; n < count; ++n) {
      const std::size_t spelling = random() % std::size(kSpellings);
      // The name holds the row's number and is thus unique within a shape, which later lets a row
      // and its line be recognised by name. The totals are distinct as well.
      const Row row = Bill(CString(kSpellings[spelling]), L"第" + std::to_wstring(n) + L"行",
                           std::to_wstring(10 * (n + 1)));
      tenderRows.push_back(row);
      linesOf[spelling].push_back(row);
    }
    std::vector<std::size_t> turns;  // The spelling of each of the bid's lines, in its order.
    for (std::size_t spelling = 0; spelling < linesOf.size(); ++spelling) {
      Rows& lines = linesOf[spelling];
      // At most as many lines as the tender has rows of that spelling, so no line has to move to a
      // row of the other spelling and none is added.
      const std::size_t held = random() % (lines.size() + 1);
      // The lines beyond the held ones are those left out. Their place in the tender is found by
      // the unique name, and this has to happen before the resize below discards them.
      for (const Row& row : std::span(lines).subspan(held)) {
        lacking.push_back(static_cast<int>(std::ranges::find(tenderRows, row.name, &Row::name) -
                                           tenderRows.begin()));
      }
      lines.resize(held);
      // Records one turn for each line held. Shuffling the turns and not the lines mixes the
      // spellings but keeps the lines of each spelling in their order, which is what the rule
      // under test depends on.
      turns.insert(turns.end(), held, spelling);
    }
    std::ranges::shuffle(turns, random);
    Rows bidRows;
    // Counts the lines already used of each spelling; the vector starts them at 0. Turns such as
    // 1, 0, 1 take the first line of spelling 1, the first of spelling 0, then the second of
    // spelling 1.
    std::vector<std::size_t> taken(linesOf.size());
    for (const std::size_t spelling : turns)
      bidRows.push_back(linesOf[spelling][taken[spelling]++]);
    std::ranges::sort(lacking);
    AddTables(kUnitPriceMeasures, tenderRows, bidRows);
    tagCMPCOUNTS counts;
    CompareReportTable(host.project,
                       host.project.GetQuantityMgr(unit_key::kTender, kUnitPriceMeasures), bid,
                       counts);
    ASSERT_EQ(counts.lack, static_cast<int>(lacking.size())) << shape << ": the comparison";

    // Each row shows the bid's line of its own name, or none where it is lacking.
    const auto placed = [&](TextView bidName, const char* view) {
      std::vector<int> marked;
      for (int i = 0; i < grid.GetCount(); ++i) {
        const CQuanRow& row = *grid.GetAt(i);
        const bool lacks = row.GetText(mark::kColumn).starts_with(mark::kLacking);
        if (lacks) marked.push_back(i);
        EXPECT_EQ(row.GetText(bidName), lacks ? CString() : row.GetText(L"招标.name"))
            << shape << ": " << view << ", row " << i;
      }
      // No line is in excess, so the grid has exactly the tender's rows. One more would mean that
      // a line was wrongly taken as added.
      EXPECT_EQ(grid.GetCount(), static_cast<int>(tenderRows.size())) << shape;
      return marked;
    };
    Compare({L"A", L"number", L"招标.name", L"投标.name"});
    EXPECT_EQ(placed(L"投标.name", "compare"), lacking) << shape << ": compare";
    SideBySide({L"A", L"招标.name", L"投标人1.name"});
    EXPECT_EQ(placed(L"投标人1.name", "bidders"), lacking) << shape << ": bidders";
    Analyse({L"A", L"招标.name", L"投标人1.name"});
    EXPECT_EQ(placed(L"投标人1.name", "reasonableness"), lacking) << shape << ": reasonableness";
  }
}

// The tender lists 回填方 twice, the bid once: the second row is the one that fails the bid.
TEST_F(Matching, ShowsTheRepeatThatABidLacksAsLacking) {
  AddTables(kBill, {Bill(L"1", L"回填方", L"650"), Bill(L"1", L"回填方", L"330")},
            {Bill(L"1", L"回填方", L"650")});

  // The bid's single item goes to the first row, and the 330 is marked as lacking and filed under
  // grid row 1.
  EXPECT_EQ(Compare({L"A", L"number", L"招标.totalprice", L"投标.totalprice"}),
            (Lines{L"||650|650", L"!缺||330|"}));
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  1|回填方 @1"}));
  // Side by side, the bidder's empty cell on the lacking row is flagged, which shows as a star
  // without a value.
  EXPECT_EQ(SideBySide({L"A", L"招标.code", L"招标.totalprice", L"投标人1.totalprice"}),
            (Lines{L"|1|650|650", L"缺|1|330|*"}));
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  1| @1"}));
  EXPECT_EQ(Status(), eZbFileStatus::Differences);
}

// Beside a bid that fills both repeats, the bid that lacks one is filed as lacking it, and its
// empty cells on that row are no changes.
TEST_F(Matching, FilesTheRepeatThatABidLacksAsLackingOnlyBesideABidThatHoldsIt) {
  // With the change configured, an empty amount wrongly taken as a change would appear in the
  // tree. The tree expected below holds the lacking item alone.
  items.configs.push_back({.fieldKeys = L"cmp_amount", .name = L"cmp_amount"});
  host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_amount", {L"amount"});
  const Rows backfill = {{.code = L"1", .name = L"回填方", .amount = L"650"},
                         {.code = L"1", .name = L"回填方", .amount = L"330"}};
  AddTables(kBill, backfill, {backfill[0]});
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kBill, backfill);

  // On the second row the first bidder lacks the item and the second has its 330. The row's mark
  // names both a lack and a change, but only the lack is filed.
  EXPECT_EQ(SideBySide({L"A", L"招标.code", L"招标.amount", L"投标人1.amount", L"投标人2.amount"}),
            (Lines{L"|1|650|650|650", L"缺修*|1|330|*|330"}));
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  1| @1"}));
}

// The comparison marks on the tender's row the best match that it chose for the bid that it
// compared last. Each bid's rows are placed from its own items all the same: its identical row on
// the tender's row and its repeat after it, alone or beside another bid, whichever bid is named
// first and whichever is compared last.
TEST_F(Matching, PlacesEachBidsMaterialsFromItsOwnItemsWhateverBidsAreBesideIt) {
  // The rows differ in unit only; amount, price and total are equal. So 间隔 is the tender's
  // identical row and 间隔X is the repeat, whatever order a bid lists them in.
  const auto gis = [](const CString& unit) {
    return Row{
        .unit = unit, .amount = L"2", .total = L"200", .material = L"组合电器", .avePrice = L"100"};
  };
  const Rows plain = {gis(L"间隔"), Material(L"钢", L"1", L"5")};
  const Rows repeated = {gis(L"间隔"), gis(L"间隔X"), Material(L"钢", L"1", L"5")};
  const Rows repeatedBefore = {gis(L"间隔X"), gis(L"间隔"), Material(L"钢", L"1", L"5")};
  host.items.AddBillItems(kOwnerPurchases, {.compare = true},
                          {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_unit"}});
  CString otherId = host.AddUnit(L"投标人2").GetId();
  // The bids are held by pointer to the three lists above, and the code below tells the plain one
  // by its address.
  struct Case {
    const char* name;
    const Rows* first;   // 投标人1's.
    const Rows* second;  // 投标人2's, or none.
    bool secondComparedFirst;
  };
  const Case kCases[] = {
      {"the plain bid alone", &plain, nullptr, false},
      {"the repeating bid alone", &repeated, nullptr, false},
      {"the plain bid, then the repeating one", &plain, &repeated, false},
      {"the repeating bid, then the plain one", &plain, &repeated, true},
      {"the repeating bid named first, compared first", &repeated, &plain, false},
      {"the repeating bid named first, compared last", &repeated, &plain, true},
      {"the repeat listed before the identical row", &repeatedBefore, nullptr, false},
      {"the repeat listed before it, beside the plain bid", &plain, &repeatedBefore, true},
  };
  const CTextArray compared = {L"A", L"number", L"招标.matiralname", L"招标.unit", L"投标.unit"};
  // What a bid shows when compared by itself. A bid other than the plain one adds its repeat after
  // the tender's rows, and this must not depend on which bid the comparison saw last.
  const auto alone = [&](const Rows* rows) {
    Lines lines = {L"||组合电器|间隔|间隔", L"||钢|t|t"};
    if (rows != &plain) lines.emplace_back(L"!增||||间隔X");
    return lines;
  };
  const CTextArray both = {L"A", L"招标.matiralname", L"招标.totalprice", L"投标人1.unit",
                           L"投标人2.unit"};
  // The repeat is the second bidder's or the first's.
  const Lines sideBySide[] = {{L"|组合电器|200|间隔|间隔", L"|钢|10|t|t", L"!增||||间隔X"},
                              {L"|组合电器|200|间隔|间隔", L"|钢|10|t|t", L"!增|||间隔X|"}};
  const Lines againstTheAverage[] = {
      {L"|组合电器|200.000|间隔|间隔", L"|钢|10.000|t|t", L"!增||||间隔X"},
      {L"|组合电器|200.000|间隔|间隔", L"|钢|10.000|t|t", L"!增|||间隔X|"}};
  // The analysis puts the added item under a title row and names it in the tender's column, unlike
  // the two views above.
  const Lines analysed[] = {{L"|组合电器|200.000|间隔|间隔", L"|钢|10.000|t|t",
                             L"|对比单项新增清单|||", L"增|组合电器|||间隔X*"},
                            {L"|组合电器|200.000|间隔|间隔", L"|钢|10.000|t|t",
                             L"|对比单项新增清单|||", L"增|组合电器||间隔X*|"}};

  for (const Case& c : kCases) {
    AddTables(kOwnerPurchases, plain, *c.first, kMaterialTable);
    IQuantityMgr* tender = host.project.GetQuantityMgr(unit_key::kTender, kOwnerPurchases);
    std::vector<IQuantityMgr*> inTurn = {bid};
    if (c.second) {
      inTurn.push_back(&host.AddTable(otherId, kOwnerPurchases, *c.second, kMaterialTable));
    } else {
      // Empties the second bidder's table, which would otherwise keep the rows of an earlier case.
      host.AddTable(otherId, kOwnerPurchases, {}, kMaterialTable);
    }
    // The order decides whose marks are left on the tender at the end, which is what the cases
    // vary.
    if (c.secondComparedFirst) std::ranges::reverse(inTurn);
    for (IQuantityMgr* checked : inTurn) {
      // Clears the marks of the bid before, so that after the loop the tender carries only those
      // of the bid compared last.
      tender->ResetMarks();
      tagCMPCOUNTS counts;
      CompareReportTable(host.project, tender, checked, counts);
      ASSERT_EQ(counts.lack, 0) << c.name;
    }

    EXPECT_EQ(Compare(compared), alone(c.first)) << c.name << ": 投标人1";
    if (!c.second) continue;
    // Compare reads the fixture's unit id, so the ids are swapped to put the second bidder through
    // it. They have to be swapped back, because AddTables in the next case stores the first bid
    // under the same id.
    std::swap(unitId, otherId);
    EXPECT_EQ(Compare(compared), alone(c.second)) << c.name << ": 投标人2";
    std::swap(unitId, otherId);
    // Picks the expected lines: if the first bid is the plain one, the repeat is the second
    // bidder's.
    const std::size_t shape = c.first == &plain ? 0 : 1;
    EXPECT_EQ(SideBySide(both), sideBySide[shape]) << c.name;
    EXPECT_EQ(CompareWithTheAverage(both), againstTheAverage[shape]) << c.name;
    EXPECT_EQ(Analyse(both), analysed[shape]) << c.name;
  }
}

// A bid with two items whose rates are marked as wrong, against an empty tender. Both carry the
// same mark and the same notes, so what is filed depends on the config alone.
class WrongRates : public Matching {
 protected:
  WrongRates() {
    // The qualifier names 社会保险费. The other item bears the mark as well but matches no config, so
    // it is flagged in the grid and absent from the tree.
    items.configs.push_back(
        {.fieldKeys = L"cmp_gfrate", .qualifier = L"社会保险费", .name = L"费率"});
    host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_gfrate", {L"amount"});
    AddTables(kBill, {},
              {{.code = L"1", .name = L"社会保险费", .unit = L"%", .amount = L"20"},
               Bill(L"2", L"未配置的费")});
    for (IWorkItem* item : RowsOf(bid)) {
      Mark(*item, eQuanCheckType::Compare, L"cmp_gfrate");
      // The tree shows these notes after the row, actual before expected, as "20|25".
      item->SetErrorNote(L"cmp_gfrate", note::kActual, L"20");
      item->SetErrorNote(L"cmp_gfrate", note::kExpected, L"25");
    }
  }
};

TEST_F(WrongRates, AreFiledWithTheirValues) {
  // The unit and the amount are flagged on both rows; the second has neither, so its cells show
  // just the star.
  EXPECT_EQ(Compare({L"A", L"number", L"投标.unit", L"投标.amount"}),
            (Lines{L"!||%*|20*", L"!||*|*"}));
  EXPECT_EQ(Tree(), (Lines{L"费率", L"  1|社会保险费 @0 20|25"}));

  // Build is called directly here, so the columns are set by hand first. With no root for a tree
  // the grid has to come out the same.
  UseColumns({L"A", L"number", L"投标.unit", L"投标.amount"});
  CBillQuanInfoBuilder withoutTree(host.project, nullptr, grid, &items);
  EXPECT_EQ(Build(withoutTree), (Lines{L"!||%*|20*", L"!||*|*"})) << "the key is no mark";
}

TEST_F(WrongRates, AreFiledWithTheirValuesSideBySide) {
  EXPECT_EQ(SideBySide({L"A", L"招标.code", L"投标人1.code", L"投标人1.amount"}),
            (Lines{L"!||1|20*", L"!||2|*"}));
  EXPECT_EQ(Tree(), (Lines{L"费率", L"  1|社会保险费 @0 20|25"}));
  EXPECT_EQ(Status(), eZbFileStatus::Differences);

  // The title of the added items takes row 0, so the rate is filed at row 1 here and at row 0 in
  // the view before.
  EXPECT_EQ(Analyse({L"A", L"招标.code", L"投标人1.amount"}),
            (Lines{L"|对比单项新增清单|", L"|1|20*", L"|2|*"}));
  EXPECT_EQ(Tree(), (Lines{L"费率", L"  1|社会保险费 @1 20|25"}));
}

// By default the bid's measures and their headings are left out. In the named grid they follow the
// added rows under 单价措施项目, and the heading 脚手架 below it is still not shown.
TEST_F(Matching, ShowsTheBidsMeasuresLastInAComparison) {
  AddTables(L"行业配网建筑分部分项工程（单价措施项目）清单", {Bill(L"1")},
            {Bill(L"1"), Heading(L"", L"单价措施项目"), Heading(L"", L"脚手架"),
             OfType(ItemType::Measure, Bill(L"M")), Bill(L"2")});
  const Lines withoutMeasures = {L"||1|1", L"!增|||2"};
  EXPECT_EQ(Compare(kCodes), withoutMeasures);

  UseColumns(kCodes, L"清单对比");
  // Changed after the columns are set and before the build, which is why the overload of Compare
  // without keys follows.
  columns.columns[2].header = L"项目编码";
  EXPECT_EQ(Compare(), (Lines{L"||1|1", L"!增|||2", L"||单价措施项目|", L"|||M"}));

  host.SetEdition(7);
  host.installation.networkType = eZPwTypeToText(eZPwType::Industry);
  EXPECT_EQ(Compare(kCodes, L"清单对比"), withoutMeasures);
}

// The title of the added items goes in the first column. The heading 措施项目 goes in the last one,
// headed 序号, which also shows the code of the measure below it.
TEST_F(Matching, PutsTheTitlesOfADismantlingBillInItsOwnColumns) {
  AddTables(
      kDismantling, {Bill(L"1")},
      {Bill(L"1"), Bill(L"2"), Heading(L"", L"措施项目"), OfType(ItemType::Measure, Bill(L"M"))});
  UseColumns({L"A", L"number", L"招标.code", L"code"}, L"拆除同价对比分析");
  columns.columns[2].header = L"项目编码";
  columns.columns[3].header = L"序号";

  EXPECT_EQ(Compare(),
            (Lines{L"||1|1", L"对比单项新增清单|||", L"增||2|2*", L"|||措施项目", L"|||M"}));
}

// By default (费)1 and (费、补)1 are two codes, one lacking and one added. In edition 16 the markers
// are ignored and both stand on one row, each in its own spelling, in the comparison and in the
// analysis.
TEST_F(Matching, IgnoresTheMarkersOfMeasuresInOneEditionOnly) {
  AddTables(kUnitPriceMeasures, {Bill(L"(费)1")}, {Bill(L"(费、补)1")});
  EXPECT_EQ(Compare(kCodes), (Lines{L"!缺||(费)1|", L"!增|||(费、补)1"}));

  host.SetEdition(16);
  EXPECT_EQ(Compare(kCodes), Lines{L"||(费)1|(费、补)1"});
  EXPECT_EQ(Analyse({L"A", L"招标.code", L"投标人1.code"}, PriceAnalysis::Unbalanced),
            Lines{L"|(费)1|(费、补)1"});
}

// An added item has no tender row, so the reference's columns take its description from the bid.
// The amount is the exception: the bid's 5 is not shown there, since it is no quantity of the
// tender.
TEST_F(Matching, DescribesAnAddedItemInTheReferencesColumnsOfAnAnalysis) {
  const Row added = {.order = L"7",
                     .code = L"2",
                     .name = L"回填",
                     .character = L"夯实",
                     .unit = L"m3",
                     .amount = L"5",
                     .material = L"土",
                     .fields = {{field::kContent, L"运输"}}};
  AddTables(kBill, {Heading(L"H", L"土方"), Bill(L"1")}, {Bill(L"1"), added});

  EXPECT_EQ(Analyse({L"招标.order", L"招标.code", L"招标.name", L"招标.character", L"招标.unit",
                     L"招标.amount", L"招标.matiralname", L"招标.prjcontent"})
                .back(),
            L"7|2|回填|夯实|m3||土|运输");
  // The four rows are the heading, item 1, the title of the added items and the added item. Only
  // the two items are flagged as bill items.
  std::vector<bool> billItems;
  for (int i = 0; i < grid.GetCount(); ++i) billItems.push_back(grid.GetAt(i)->BillItemFlag());
  EXPECT_EQ(billItems, (std::vector{false, true, false, true}));
  // The highlight is set on the bid's own items, and just the added one gets it.
  EXPECT_FALSE(bid->GetAt(0)->IsHighlighted());
  EXPECT_TRUE(bid->GetAt(1)->IsHighlighted());
}

// (补)2 finds the tender's 2 although only the bid's code has a marker. It has no total, so its
// average is 0.000, while the first row averages the single bidder to 30.000.
TEST_F(Matching, AveragesAMarkedMeasureAndMatchesItWithoutItsMarker) {
  host.SetEdition(16);
  AddTables(kUnitPriceMeasures, {Bill(L"(费)1"), Bill(L"2")},
            {Bill(L"(费)1", L"", L"30"), Bill(L"(补)2")});

  EXPECT_EQ(Analyse({L"A", L"招标.code", L"招标.totalprice", L"投标人1.code"}),
            (Lines{L"|(费)1|30.000|(费)1", L"|2|0.000|(补)2"}));
}

// With no codes to go by, the items are told apart by their names. Each bidder lacks a different
// one, and the star stands in the column of the bidder that lacks it.
TEST_F(Matching, BlamesTheBidderThatLacksAnItemWithoutACode) {
  AddTables(kBill, {Bill(L"", L"甲"), Bill(L"", L"乙")}, {Bill(L"", L"甲")});
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kBill, {Bill(L"", L"乙")});

  EXPECT_EQ(Analyse({L"A", L"招标.name", L"投标人1.name", L"投标人2.name"}),
            (Lines{L"缺修*|甲|甲|*", L"缺修*|乙|*|乙"}));
}

// Both bidders add an item and both list a total row. The title appears once above the two items,
// and the total rows, hidden for the tender, do not turn up as added.
TEST_F(Matching, TitlesAddedRowsOnceAndAddsNoTotalRowThatTheTenderHides) {
  const Row total = OfType(ItemType::Heading, Fee(L"合计", L""));
  AddTables(kBill, {total}, {Bill(L"1"), total});
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kBill, {Bill(L"2"), total});

  EXPECT_EQ(Analyse({L"A", L"招标.code"}), (Lines{L"|对比单项新增清单", L"增|1", L"增|2"}));
}

// The share is the item's sum over the total row's: 20 / 80 = 25 percent, and 80 / 80 = 100 for
// the total row itself.
TEST_F(Matching, TakesProvisionalSumsAsSharesOfTheBiddersTotalRows) {
  const CTextArray keys = {L"招标.order", L"招标.fee_ratio"};
  const Rows bidRows = {Fee(L"1", L"消防", L"20"), Fee(L"合计", L"", L"80")};
  AddTables(L"专业工程暂估价表", {Fee(L"1", L"消防"), Fee(L"合计", L"")}, bidRows);
  EXPECT_EQ(Analyse(keys), (Lines{L"1|25", L"合计|100"}));

  // The tender's total row has another key, under which the bid has half as much.
  AddTables(L"建筑专业工程暂估价表", {Fee(L"1", L"消防"), Fee(L"合计", L"总价")}, bidRows);
  // The reasonableness analysis divides by the row that has the key of the tender's total, 20 / 40
  // = 50 percent. The unbalanced analysis divides by the bid's 合计 row, 20 / 80 = 25 percent.
  AppendRows(*bid, {Fee(L"2", L"总价", L"40")});
  EXPECT_EQ(Analyse(keys).front(), L"1|50");
  EXPECT_EQ(Analyse(keys, PriceAnalysis::Unbalanced).front(), L"1|25");

  // The tender has no total row at all here, and the share is still taken from the bid's own, 20 /
  // 80.
  AddTables(L"安装专业工程暂估价表", {Fee(L"1", L"消防")}, bidRows);
  EXPECT_EQ(Analyse(keys).front(), L"1|25");
}

// Estimates that repeat a material within a group and across groups answer as one material in a
// group on both sides: a copy of the tender shows nothing, and a bid that lacks a repeat shows the
// material changed, as the comparison finds it.
TEST_F(Matching, EstimatesThatRepeatAMaterialShowWhatTheComparisonFinds) {
  host.SetEdition(16);
  host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_amount", {L"amount"});
  host.items.AddBillItems(kMaterialEstimates, {.compare = true},
                          {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_amount"}});
  const Rows tenderRows = {Group(L"材料"), Material(L"钢", L"1", L"5"), Material(L"钢", L"2", L"5"),
                           Group(L"设备"), Material(L"钢", L"4", L"5")};
  Rows lacking = tenderRows;
  // Index 2 is the steel with amount 2, after the heading and the first steel, so the group 材料
  // keeps one of its two repeats.
  lacking.erase(lacking.begin() + 2);
  // The passed flag is the comparison's own verdict, with which both views have to agree.
  const struct {
    const char* what;
    Rows bid;
    bool passed;
    Lines compared;
    Lines sideBySide;
  } kCases[] = {
      {"a copy",
       tenderRows,
       true,
       {L"||材料||", L"||钢|1|1", L"||钢|2|2", L"||设备||", L"||钢|4|4"},
       {L"|材料||", L"|钢|1|1", L"|钢|2|2", L"|设备||", L"|钢|4|4"}},
      {"a bid that lacks a repeat",
       lacking,
       false,
       {L"||材料||", L"修*||钢|1*|1*", L"||钢|2|", L"||设备||", L"||钢|4|4"},
       {L"|材料||", L"修*|钢|1*|1*", L"|钢|2|", L"|设备||", L"|钢|4|4"}},
  };
  // In the second case the bid's 1 stands against the tender's 1 + 2 = 3 in the group 材料. The
  // change is shown on the first row, and the second has an empty bid cell but no lacking mark,
  // because the two rows answer as one. The steel under 设备 is not affected.
  for (const auto& c : kCases) {
    AddTables(kMaterialEstimates, tenderRows, c.bid, kMaterialTable);
    tagCMPCOUNTS counts;
    EXPECT_EQ(CompareReportTable(host.project,
                                 host.project.GetQuantityMgr(unit_key::kTender, kMaterialEstimates),
                                 bid, counts)
                  .passed,
              c.passed)
        << c.what;
    EXPECT_EQ(Compare({L"A", L"number", L"招标.matiralname", L"招标.amount", L"投标.amount"}),
              c.compared)
        << c.what;
    EXPECT_EQ(SideBySide({L"A", L"招标.matiralname", L"招标.amount", L"投标人1.amount"}),
              c.sideBySide)
        << c.what;
  }
}

}  // namespace
}  // namespace zentrix::test
