/*
 * Writes a section configuration and bidders' summary tables, runs BuildSubCostInfo for one bidder
 * at a time and compares the grid with lines of number, name, total and share. Configure and
 * AddBid prepare what Build then reads. The lines follow the order of the configured sections, not
 * that of the summary, and the project's style decides which 组 applies.
 */
#include <algorithm>
#include <random>

#include "builders/core/deviations.h"
#include "frame/numbers.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

// Only 安装工程 spells its flag in lower case, and it gets no share. 措施项目 occurs twice under 变电类, so a
// search by name alone would give 1 and 2.1 the same row.
constexpr char kSections[] = R"(<配置>
  <组 名称="线路类">
    <项 序号="一" 名称="措施项目" 计算权重="True"/>
    <项 序号="二" 名称="本体工程" 计算权重="True"/>
  </组>
  <组 名称="变电类">
    <项 序号="1" 名称="措施项目" 计算权重="True"/>
    <项 序号="2" 名称="安装工程" 计算权重="true"/>
    <项 序号="2.1" 名称="措施项目" 计算权重="True"/>
    <项 序号="3" 名称="投标工程总价" 计算权重="True"/>
  </组>
</配置>)";

// The sections of the summary, in its order, without their numbers.
constexpr char kSummarySections[] = R"(<配置><组 名称="变电类">
    <项 名称="分部分项工程费" 计算权重="True"/>
    <项 名称="措施项目费" 计算权重="True"/>
    <项 名称="其他项目费" 计算权重="True"/>
    <项 名称="规费及税金" 计算权重="True"/>
    <项 名称="投标工程总价" 计算权重="False"/>
  </组></配置>)";

class SubCostView : public ViewTest {
 protected:
  void Configure(std::string_view xml) {
    host.files.Write(Concat(folder::kPhase, L"/分部费用权重分析配置.xml"), xml);
  }

  void AddBid(TextView bidder, const std::vector<Row>& rows) {
    host.AddTable(host.AddUnit(bidder).GetId(), table_name::kBidSummary, rows, kSummaryTable);
  }

  // The bidder's name becomes part of the column keys, so it must be the name given to AddBid. A
  // bidder without a summary gives blank cells, not an error.
  Lines Build(const CString& bidder) {
    UseColumns({L"序号", L"名称", bidder + L".totalprice", bidder + L".fee_ratio"});
    service.BuildSubCostInfo(&host.project, &grid, table_name::kBidSummary, &columns);
    return Shown();
  }
};

// The search for 2.1 goes on after 安装工程 and finds the second 措施项目费: 50 / 300 = 16.67, where the
// first would give 33.33 again. Names need not be equal: 措施项目 finds 措施项目费.
TEST_F(SubCostView, FindsASubstationsSectionsFromTheirPositionOn) {
  Configure(kSections);
  AddBid(L"投标人1", {{.name = L"措施项目费", .total = L"100"},
                      {.name = L"安装工程", .total = L"200"},
                      {.name = L"措施项目费", .total = L"50"},
                      {.name = L"投标工程报价", .total = L"300"}});
  EXPECT_EQ(Build(L"投标人1"), (Lines{L"1|措施项目|100|33.33", L"2|安装工程|200|",
                                      L"2.1|措施项目|50|16.67", L"3|投标工程总价|300|100"}));
}

// 措施项目 is configured before 本体工程 but listed after it, so a search that only moved forward would
// miss 本体工程. The shares rest on 投标报价合计, 50 / 200 = 25, and not on the 1000 of 投标工程总价, which would
// give 5.
TEST_F(SubCostView, FindsALinesSectionsAnywhere) {
  Configure(kSections);
  host.SetStyle(19);
  AddBid(L"投标人1", {{.name = L"本体工程", .total = L"150"},
                      {.name = L"措施项目", .total = L"50"},
                      {.name = L"投标报价合计", .total = L"200"},
                      {.name = L"投标工程总价", .total = L"1000"}});
  EXPECT_EQ(Build(L"投标人1"), (Lines{L"一|措施项目|50|25", L"二|本体工程|150|75"}));
}

// A line's summary that calls its whole bid 投标工程总价 has nothing to weigh by, yet its whole bid
// is that row, not a line within it that speaks of the bid price.
TEST_F(SubCostView, ShowsALinesWholeBidWhereNothingWeighsByIt) {
  Configure(R"(<配置><组 名称="线路类">
    <项 序号="一" 名称="本体工程" 计算权重="True"/>
    <项 序号="" 名称="投标工程总价" 计算权重="False"/>
  </组></配置>)");
  host.SetStyle(19);
  // Taken for the bid price, the 30 of the reserve would give 本体工程 a share of 150 / 30 = 500
  // instead of a blank.
  AddBid(L"投标人1", {{.name = L"本体工程", .total = L"150"},
                      {.name = L"其中：计入投标报价的暂列金额", .total = L"30"},
                      {.name = L"投标工程总价", .total = L"200"}});
  EXPECT_EQ(Build(L"投标人1"), (Lines{L"一|本体工程|150|", L"|投标工程总价|200|"}));
}

// Each section's weight is the share of the very row whose total it shows, wherever the summary
// lists it and whatever other lines it has.
TEST_F(SubCostView, WeighsTheRowWhoseTotalIsShown) {
  // The False of 投标工程总价 blanks only its own share. Its row still supplies the 1000000 that the
  // other totals are divided by.
  Configure(R"(<配置><组 名称="变电类">
    <项 序号="1" 名称="分部分项工程费" 计算权重="True"/>
    <项 序号="2" 名称="措施项目费" 计算权重="True"/>
    <项 序号="3" 名称="其他项目费" 计算权重="True"/>
    <项 序号="4" 名称="规费及税金" 计算权重="True"/>
    <项 序号="" 名称="投标工程总价" 计算权重="False"/>
  </组></配置>)");
  const Row works = {.name = L"分部分项工程费", .total = L"600000"};
  const Row measures = {.name = L"措施项目费", .total = L"100000"};
  const Row others = {.name = L"其他项目费", .total = L"242000"};
  const Row fees = {.name = L"规费及税金", .total = L"58000"};
  const Row whole = {.name = L"投标工程总价", .total = L"1000000"};
  // Lines that speak of the bid price on the way to the whole bid.
  const Row reserve = {.name = L"其中：计入投标报价的暂列金额", .total = L"150000"};
  const Row safety = {.name = L"其中：投标报价中的安全文明施工费", .total = L"42571.8"};
  const Lines listed = {L"1|分部分项工程费|600000|60", L"2|措施项目费|100000|10",
                        L"3|其他项目费|242000|24.2", L"4|规费及税金|58000|5.8",
                        L"|投标工程总价|1000000|"};
  struct Case {
    const char* name;
    std::vector<Row> summary;
    Lines shown;
  };
  // A missing section keeps its line, with blank cells. Were the reserve of 150000 taken for the
  // whole bid, 分部分项工程费 would weigh 400 instead of 60. The whole stands first in one case and last
  // in others, so taking simply the first or the last row that speaks of the bid price would fail.
  const Case kCases[] = {
      {"with one more line",
       {works,
        measures,
        {.name = L"其中：安全文明施工费", .total = L"42571.8"},
        others,
        fees,
        whole},
       {L"1|分部分项工程费|600000|60", L"2|措施项目费|100000|10", L"3|其他项目费|242000|24.2",
        L"4|规费及税金|58000|5.8", L"|投标工程总价|1000000|"}},
      {"without a section",
       {works, others, fees, whole},
       {L"1|分部分项工程费|600000|60", L"2|措施项目费||", L"3|其他项目费|242000|24.2",
        L"4|规费及税金|58000|5.8", L"|投标工程总价|1000000|"}},
      {"in another order",
       {measures, works, fees, others, whole},
       {L"1|分部分项工程费|600000|60", L"2|措施项目费|100000|10", L"3|其他项目费|242000|24.2",
        L"4|规费及税金|58000|5.8", L"|投标工程总价|1000000|"}},
      {"with a reserve within the bid price",
       {works, measures, others, reserve, fees, whole},
       listed},
      {"with a fee within the bid price", {works, safety, measures, others, fees, whole}, listed},
      {"with both, the whole first",
       {whole, works, safety, measures, others, reserve, fees},
       listed},
      {"with the whole called the works price",
       {works, measures, others, reserve, fees, {.name = L"投标工程报价", .total = L"1000000"}},
       listed},
  };
  int bidders = 0;
  for (const Case& c : kCases) {
    const CString bidder = Concat(L"投标人", std::to_wstring(++bidders));
    AddBid(bidder, c.summary);
    EXPECT_EQ(Build(bidder), c.shown) << c.name;
  }
}

// Generated summaries that lack sections, carry further lines or list the sections in any order:
// each section shows its own row's total, and beside it that very total's share of the bid.
TEST_F(SubCostView, ShowsEachSectionsOwnTotalAndItsShare) {
  Configure(kSummarySections);
  const std::vector<Row> sections = {{.name = L"分部分项工程费", .total = L"600000"},
                                     {.name = L"措施项目费", .total = L"100000"},
                                     {.name = L"其他项目费", .total = L"242000"},
                                     {.name = L"规费及税金", .total = L"58000"}};
  const Row extra = {.name = L"其中：安全文明施工费", .total = L"42571.8"};
  const Row whole = {.name = L"投标工程总价", .total = L"1000000"};
  constexpr double kWhole = 1000000;
  constexpr int kSummaries = 200;
  std::mt19937 random(1);
  for (int n = 1; n <= kSummaries; ++n) {
    std::vector<Row> summary;
    // Each section is left out about one time in five, and the further line may enter up to four
    // times, once after each draw for a section.
    for (const Row& section : sections) {
      if (random() % 5 != 0) summary.push_back(section);
      if (random() % 4 == 0) summary.push_back(extra);
    }
    std::shuffle(summary.begin(), summary.end(), random);
    // Added after the shuffle, the whole bid stands last and is there even when no section was
    // drawn.
    summary.push_back(whole);
    const CString bidder = Concat(L"投标人", std::to_wstring(n));
    AddBid(bidder, summary);

    Lines expected;
    for (const Row& section : sections) {
      const bool listed =
          std::ranges::any_of(summary, [&](const Row& row) { return row.name == section.name; });
      // The expected share comes from ShareOf and DblToStr, so this test settles which row is
      // weighed. The literal shares above, such as 33.33, pin the arithmetic and the rounding.
      const CString share = CStringToolkit::DblToStr(ShareOf(ToNumber(section.total), kWhole));
      expected.emplace_back(Concat(L"|", section.name, L"|", listed ? section.total : L"", L"|",
                                   listed ? share : L""));
    }
    expected.emplace_back(L"|投标工程总价|1000000|");
    EXPECT_EQ(Build(bidder), expected) << n;
  }
}

// 投标人1 has only a bid price, which is no section and gets no line. 投标人2 has a section but no bid
// price, so its 5 has no share. 投标人3 has no summary at all, and its sections are still listed.
TEST_F(SubCostView, LeavesOutWhatABidDoesNotHave) {
  Configure(kSections);
  host.SetStyle(17);
  AddBid(L"投标人1", {{.name = L"投标报价", .total = L"80"}});
  AddBid(L"投标人2", {{.name = L"措施项目", .total = L"5"}});
  EXPECT_EQ(Build(L"投标人1"), (Lines{L"一|措施项目||", L"二|本体工程||"}));
  EXPECT_EQ(Build(L"投标人2"), (Lines{L"一|措施项目|5|", L"二|本体工程||"}));
  EXPECT_EQ(Build(L"投标人3"), (Lines{L"一|措施项目||", L"二|本体工程||"}));
}

// The first Build runs before a configuration is written, the second with 线路类 alone, which a
// project of the fixture's own style does not use.
TEST_F(SubCostView, StaysEmptyWithoutSectionsForTheProject) {
  EXPECT_EQ(Build(L"投标人1"), Lines{});
  Configure(R"(<配置><组 名称="线路类"><项 名称="本体工程"/></组></配置>)");
  EXPECT_EQ(Build(L"投标人1"), Lines{});
}

}  // namespace
}  // namespace zentrix::test
