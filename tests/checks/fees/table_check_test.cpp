/*
 * Runs configured rules over sample tables of measures, other items, fees and bid summaries, and
 * checks both the counters and the exact lines that come out. An item's key finds rows, its rules
 * are tried on them, and the outcome depends on which parts the unit's bills hold and on style,
 * edition and phase. Configure registers the items and must come before Check, which refills the
 * fixture's lines. Row numbers in the expectations are indexes into the rows passed in, so taking
 * a row out shifts the ones behind it.
 */
#include "checks/fees/sample_tables.h"

namespace zentrix::test {
namespace {

using namespace table_name;

// In the messages "name" is a placeholder: for a measure it becomes the part and the item, as in
// 缺少安装临时设施费.
const tagLOGICERROR kExists{.kind = L"exist", .message = L"缺少name"};
const tagLOGICERROR kHasRate{.kind = L"[remark]不为空", .message = L"name未填费率"};
// The message has no placeholder, so for a measure the part, the item and a quotation mark are put
// in front of it.
const tagLOGICERROR kSafetyRate{.kind = L"[remark]=2.93%", .message = L"费率应为2.93%"};

class TableCheckTest : public FeeFixture {
 protected:
  void Configure(TextView name, Items items) { host.items.AddFeeItems(name, {}, std::move(items)); }
};

TEST_F(TableCheckTest, ChecksMeasures) {
  Configure(kLumpSumMeasures,
            {{.key = kSafety, .rules = {kExists, kSafetyRate, {L"[remark]>2.9%", L"费率过低"}}},
             {.key = kSiteSetUp, .rules = {kExists, kHasRate}}});
  EXPECT_EQ(Check(kLumpSumMeasures, Measures()), Outcome{});
  EXPECT_EQ(lines, Lines{});

  // Three faults, one error each: the installation's site set-up is gone, the building's has words
  // without a rate, and 2.5% is not 2.93%.
  Rows rows = Without(Measures(), 6);
  rows[2].remark = L"按规定";
  // 2.5% also breaks the rule [remark]>2.9%, yet this row yields a single line, that of the first
  // rule it fails.
  rows[5].remark = L"2.5%";
  EXPECT_EQ(Check(kLumpSumMeasures, rows),
            (Outcome{.tableOk = false, .checkOk = false, .errors = 3, .itemFailures = 3}));
  EXPECT_EQ(lines, (Lines{{kSafety, L"安装安全文明施工费\"费率应为2.93%", 5, L"remark"},
                          {kSiteSetUp, L"缺少安装临时设施费"},
                          {kSiteSetUp, L"建筑临时设施费未填费率", 2, L"remark"}}));

  // With a building bill alone, the wrong rate in row 5 and the missing row 6 belong to a part
  // that the unit lacks, so they are ignored.
  SetBills({kBuildingBill});
  rows[2].remark = L"2.2%";
  EXPECT_EQ(Check(kLumpSumMeasures, rows), Outcome{}) << "there is nothing to install";
}

TEST_F(TableCheckTest, CountsEachKindOfFailureInItsWay) {
  // Each case gives the counts for one failing item in two modes. In summary mode the failure
  // moves from errors to logicErrors and the table itself stays ok; the tolerated cases count the
  // same in both.
  const struct {
    const char* what;
    tagLOGICITEMCFG item;
    Outcome plain;
    Outcome inSummaryMode;
  } kCases[] = {
      {"an empty field",
       {.key = kDaywork, .rules = {kHasRate}},
       {.tableOk = false, .errors = 1, .itemFailures = 1},
       {.logicErrors = 1, .itemFailures = 1}},
      {"an expression",
       {.key = kDaywork, .rules = {kSafetyRate}},
       {.tableOk = false, .checkOk = false, .errors = 1, .itemFailures = 1},
       {.checkOk = false, .logicErrors = 1, .itemFailures = 1}},
      {"a missing item",
       {.key = kSafety, .rules = {kExists}},
       {.tableOk = false, .errors = 1, .itemFailures = 1},
       {.checkOk = false, .logicErrors = 1, .itemFailures = 1}},
      {"missing tax",
       {.key = kTax, .rules = {kExists}},
       {.tableOk = false, .errors = 1},
       {.checkOk = false, .logicErrors = 1, .itemFailures = 1}},
      {"a tolerated expression",
       {.key = kDaywork, .tolerated = true, .rules = {kSafetyRate}},
       {.warnings = 1, .itemFailures = 1},
       {.warnings = 1, .itemFailures = 1}},
      {"a tolerated missing item",
       {.key = kSafety, .tolerated = true, .rules = {kExists}},
       {.itemFailures = 1},
       {.itemFailures = 1}},
  };
  // One bill keeps the works to one part, so a missing item counts once.
  SetBills({kBuildingBill});
  for (const auto& c : kCases) {
    Configure(kOtherItems, {c.item});
    // The same item is registered a second time with price logic. Edition 0 yields the plain
    // counts and edition 16 the summary ones.
    host.items.AddFeeItems(kOtherItems, {.priceLogic = true}, {c.item});
    host.SetEdition(0);
    EXPECT_EQ(Check(kOtherItems, OtherItems()), c.plain) << c.what;
    host.SetEdition(16);
    EXPECT_EQ(Check(kOtherItems, OtherItems()), c.inSummaryMode) << c.what;
  }
}

// The other items are listed once for the whole works, whichever bills there are.
TEST_F(TableCheckTest, AnItemListedOnceLacksInNoPart) {
  Configure(kOtherItems, {{.key = kDaywork, .rules = {kExists}}});
  EXPECT_EQ(Check(kOtherItems, OtherItems()), Outcome{});
  EXPECT_EQ(lines, Lines{});

  // The daywork row names no part, so it also serves a unit that holds nothing but an
  // installation. Once it is missing, the message names that part.
  SetBills({kInstallationBill});
  EXPECT_EQ(Check(kOtherItems, OtherItems()), Outcome{});
  EXPECT_EQ(Check(kOtherItems, Without(OtherItems(), 4)),
            (Outcome{.tableOk = false, .errors = 1, .itemFailures = 1}));
  EXPECT_EQ(lines, (Lines{{kDaywork, L"缺少安装计日工"}}));

  // Undivided works put every row of a table into their own part.
  SetBills({kBill, kBuildingBill});
  // The sample measures are divided by part, but here safety is found for each part the unit has.
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kExists}}});
  EXPECT_EQ(Check(kLumpSumMeasures, Measures()), Outcome{});
}

// Line works, say, have an installation bill alone, and a measures list without headings.
class PlainMeasuresTest : public TableCheckTest {
 protected:
  // No test here changes the items, so what differs between the tests is the bills and the rows.
  PlainMeasuresTest() {
    Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kExists, kSafetyRate}},
                                 {.key = kSiteSetUp, .rules = {kExists, kHasRate}}});
  }

  // Row 0 is safety and row 1 is site set-up, each listed once. Tests that need a fault work on a
  // copy.
  const Rows rows{Fee(L"1", kSafety, L"14650", L"2.93%"), Fee(L"2", kSiteSetUp, L"15000", L"3%")};
};

TEST_F(PlainMeasuresTest, ServeThePartThatTheProjectHolds) {
  for (const TextView bill : {kInstallationBill, kBuildingBill}) {
    SetBills({bill});
    // The same two rows satisfy whichever single part is there, so the existence rule does not ask
    // for a row of the other part.
    EXPECT_EQ(Check(kLumpSumMeasures, rows), Outcome{}) << standin::ToUtf8(bill);
    EXPECT_EQ(lines, Lines{});
  }
}

// Without a heading, a prefix or a row that recurs, nothing divides the list between the parts:
// it lists each measure once for the whole works.
TEST_F(PlainMeasuresTest, ServeBothPartsOfAProjectThatHoldsBoth) {
  EXPECT_EQ(Check(kLumpSumMeasures, rows), Outcome{});
  EXPECT_EQ(lines, Lines{});

  Rows wrong = rows;
  wrong[0].remark = L"2.5%";
  // One row means one error, even though it serves two parts; the line names the building.
  EXPECT_EQ(Check(kLumpSumMeasures, wrong),
            (Outcome{.tableOk = false, .checkOk = false, .errors = 1, .itemFailures = 1}));
  EXPECT_EQ(lines, (Lines{{kSafety, L"建筑安全文明施工费\"费率应为2.93%", 0, L"remark"}}));
  // Absence is different from a wrong rate: the one missing row is reported for the building and
  // for the installation, hence two errors.
  EXPECT_EQ(Check(kLumpSumMeasures, Without(rows, 1)),
            (Outcome{.tableOk = false, .errors = 2, .itemFailures = 2}));
  EXPECT_EQ(lines,
            (Lines{{kSiteSetUp, L"缺少建筑临时设施费"}, {kSiteSetUp, L"缺少安装临时设施费"}}));
}

TEST_F(PlainMeasuresTest, AreCheckedAsThatPartsMeasures) {
  SetBills({kInstallationBill});
  Rows wrong = rows;
  wrong[0].remark = L"2.5%";
  // The same wrong row as in the test with both bills, but now the line names the installation,
  // and a missing row counts once.
  EXPECT_EQ(Check(kLumpSumMeasures, wrong),
            (Outcome{.tableOk = false, .checkOk = false, .errors = 1, .itemFailures = 1}));
  EXPECT_EQ(lines, (Lines{{kSafety, L"安装安全文明施工费\"费率应为2.93%", 0, L"remark"}}));
  EXPECT_EQ(Check(kLumpSumMeasures, Without(rows, 1)),
            (Outcome{.tableOk = false, .errors = 1, .itemFailures = 1}));
  EXPECT_EQ(lines, (Lines{{kSiteSetUp, L"缺少安装临时设施费"}}));
}

TEST_F(TableCheckTest, AToleratedAbsenceWarnsOnceTheTableHasFailed) {
  const tagLOGICITEMCFG tolerated{.key = kTax, .tolerated = true, .rules = {kExists}};
  // The same tolerated item stands before and after one that fails. Its first absence finds the
  // table still ok and is not counted; the second comes after the daywork error and gives the one
  // warning.
  Configure(kOtherItems, {tolerated, {.key = kDaywork, .rules = {kHasRate}}, tolerated});
  EXPECT_EQ(Check(kOtherItems, OtherItems()),
            (Outcome{.tableOk = false, .errors = 1, .warnings = 1, .itemFailures = 1}));
  // Both absences write a line, counted or not, and the two tax lines come before the daywork line
  // that stands between them in the configuration. For the tax the placeholder stays unreplaced.
  EXPECT_EQ(lines, (Lines{{kTax, L"缺少name"},
                          {kTax, L"缺少name"},
                          {kDaywork, L"计日工未填费率", 4, L"remark"}}));
}

TEST_F(TableCheckTest, FiltersRules) {
  host.SetProgramInfo(eProgramEnum::Voltage, L"110kV");
  host.SetInfo(ePrjInfoEnum::RuleQualifierA, L"新建");
  host.SetInfo(ePrjInfoEnum::RuleQualifierB, L"Ⅰ类");
  // Errors show how often a rule ran: 2 when it applied to both parts, 1 when the part filter left
  // one, 0 when another filter ruled it out.
  const struct {
    const char* what;
    tagLOGICERROR rule;
    int errors;
  } kCases[] = {
      {"one part", {.partFilter = eProjectItemType::Installation}, 1},
      {"another style", {.styleFilter = Style{19}}, 0},
      {"a lower voltage", {.voltage = L"<=35kV"}, 0},
      {"an extension", {.qualifierA = L"扩建"}, 0},
      {"another region", {.qualifierB = L"Ⅱ类"}, 0},
      {"this project",
       {.styleFilter = kSubstation,
        .voltage = L"110kV",
        .qualifierA = L"新建",
        .qualifierB = L"Ⅰ类"},
       2},
      {"existence, whatever the part and style",
       {.kind = L"exist", .partFilter = eProjectItemType::Building, .styleFilter = Style{19}},
       2},
  };
  // Each case is copied because the table is const and an empty kind is filled in here.
  for (auto c : kCases) {
    const bool exists = !c.rule.kind.empty();
    // The sample safety rates are 2.93%, so this rule fails wherever it is applied.
    if (!exists) c.rule.kind = L"[remark]=9%";
    // The sample measures hold no daywork, so the existence rule fails for both parts; its part
    // and style filters have no effect.
    Configure(kLumpSumMeasures, {{.key = exists ? kDaywork : kSafety, .rules = {c.rule}}});
    EXPECT_EQ(Check(kLumpSumMeasures, Measures()).errors, c.errors) << c.what;
  }
}

TEST_F(TableCheckTest, OneEditionWantsNoWordsInARate) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSafetyRate}}});
  Rows rows = Measures();
  rows[1].remark = L"费率2.93%";
  // Outside edition 7 the words before 2.93% are skipped and the rate is read from the rest.
  EXPECT_EQ(Check(kLumpSumMeasures, rows).errors, 0);
  host.SetEdition(7);
  EXPECT_EQ(Check(kLumpSumMeasures, rows).errors, 1);
  // Full-width digits, point and percent sign are read like ordinary ones, even in the strict
  // edition.
  rows[1].remark = L"２．９３％";
  EXPECT_EQ(Check(kLumpSumMeasures, rows).errors, 0) << "full-width digits are no words";
}

TEST_F(TableCheckTest, TheHostMayTakeOverNightWork) {
  Configure(kLumpSumMeasures, {{.key = kNightWork, .rules = {kSafetyRate}},
                               {.key = kSiteSetUp, .rules = {kSafetyRate}}});
  // One night work row and two site set-up rows miss the safety rate, which makes three errors.
  EXPECT_EQ(Check(kLumpSumMeasures, Measures()).errors, 3);

  CTextArray offered;
  host.specialDealing->takesOver = [&](const CNamedValueList& parameters) {
    // The first parameter carries the row as an object and the others are texts, so only index 0
    // may be cast.
    offered.push_back(static_cast<IWorkItem*>(parameters.GetAt(0).object)->GetTotalPrice());
    for (int i = 1; i < parameters.GetCount(); ++i) offered.push_back(parameters.GetAt(i).text);
    // Returning true tells the check that the host has dealt with the row, so its rule is not
    // applied.
    return true;
  };
  EXPECT_EQ(Check(kLumpSumMeasures, Measures()).errors, 2);
  // One set of parameters arrives: the night work row is offered, the site set-up rows are not,
  // and their two errors remain.
  EXPECT_EQ(offered, (CTextArray{L"1000", kLumpSumMeasures, kNightWork, L"变电站工程"}));
}

TEST_F(TableCheckTest, ChecksTheTaxByRow) {
  const std::vector<tagLOGICERROR> rules = {
      {L"exist", L"缺少税金"}, kHasRate, {L"[remark]=9%", L"税率应为9%"}};
  Configure(kFeesAndTax, {{.key = kTax, .rules = rules}});
  EXPECT_EQ(Check(kFeesAndTax, FeesAndTax()), Outcome{});

  Rows rows = FeesAndTax();
  rows[6].remark = L"";
  // Here an empty rate breaks both rules and both are reported, unlike a measure, which stops at
  // its first failure. There are no item failures, and checkOk holds.
  EXPECT_EQ(Check(kFeesAndTax, rows), (Outcome{.tableOk = false, .errors = 2}));
  EXPECT_EQ(lines, (Lines{{kTax, L"税金未填费率", 6},
                          {kTax, L"税率应为9%", 6, L"remark", -1, L"remark"}}));
  // With the row gone, the existence rule alone speaks; the rate rules have nothing to read.
  EXPECT_EQ(Check(kFeesAndTax, Without(rows, 6)), (Outcome{.tableOk = false, .errors = 1}));
  EXPECT_EQ(lines, (Lines{{kTax, L"缺少税金"}}));

  Configure(kFeesAndTax, {{.key = L"销项税金", .rules = {kHasRate}}});
  // The key 销项税金 raises no error about the empty tax rate until edition 14 is set.
  EXPECT_EQ(Check(kFeesAndTax, rows).errors, 0);
  host.SetEdition(14);
  EXPECT_EQ(Check(kFeesAndTax, rows).errors, 1);
}

TEST_F(TableCheckTest, ChecksTheBidSummary) {
  Configure(kBidSummary, {{.key = L"销项税", .rules = {{L"[name]has税率：9%", L"税率有误"}}}});
  host.items.AddFeeItems(kBidSummary, {.priceLogic = true},
                         {{.key = L"各项费用汇总与投标报价校验"}});
  EXPECT_EQ(Check(kBidSummary, BidSummary(), kSummaryTable), Outcome{});

  Rows rows = BidSummary();
  // One row breaks two checks: 6% is not the rate in the rule, and the changed price no longer
  // fits the bid price in row 3.
  rows[2] = Fee(L"3", L"税金（税率：6%）", L"98517");
  Outcome failed{.tableOk = false, .checkOk = false, .errors = 1, .logicErrors = 1};
  EXPECT_EQ(Check(kBidSummary, rows, kSummaryTable), failed);
  EXPECT_EQ(
      lines,
      (Lines{{L"销项税", L"税率有误", 2, L"name", -1, L"name"},
             {L"各项费用汇总与投标报价校验", L"各项费用汇总与投标报价不一致", 3, L"totalprice"}}));

  // The edition alone changes nothing. Together with the evaluation phase it leaves the table ok,
  // while the counters stay as they were.
  host.SetEdition(25);
  EXPECT_EQ(Check(kBidSummary, rows, kSummaryTable), failed);
  host.SetPhase(ePrjPhaseType::Evaluation);
  failed.tableOk = true;
  EXPECT_EQ(Check(kBidSummary, rows, kSummaryTable), failed);
}

TEST_F(TableCheckTest, AdvisesOfMissingOtherItems) {
  constexpr wchar_t kKey[] = L"项目费用项缺漏";
  Configure(
      kOtherItems,
      {{.key = kKey, .rules = {{.kind = L"exist", .message = L"缺name", .secondField = L"name"}}}});
  const Rows rows = Named({L"暂列金额",
                           L"暂估价",
                           L"建筑物二次装修工程费用",
                           L"招标代理服务费",
                           L"材料、工程设备暂估单价",
                           L"专业工程暂估价",
                           L"施工总承包服务项目",
                           L"其他",
                           L"拆除工程项目清单",
                           L"招标人供应设备、材料卸车保管费",
                           L"设备保管费",
                           L"材料保管费",
                           L"建设场地征占用及清理费",
                           L"施工场地租用费",
                           L"迁移补偿费",
                           L"房屋拆迁补偿费",
                           L"余物清理费",
                           L"输电线路走廊赔偿费",
                           L"通信设施防输电线路干扰措施费",
                           L""});
  // The 19 named rows cover all but two of the 21 expected items, daywork and land occupation. The
  // row with an empty name covers none.
  EXPECT_EQ(Check(kOtherItems, rows), Outcome{.warnings = 2});
  EXPECT_EQ(lines, (Lines{{kKey, L"缺计日工", -1, L"name"}, {kKey, L"缺土地占用费", -1, L"name"}}));
  // An empty table lacks all 21, yet these are warnings, so no flag turns false.
  EXPECT_EQ(Check(kOtherItems, {}), Outcome{.warnings = 21});
}

TEST_F(TableCheckTest, AdvisesOfEmptyUnitsInRowOrder) {
  constexpr wchar_t kKey[] = L"计量单位为空检测";
  Configure(kOtherItems, {{.key = kKey, .rules = {{L"[unit]为空", L"name无单位"}}}});
  Rows rows = OtherItems();
  // A row numbered 一 gets no advice about its unit, and row 2 now has one. That leaves rows 1, 3,
  // 4 and 5.
  rows[0].order = L"一";
  rows[2].unit = L"项";
  EXPECT_EQ(Check(kOtherItems, rows), Outcome{.warnings = 4});
  EXPECT_EQ(lines, (Lines{{kKey, L"设计变更无单位", 1, L"unit"},
                          {kKey, L"专业工程暂估价无单位", 3, L"unit"},
                          {kKey, L"计日工无单位", 4, L"unit"},
                          {kKey, L"招标代理服务费无单位", 5, L"unit"}}));
}

TEST_F(TableCheckTest, PrefersTheItemsOfTheProjectsStyle) {
  Configure(kOtherItems, {{.key = kTax, .rules = {kExists}}});
  // The list named after the current style replaces the general one even though it is empty, so
  // the missing tax goes unnoticed. Style 19 has no list of its own and falls back to the general
  // one.
  Configure(kOtherItems + host.StyleText(), {});
  EXPECT_EQ(Check(kOtherItems, {}).errors, 0);
  host.SetStyle(19);
  EXPECT_EQ(Check(kOtherItems, {}).errors, 1);
}

TEST_F(TableCheckTest, ARunRemembersFailuresAndATableDoesNot) {
  Configure(kOtherItems, {{.key = kDaywork, .displayText = L"计日工费率", .rules = {kSafetyRate}}});
  table = &host.AddTable(kTender, kOtherItems, OtherItems(), kFeeTable);
  // One object serves three runs on purpose, since the test is about what it keeps between them.
  CRptLogicCheck check;
  const auto run = [&](IQuantityMgr* checked) {
    return check.CheckTable(host.project, checked, kOtherItems, ePrjPhaseType::Tender, tally,
                            kTender);
  };
  EXPECT_FALSE(run(table));
  EXPECT_EQ(table->GetItemList(ResultKind::Check).at(0)->displayText, L"计日工费率");
  // A missing table counts as passed and does not disturb the run.
  EXPECT_TRUE(run(nullptr));
  table->GetAt(4)->SetField(field::kRemark, L"2.93%");
  // The return value speaks for this table alone, and its earlier lines are gone. IsCheckOk and
  // the tally still hold the first failure.
  EXPECT_TRUE(run(table));
  ReadLines(ResultKind::Check);
  EXPECT_EQ(lines, Lines{});
  EXPECT_FALSE(check.IsCheckOk());
  EXPECT_EQ(tally.errors, 1);
}

TEST(FeeItemReportTest, RemembersLinesWithoutAResultEntry) {
  const tagLOGICITEMCFG item;
  // Without a result entry there is nowhere to put the line, but the report must still remember
  // its row for HasLineFor.
  FeeItemReport report(item, nullptr);
  report.Write({.row = 3});
  EXPECT_TRUE(report.HasLineFor(3));
  EXPECT_FALSE(report.HasLineFor(2));
}

}  // namespace
}  // namespace zentrix::test
