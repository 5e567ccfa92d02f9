/*
 * Runs BuildDivisionShareInfo over one tender and two bids and compares the grid with lines of
 * text. The constructor puts the tables and thresholds on the host, a test may then change the
 * settings, and Build comes last, because it makes the columns and fills the grid from what the
 * host holds by then.
 */
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kBill;

constexpr wchar_t kGridName[] = L"项目划分合价占比分析";
constexpr wchar_t kDifference[] = L"招标.fee_ratio-投标人1.fee_ratio";

Row Division(TextView code, TextView name, std::map<CString, CString> fields = {}) {
  Row row = Heading(code, name);
  row.fields = std::move(fields);
  return row;
}

class DivisionShareView : public ViewTest {
 protected:
  DivisionShareView() {
    host.SetInfo(ePrjInfoEnum::DivisionReference, baseline::kAverage);
    host.SetInfo(ePrjInfoEnum::DivisionDifferenceThreshold, L"2");
    host.SetInfo(ePrjInfoEnum::DivisionShareThreshold, L"2");
    host.AddTable(unit_key::kTender, kBill,
                  {Division(L"01", L"建筑", {{L"fee_ratio", L"1"}}),
                   Division(L"010101", L"土方", {{L"fee_ratio", L"2"}}),
                   {.code = L"010101001001"},
                   Division(L"010102", L"零星", {{L"fee_ratio", L"1.5"}}),
                   Division(L"010103", L"扣减", {{L"招标.fee_ratio", L"-2.5"}})});
    host.AddTable(host.AddUnit(L"投标人2").GetId(), kBill,
                  {Division(L"010109", L"围墙"), Division(L"010108", L"道路")});
    // 010109 has no total of its own. Its two bill rows give 10.5 + 20 = 30.5, while the same
    // division of 投标人2 has no bill rows and gives 0.
    host.AddTable(host.AddUnit(L"投标人1").GetId(), kBill,
                  {Division(L"01", L"建筑", {{kDifference, L"9"}}),
                   Division(L"010101", L"土方", {{kDifference, L"-3"}}),
                   Division(L"010102", L"零星"),
                   Division(L"010103", L"扣减", {{kDifference, L"2"}}),
                   Division(L"010109", L"围墙"),
                   Division(L"01010901", L"砖墙"),
                   {.code = L"010109001001", .total = L"10.5"},
                   {.code = L"010109001002", .total = L"20"}});
  }

  Lines Build(TextView gridName,
              const CTextArray& keys = {L"招标.code", L"招标.name", L"招标.fee_ratio", kDifference,
                                        L"投标人1.xmhfHj", L"投标人2.xmhfHj"}) {
    UseColumns(keys, gridName);
    service.BuildDivisionShareInfo(&host.project, &root, &grid, L"", kBill, true, &columns);
    return Shown();
  }
};

// With both thresholds at 2, 010101 stays at exactly 2, 010103 stays because -2.5 counts by its
// size, and 010102 goes at 1.5; 01 stays even with 1. A difference of 2 is not flagged but -3 is,
// and the 9 of 01 is not shown.
TEST_F(DivisionShareView, HidesSmallDivisionsFlagsLargeDifferencesAndListsNewOnesOnce) {
  // A bidder's new division writes every reference column that is not its own, 投标人1's
  // difference among them.
  EXPECT_EQ(Build(kGridName),
            (Lines{L"01|建筑|1|||", L"010101|土方|2|-3*||", L"010103|扣减|-2.5|2||",
                   L"|对比单项新增项目划分||||", L"010109|围墙|||30.5*|0*", L"010108|道路||||0*"}));
}

TEST_F(DivisionShareView, ShowsTheReferenceAloneInAnotherGrid) {
  EXPECT_EQ(Build(L"项目划分"),
            (Lines{L"01|建筑|1|||", L"010101|土方|2|||", L"010103|扣减|-2.5|||"}));
}

// A blank share threshold hides nothing, so 零星 appears. The named bidder's divisions fill the 招标
// column, and 道路, which only 投标人2 has, follows after a line that is blank here. A name that no
// bidder has leaves the grid empty.
TEST_F(DivisionShareView, TakesANamedBidderAsTheReference) {
  host.SetInfo(ePrjInfoEnum::DivisionShareThreshold, L"");
  host.SetInfo(ePrjInfoEnum::DivisionReference, L"投标人1");
  EXPECT_EQ(Build(kGridName, {L"招标.name"}),
            (Lines{L"建筑", L"土方", L"零星", L"扣减", L"围墙", L"砖墙", L"", L"道路"}));
  host.SetInfo(ePrjInfoEnum::DivisionReference, L"投标人9");
  EXPECT_EQ(Build(kGridName), Lines{});
}

}  // namespace
}  // namespace zentrix::test
