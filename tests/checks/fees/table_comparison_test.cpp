/*
 * Compares a tender's table with a bidder's and checks the counters, the marks and the lines that
 * join the two. Rows are paired by item and part; a pair that agrees leaves a plain link, while
 * one that differs leaves a message with the row and column on each side. Compare takes the tender
 * first and the bid second, and the row numbers in a line follow that order, with -1 for a side
 * that has no row. Edition, phase, style and the table's kind decide which differences count.
 */
#include "checks/fees/sample_tables.h"

namespace zentrix::test {
namespace {

using namespace table_name;

constexpr wchar_t kRemark[] = L"remark";
// In a message "prefix" becomes the part, as in 建筑费率不一致.
const tagLOGICERROR kSameRate{L"[remark]=[remark]", L"prefix费率不一致"};
const tagLOGICERROR kSamePrice{L"[totalprice]=[totalprice]", L"prefix金额不一致"};

class TableComparisonTest : public FeeFixture {
 protected:
  // The items are registered for comparison, a set apart from the ones that the plain checks use.
  void Configure(TextView name, Items items) {
    host.items.AddFeeItems(name, {.compare = true}, std::move(items));
  }

  // Row 1 is the building's safety measure. The installation's, row 5, keeps 2.93%, so a test that
  // changes the first still expects Link(kSafety, 5, 5).
  static Rows MeasuresAt(TextView buildingSafetyRate) {
    Rows rows = Measures();
    rows[1].remark = buildingSafetyRate;
    return rows;
  }
};

TEST_F(TableComparisonTest, ComparesMeasures) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSameRate}},
                               {.key = kNightWork, .rules = {{L"exist"}, kSameRate}},
                               {.key = kSiteSetUp, .tolerated = true, .rules = {kSameRate}}});
  // 0.0293 and 2.93% are the same rate. Night work has two rules and so leaves two links for its
  // one row.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), MeasuresAt(L"0.0293")), Outcome{});
  EXPECT_EQ(lines, (Lines{Link(kSafety, 1, 1), Link(kSafety, 5, 5), Link(kNightWork, 3, 3),
                          Link(kNightWork, 3, 3), Link(kSiteSetUp, 2, 2), Link(kSiteSetUp, 6, 6)}));

  // Dropping row 3 moves the later bid rows up by one, so tender row 5 meets bid row 4 and tender
  // row 6 meets bid row 5.
  Rows bid = Without(Measures(), 3);
  bid[4].remark = L"2.5%";
  bid[2].remark = L"2%";
  // Two mismatches count, the installation's safety rate and the missing night work. Site set-up
  // also differs, but it is tolerated: it gets its line and no count.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), bid),
            (Outcome{.compareOk = false, .mismatch = 2}));
  EXPECT_EQ(lines, (Lines{Link(kSafety, 1, 1),
                          {kSafety, L"安装费率不一致", 5, kRemark, 4, kRemark},
                          Link(kNightWork, 3, -1),
                          {kNightWork, L"建筑费率不存在", 3, kRemark, -1, kRemark},
                          {kSiteSetUp, L"建筑费率不一致", 2, kRemark, 2, kRemark},
                          Link(kSiteSetUp, 6, 5)}));

  bid = Measures();
  bid[2].remark = L"2%";
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), bid), Outcome{}) << "tolerated";
}

TEST_F(TableComparisonTest, ARateChangedWithinASentenceOfRatesIsFound) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSameRate}}});
  // The first rate, 15%, is the same on both sides, so comparing it alone would miss the change
  // from 2.9% to 3.5%.
  const Rows tender = MeasuresAt(L"按2018版，15%+2.9%");
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, tender), Outcome{});
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, MeasuresAt(L"按2018版，15%+3.5%")),
            (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines,
            (Lines{{kSafety, L"建筑费率不一致", 1, kRemark, 1, kRemark}, Link(kSafety, 5, 5)}));
}

TEST_F(TableComparisonTest, TheSameRatesBesideADocumentsNumberOrAtFullWidthAgree) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSameRate}}});
  const Rows tender = MeasuresAt(L"按国网〔2018〕3号，15%+2.9%");
  // Just the rates 15% and 2.9% are compared. The digits of the document number are no rates, so a
  // bid that omits them agrees.
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, MeasuresAt(L"１５％＋２．９％")), Outcome{});
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, MeasuresAt(L"按国网〔2019〕5号，15%+3.5%")),
            (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines,
            (Lines{{kSafety, L"建筑费率不一致", 1, kRemark, 1, kRemark}, Link(kSafety, 5, 5)}));
}

TEST_F(TableComparisonTest, ComparesAPlainListOnceForThePartsThatTheProjectHolds) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSameRate}}});
  const Rows tender{Fee(L"1", kSafety, L"14650", L"2.93%"), Fee(L"2", kSiteSetUp, L"15000", L"3%")};
  Rows bid = tender;
  bid[0].remark = L"2.5%";
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, tender), Outcome{});
  // The single row serves both parts but is compared once, under the building, so a wrong rate
  // counts once.
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, bid), (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines, (Lines{{kSafety, L"建筑费率不一致", 0, kRemark, 0, kRemark}}));

  // The same rows and the same difference, now under the name of the one part that is there.
  SetBills({kInstallationBill});
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, tender), Outcome{});
  EXPECT_EQ(Compare(kLumpSumMeasures, tender, bid), (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines, (Lines{{kSafety, L"安装费率不一致", 0, kRemark, 0, kRemark}}));
}

TEST_F(TableComparisonTest, AMeasureWithoutARateIsTheBiddersOwn) {
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {kSameRate}}});
  // The tender asks for no rate here, so the bidder may fill in one. Edition 24 counts that as a
  // mismatch.
  EXPECT_EQ(Compare(kLumpSumMeasures, MeasuresAt(L""), Measures()), Outcome{});
  host.SetEdition(24);
  EXPECT_EQ(Compare(kLumpSumMeasures, MeasuresAt(L""), Measures()).mismatch, 1);
}

TEST_F(TableComparisonTest, ComparesFees) {
  Configure(kFeesAndTax, {{.key = kHousingFund, .rules = {{L"[remark]=[rate]", L"prefix不一致"}}}});
  Rows bid = FeesAndTax();
  // The rule reads remark from the tender and rate from the bid, so the bid needs that extra field
  // on both housing fund rows, 2 and 5.
  bid[2].fields = bid[5].fields = {{L"rate", L"12"}};
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), bid), Outcome{});

  bid[5].fields.clear();
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), bid), (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines, (Lines{Link(kHousingFund, 2, 2),
                          {kHousingFund, L"安装不一致", 5, L"rate", 5, kRemark}}));

  Rows tender = FeesAndTax();
  // An empty value in the tender asks nothing of the bidder, so the bid's missing rate no longer
  // matters outside edition 24.
  tender[5].remark = L"";
  EXPECT_EQ(Compare(kFeesAndTax, tender, bid), Outcome{});
  host.SetEdition(24);
  EXPECT_EQ(Compare(kFeesAndTax, tender, bid).mismatch, 1) << "here a fee must have a value";
}

TEST_F(TableComparisonTest, ASummaryOnlyLinksAPartThatTheUnitLacks) {
  Configure(kFeesAndTax, {{.key = kInsurance, .rules = {kSamePrice}}});
  // Rows 1 and 4 are the building's and the installation's insurance, and the unit now has no
  // installation.
  SetBills({kBuildingBill});
  Rows bid = FeesAndTax();
  bid[4].total = L"0";
  // In a summary the changed total in row 4 is linked without being compared. As a fee table the
  // same rows give a mismatch.
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), bid, kSummaryTable), Outcome{});
  EXPECT_EQ(lines, (Lines{Link(kInsurance, 1, 1), Link(kInsurance, 4, 4)}));
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), bid, kFeeTable).mismatch, 1);
}

TEST_F(TableComparisonTest, FindsLackingAndNewOtherItems) {
  constexpr wchar_t kAgency[] = L"招标代理服务费";
  Configure(kOtherItems, {{.key = kDaywork, .rules = {kSamePrice}},
                          {.key = kAgency, .rules = {kSamePrice}},
                          {.key = L"赶工费", .rules = {kSamePrice}}});
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), OtherItems()), Outcome{});

  Rows bid = Without(OtherItems(), 5);
  // Daywork makes room for an item that the tender does not have, and the agency fee, row 5, is
  // gone.
  bid[4] = Fee(L"3", L"赶工费", L"6000");
  // Daywork counts as lacking and the new item as added. The missing agency fee gets a link to -1
  // but neither a count nor a mark.
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid),
            (Outcome{.compareOk = false, .lack = 1, .added = 1}));
  EXPECT_EQ(lines, (Lines{{kDaywork, L"金额缺失", 4},
                          Link(kAgency, 5, -1),
                          {L"赶工费", L"金额新增", -1, L"", 4}}));
  EXPECT_EQ(MarkOf(kDaywork), L"缺");
  EXPECT_EQ(MarkOf(kAgency), L"");
  EXPECT_EQ(MarkOf(L"赶工费"), L"增");

  host.SetEdition(2);
  // Edition 2 has no separate counts for lacking and added items: both become mismatches.
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid), (Outcome{.compareOk = false, .mismatch = 2}));
}

TEST_F(TableComparisonTest, ComparesTheTaxRateOfTheSummary) {
  Configure(kBidSummary, {{.key = kTax, .rules = {{L"[name]=9%", L"税率应为9%"}}}});
  constexpr Outcome kFailed{.compareOk = false, .mismatch = 1};
  // The rule holds the bid's name to a fixed 9%, and agreement leaves no link, unlike rules that
  // compare two columns.
  EXPECT_EQ(Compare(kBidSummary, BidSummary(), BidSummary()), Outcome{});
  EXPECT_EQ(lines, Lines{});

  Rows bid = BidSummary();
  bid[2].name = L"税金（税率：6%）";
  EXPECT_EQ(Compare(kBidSummary, BidSummary(), bid), kFailed);
  EXPECT_EQ(lines, (Lines{{kTax, L"税率应为9%", 2, L"name", 2, L"name"}}));
  // A missing tax row is the same failure, but its line points at no row on either side.
  EXPECT_EQ(Compare(kBidSummary, BidSummary(), Without(bid, 2)), kFailed);
  EXPECT_EQ(lines, (Lines{{kTax, L"税率应为9%"}}));
}

TEST_F(TableComparisonTest, ASideRuleNamesTheFileAtFault) {
  host.SetEdition(24);
  // The side flag makes the rule judge each file against the standard, and the message starts with
  // the file that breaks it. Such failures go to the fourth counter.
  const tagLOGICERROR standard{.kind = L"[remark]=2.93%", .message = L"费率有误", .sideFlag = true};
  Configure(kLumpSumMeasures,
            {{.key = kSafety, .displayText = L"对比", .rules = {kSameRate}},
             {.key = kSafety, .displayText = L"标准", .tolerated = true, .rules = {standard}}});
  const Line differs{kSafety, L"建筑费率不一致", 1, kRemark, 1, kRemark};
  const Line tenderWrong{kSafety, L"招标文件费率有误", 1, kRemark, 1};
  const Line installation = Link(kSafety, 5, 5);

  // The tender keeps the standard and the bid does not, so the difference stands and the bid is
  // named as well.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), MeasuresAt(L"2%")),
            (Outcome{.compareOk = false, .mismatch = 1, .fourth = 1}));
  EXPECT_EQ(lines, (Lines{differs, installation, {kSafety, L"投标文件费率有误", 1, kRemark, 1}}));

  // Both files are wrong in the same way. The link stays, and one line names the tender; the bid
  // is not reported a second time.
  EXPECT_EQ(Compare(kLumpSumMeasures, MeasuresAt(L"2%"), MeasuresAt(L"2%")), Outcome{.fourth = 1});
  EXPECT_EQ(lines, (Lines{Link(kSafety, 1, 1), installation, tenderWrong}));

  // The bid is right and the tender wrong, so the difference is withdrawn: its line and its count
  // go, and the tender's fault alone remains.
  EXPECT_EQ(Compare(kLumpSumMeasures, MeasuresAt(L"2%"), Measures()), Outcome{.fourth = 1});
  EXPECT_EQ(lines, (Lines{installation, tenderWrong}));

  // An empty rate in the bid is reported as a difference, but the standard is not applied to it.
  Compare(kLumpSumMeasures, Measures(), MeasuresAt(L""));
  EXPECT_EQ(lines, (Lines{differs, installation}));
}

TEST_F(TableComparisonTest, SideRulesFindMissingRowsAndRates) {
  const std::vector<tagLOGICERROR> rules = {
      {.kind = L"exist", .message = L"缺少name", .sideFlag = true},
      {.kind = L"[remark]为空", .message = L"name无费率", .sideFlag = true}};
  Configure(kLumpSumMeasures, {{.key = kSafety, .tolerated = true, .rules = rules}});
  // The building's rate is empty and the installation's row is missing, one failure for each rule.
  // Neither message names the part, and the comparison itself stays ok.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), Without(MeasuresAt(L""), 5)),
            Outcome{.fourth = 2});
  EXPECT_EQ(lines, (Lines{{kSafety, L"缺少安全文明施工费", 5},
                          {kSafety, L"安全文明施工费无费率", 1, L"", 1}}));
}

TEST_F(TableComparisonTest, WithdrawingAnUncountedLineCancelsNoOtherDifference) {
  // 2.93% breaks [remark]>5% but meets [remark]>1%, and the item ends with nothing counted: the
  // second rule takes back what the first one wrote.
  Configure(kLumpSumMeasures, {{.key = kNightWork, .rules = {kSameRate}},
                               {.key = kSafety,
                                .rules = {{.kind = L"[remark]>5%", .sideFlag = true},
                                          {.kind = L"[remark]>1%", .sideFlag = true}}}});
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), Measures()), Outcome{});

  Rows bid = Measures();
  bid[3].remark = L"0.2%";
  // The night work mismatch was counted before that withdrawal and must survive it; lowering the
  // counter along with the line would hide it.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), bid),
            (Outcome{.compareOk = false, .mismatch = 1}));
}

TEST_F(TableComparisonTest, TheHostMayTakeOverARow) {
  Configure(kLumpSumMeasures, {{.key = kNightWork, .rules = {kSameRate}}});
  CTextArray offered;
  host.specialDealing->takesOver = [&](const CNamedValueList& parameters) {
    offered.push_back(static_cast<IWorkItem*>(parameters.GetAt(0).object)->GetTotalPrice());
    for (int i = 1; i < parameters.GetCount(); ++i) offered.push_back(parameters.GetAt(i).text);
    return true;
  };
  // The host is asked even though the bid has no such row, and its answer prevents both the
  // mismatch and the lines.
  EXPECT_EQ(Compare(kLumpSumMeasures, Measures(), Without(Measures(), 3)), Outcome{});
  EXPECT_EQ(lines, Lines{});
  // The object is the tender's row, with its price of 1000. Compared with the plain check, the
  // column is passed as well, before the style.
  EXPECT_EQ(offered, (CTextArray{L"1000", kLumpSumMeasures, kNightWork, kRemark, L"变电站工程"}));
}

TEST_F(TableComparisonTest, ChoosesItemsByPhaseStyleAndOrigin) {
  const auto mismatches = [&] {
    return Compare(kLumpSumMeasures, Measures(), MeasuresAt(L"2%")).mismatch;
  };
  tagLOGICERROR rule = kSameRate;
  rule.styleFilter = kSubstation;
  // Each later step removes one reason for 0 and brings in another, so their order matters.
  Configure(kLumpSumMeasures, {{.key = kSafety, .rules = {rule}, .runsInBidPhase = false}});
  // An empty list for tenders that were made from bids. Without edition 24 it is passed over, and
  // the ordinary list finds the mismatch.
  Configure(L"投标转招标措施项目清单一", {});
  host.project.GetPrjInfo().SetValue(info_key::kBidAsTender, L"1");
  EXPECT_EQ(mismatches(), 1);

  // The item is switched off for the bid phase.
  host.SetPhase(ePrjPhaseType::Bid);
  EXPECT_EQ(mismatches(), 0);
  host.SetPhase(ePrjPhaseType::Evaluation);
  // The phase allows the item again, but the rule is filtered to another style.
  host.SetStyle(15);
  EXPECT_EQ(mismatches(), 0);
  host.SetStyle(kSubstation);
  // Phase and style fit again; now the edition brings in the empty list for this origin, so there
  // is nothing to compare.
  host.SetEdition(24);
  EXPECT_EQ(mismatches(), 0);
}

TEST_F(TableComparisonTest, ComparesNothingWithAMissingTable) {
  // The sample's tax rate is 9%, so this rule would fail if either call compared anything.
  Configure(kBidSummary, {{.key = kTax, .rules = {{L"[name]=6%"}}}});
  table = &host.AddTable(bidder, kBidSummary, BidSummary());
  CRptLogicCheck check;
  tagCMPCOUNTS counts;
  // Each side is left out once. A null table must end the comparison without touching the counters
  // or the flags.
  check.CompareFeeTable(host.project, nullptr, table, bidder, counts);
  check.CompareFeeTable(host.project, table, nullptr, bidder, counts);
  EXPECT_EQ(OutcomeOf(check, counts), Outcome{});
}

}  // namespace
}  // namespace zentrix::test
