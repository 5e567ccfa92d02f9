/*
 * Feeds small fee tables through the fixture's Check and pins how far a stated total may drift
 * from the sum of its rows, which rows enter that sum, and which row the message points at. The
 * key of the configured item selects the sum check, while table name, edition, style and program
 * type change how it adds up. Check leaves its results in the fixture's lines and tally, so
 * expectations on them belong between one Check and the next. Several tests put a price exactly on
 * the tolerance and then one hundredth beyond it.
 */
#include <optional>

#include "checks/fees/fee_fixture.h"
#include "host/regional_rules.h"

namespace zentrix::test {
namespace {

using namespace table_name;

constexpr wchar_t kTotalKey[] = L"投标总价与分项不符";
constexpr wchar_t kBidKey[] = L"各项费用汇总与投标报价校验";
constexpr wchar_t kSubItemKey[] = L"子项费用汇总合计与各项费用校验";
constexpr wchar_t kFeeTotalKey[] = L"费用汇总与合计";
constexpr wchar_t kPrice[] = L"totalprice";
constexpr Outcome kLogicError{.checkOk = false, .logicErrors = 1};

// Rows by their order and their total price.
Rows Sums(std::initializer_list<std::pair<TextView, TextView>> prices) {
  Rows rows;
  for (const auto& [order, price] : prices) rows.push_back(Fee(order, L"费用", price));
  return rows;
}

// Runs in edition 15, where the total check takes its wording from an XML file per table. Both
// summaries get the same item, but the constructor writes the texts for the bid summary alone,
// which RecordsTheVerdictOnThePriceLimit relies on.
class TotalAgainstItemsTest : public FeeFixture {
 protected:
  TotalAgainstItemsTest() {
    host.SetEdition(15);
    for (const TextView name : {TextView(kBidSummary), TextView(kLimitSummary)}) {
      host.items.AddFeeItems(name, {.priceLogic = true}, {{.key = kTotalKey, .rules = {{}}}});
    }
    // The project style selects the class: style 19 reads the 线路类 labels, the fixture's default
    // style the 变电类 ones. The first label is the headline, the middle ones precede the amounts,
    // and the last gives way to the written-out sum when there is one.
    host.files.Write(L"工程阶段/工程项目投标报价逻辑检测错误配置.xml", R"(<配置>
      <类 名称="线路类"><行 名称="线路不符"/><行 名称="本体:"/><行 名称="结论"/></类>
      <类 名称="变电类"><行 名称="总价不符"/><行 名称="建筑:"/><行 名称="安装:"/><行 名称="其他:"/>
        <行 名称="报价:"/><行 名称="结论"/></类></配置>)");
  }

  // Rows 1 to 3 add up to 100 + 20.02 + 7 = 127.02. Row 1.1 is a part of row 1, so its 80 must not
  // be added again.
  static Rows Summary(TextView total) {
    return {Fee(L"1", L"建筑工程", L"100"), Fee(L"1.1", L"分部分项", L"80"),
            Fee(L"2", L"安装工程", L"20.02"), Fee(L"3", L"其他", L"7"),
            Fee(L"4", L"投标报价合计", total)};
  }

  CString UnitResult() { return unit.GetInfo(ePrjInfoEnumToText(ePrjInfoEnum::UnitSummaryResult)); }
};

TEST_F(TotalAgainstItemsTest, AcceptsExactlyOneYuan) {
  // 128.02 - 127.02 is exactly 1.00, which still passes. A pass leaves the unit's result empty.
  EXPECT_EQ(Check(kBidSummary, Summary(L"128.02")), Outcome{});
  EXPECT_EQ(lines, Lines{});
  EXPECT_EQ(UnitResult(), L"");
}

TEST_F(TotalAgainstItemsTest, SpellsOutTheSum) {
  // 128.03 is 1.01 off, just past the limit.
  EXPECT_EQ(Check(kBidSummary, Summary(L"128.03")), kLogicError);
  EXPECT_EQ(lines, (Lines{{kTotalKey, L"总价不符", 4, kPrice},
                          {kTotalKey, L"建筑:100", 0, kPrice},
                          {kTotalKey, L"安装:20.02", 2, kPrice},
                          {kTotalKey, L"其他:7", 3, kPrice},
                          {kTotalKey, L"报价:128.03", 4, kPrice},
                          {kTotalKey, L"100+20.02+7≠128.03", 4, kPrice}}));
  EXPECT_EQ(UnitResult(), eLogicCheckResultToText(eLogicCheckResult::Failed));
  // The verdict on the bid summary goes to the unit's info, so the tally keeps its pending status
  // even after a failure.
  EXPECT_EQ(tally.status, L"待检测");

  // With a single row no sum is written out: the conclusion label appears as configured, and the
  // lines point at row 0.
  EXPECT_EQ(Check(kBidSummary, {Fee(L"1", L"建筑工程", L"100")}), kLogicError);
  EXPECT_EQ(lines, (Lines{{kTotalKey, L"总价不符", 0, kPrice},
                          {kTotalKey, L"建筑:100", 0, kPrice},
                          {kTotalKey, L"结论", 0, kPrice}}));
}

TEST_F(TotalAgainstItemsTest, LineWorksHaveTwoItems) {
  host.SetStyle(19);
  // Here only 100 + 20.02 counts. The 7 of row 3 is left out, so 127.02, the sum of three items,
  // fails by 7.
  EXPECT_EQ(Check(kBidSummary, Summary(L"120.02")), Outcome{});
  EXPECT_EQ(Check(kBidSummary, Summary(L"127.02")), kLogicError);
  EXPECT_EQ(lines, (Lines{{kTotalKey, L"线路不符", 4, kPrice},
                          {kTotalKey, L"本体:100", 0, kPrice},
                          {kTotalKey, L"100+20.02≠127.02", 4, kPrice}}));
}

TEST_F(TotalAgainstItemsTest, RecordsTheVerdictOnThePriceLimit) {
  // An empty table passes, and unlike the bid summary its pass is recorded, both in the tally and
  // in the project's info.
  EXPECT_EQ(Check(kLimitSummary, {}), Outcome{});
  EXPECT_EQ(tally.status, L"通过");
  EXPECT_EQ(host.Info(ePrjInfoEnum::LimitLogicResult),
            eLogicCheckResultToText(eLogicCheckResult::Passed));

  // 200 is 72.98 away from 127.02. The error is counted and the verdict stored although there are
  // no texts to build lines from.
  EXPECT_EQ(Check(kLimitSummary, Summary(L"200")), kLogicError);
  EXPECT_EQ(lines, Lines{}) << "the price limit's own messages are missing";
  EXPECT_EQ(tally.status, L"不通过");
  EXPECT_EQ(host.Info(ePrjInfoEnum::LimitLogicResult),
            eLogicCheckResultToText(eLogicCheckResult::Failed));

  host.files.Write(L"工程阶段/工程项目最高投标限价逻辑检测错误配置.xml",
                   R"(<配置><类 名称="变电类"><行 名称="限价不符"/></类></配置>)");
  // The new file is picked up by the next check. It holds just the headline label, so just the
  // headline line comes out.
  Check(kLimitSummary, Summary(L"200"));
  EXPECT_EQ(lines, (Lines{{kTotalKey, L"限价不符", 4, kPrice}}));
}

class SumsTest : public FeeFixture {
 protected:
  // The row that the one line points at; nothing when the table passes.
  std::optional<int> FailingRow(TextView name, const Line& line, const Rows& rows) {
    host.items.AddFeeItems(name, {.priceLogic = true}, {{.key = line.key}});
    const Outcome outcome = Check(name, rows);
    EXPECT_EQ(outcome, lines.empty() ? Outcome{} : kLogicError);
    // A line may point at no row, which is -1, so a pass needs the separate value nullopt.
    if (lines.empty()) return std::nullopt;
    // The row is compared with itself here; the calling test has to check the returned value.
    EXPECT_EQ(lines, (Lines{{line.key, line.message, lines[0].row, kPrice}}));
    return lines[0].row;
  }

  std::optional<int> AgainstBid(TextView name, const Rows& rows) {
    return FailingRow(name, {kBidKey, L"各项费用汇总与投标报价不一致"}, rows);
  }

  std::optional<int> SubItems(const Rows& rows) {
    return FailingRow(kOtherItems, {kSubItemKey, L"各项费用汇总合计与其费用不一致"}, rows);
  }

  static constexpr std::optional<int> kPasses{};
};

TEST_F(SumsTest, ABidPriceMayBeFiveYuanOffItsNumberedRows) {
  const auto summary = [](TextView total) {
    // Rows 1 and 2 give 123.02, so 128.02 is exactly 5 off and 128.03 is too far. Neither the 60
    // of row 1.1 nor the 50 of row 4 is part of the sum.
    return Sums({{L"1", L"100"}, {L"1.1", L"60"}, {L"2", L"23.02"}, {L"4", L"50"}, {L"3", total}});
  };
  EXPECT_EQ(AgainstBid(kBidSummary, summary(L"128.02")), kPasses);
  EXPECT_EQ(AgainstBid(L"工程项目投标总价汇总表", summary(L"128.02")), kPasses);
  EXPECT_EQ(AgainstBid(kBidSummary, summary(L"128.03")), 4);
  EXPECT_EQ(AgainstBid(kBidSummary, {}), kPasses);
}

TEST_F(SumsTest, TheSeventhFeeIsDeductedOrLeftOut) {
  Rows rows = Sums({{L"1", L"600"},
                    {L"2", L""},
                    {L"3", L""},
                    {L"4", L""},
                    {L"5", L""},
                    {L"6", L"100"},
                    {L"7", L"50"},
                    {L"8", L"20"},
                    {L"", L"720"}});
  // 600 + 100 + 20 = 720 leaves the seventh fee out, and 720 - 50 = 670 deducts it. Both totals
  // are accepted, but 770, which adds it, is not.
  EXPECT_EQ(AgainstBid(kBidSummary, rows), kPasses);
  rows.back().total = L"670";
  EXPECT_EQ(AgainstBid(kBidSummary, rows), kPasses);
  rows.back().total = L"770";
  EXPECT_EQ(AgainstBid(kBidSummary, rows), 8);

  host.SetStyle(kNetworkStyle);
  // Row 7 is now compared with rows 1 to 6, which give 700. Its 50 fails at index 6, and the rows
  // after it no longer matter.
  EXPECT_EQ(AgainstBid(kBidSummary, rows), 6) << "in a network project it is the bid price";
  rows[6].total = L"700";
  EXPECT_EQ(AgainstBid(kBidSummary, rows), kPasses);
  // Without a row 7 there is no price to point at, so the failure carries row -1.
  EXPECT_EQ(AgainstBid(kBidSummary, Sums({{L"1", L"600"}})), -1);
}

TEST_F(SumsTest, APackageHasItsPriceInRowFive) {
  Rows rows = Sums({{L"1", L"600"}, {L"4", L"40"}, {L"5", L"645"}, {L"6", L"9"}});
  host.SetProgramType(eBaoPrjTypeEnum::QinghaiOverhaul);
  // 600 + 40 = 640, so 645 is exactly 5 off. The 9 of row 6 stays out: with it the sum would be
  // 649 and the 646 below would pass.
  EXPECT_EQ(AgainstBid(kBidSummary, rows), kPasses);
  rows[2].total = L"646";
  // The failure points at the last row, index 3, not at the price in index 2.
  EXPECT_EQ(AgainstBid(kBidSummary, rows), 3);
}

TEST_F(SumsTest, OtherTablesAddUpTheirLeaves) {
  Rows rows = Sums({{L"一", L"900"},
                    {L"1", L"100"},
                    {L"1.1", L"60"},
                    {L"1.2", L"40"},
                    {L"2", L"30"},
                    {L"9.9.9", L"130"}});
  // The leaves give 60 + 40 + 30 = 130. The last row is taken as the total whatever its number is.
  EXPECT_EQ(AgainstBid(kLimitSummary, rows), kPasses);
  // 230 is what comes out if row 1 is added on top of its own parts, so this failure shows that
  // parents are left out.
  rows.back().total = L"230";
  EXPECT_EQ(AgainstBid(kLimitSummary, rows), 5);
}

TEST_F(SumsTest, EachPricedSubItemMayBeHalfAYuanOff) {
  // 1.1, 1.2, 2 and 二 count.
  Rows rows = Sums({{L"一", L"130"},
                    {L"1", L"100"},
                    {L"1.1", L"60"},
                    {L"1.2", L"40"},
                    {L"1.3", L"0"},
                    {L"2", L"30"},
                    {L"", L"99"},
                    {L"二", L"10"},
                    {L"合计", L"142"}});
  // 60 + 40 + 30 + 10 = 140, and four counted rows allow 4 x 0.5 = 2, so 142 just passes. If row
  // 1.3 with its zero price counted too, the allowance would be 2.5 and 142.01 would pass as well.
  EXPECT_EQ(SubItems(rows), kPasses);
  rows.back().total = L"142.01";
  EXPECT_EQ(SubItems(rows), 8);
  EXPECT_EQ(SubItems(Sums({{L"合计", L"0.5"}})), kPasses);
  EXPECT_EQ(SubItems({}), kPasses);
}

TEST_F(SumsTest, AFeeTotalFailsEvenWhenTolerated) {
  host.items.AddFeeItems(
      kStatutoryFees, {},
      {{.key = kFeeTotalKey, .tolerated = true, .mismatchMessage = L"合计有误"}});
  // The item is marked tolerated, yet the failure counts as a logic error and not as a warning,
  // and it clears both the check and the compare flag.
  constexpr Outcome kFailed{.checkOk = false, .compareOk = false, .logicErrors = 1};
  // 100 + 27.02 = 127.02, so 128.02 is exactly 1 off. The spaces in "2 " and "合 计" do no harm, and
  // a blank price adds nothing.
  Rows rows = Sums(
      {{L"1", L"100"}, {L"1.1", L"60"}, {L"2 ", L"27.02"}, {L"3", L" "}, {L"合 计", L"128.02"}});
  EXPECT_EQ(Check(kStatutoryFees, rows), Outcome{});
  rows.back().total = L"128.03";
  EXPECT_EQ(Check(kStatutoryFees, rows), kFailed);
  EXPECT_EQ(lines, (Lines{{kFeeTotalKey, L"合计有误", 4, kPrice}}));
  // A lone row fails at itself, while the empty table further down passes.
  EXPECT_EQ(Check(kStatutoryFees, Sums({{L"1", L"100"}})), kFailed);
  EXPECT_EQ(lines, (Lines{{kFeeTotalKey, L"合计有误", 0, kPrice}}));
  EXPECT_EQ(Check(kStatutoryFees, {}), Outcome{});
}

}  // namespace
}  // namespace zentrix::test
