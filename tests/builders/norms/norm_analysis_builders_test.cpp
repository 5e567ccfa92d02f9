#include <array>
#include <functional>

#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kOtherItems;

constexpr wchar_t kAmount[] = L"投标人1.totalprice";
constexpr wchar_t kDifference[] = L"招标.totalprice-投标人1.totalprice";
constexpr wchar_t kPercentage[] = L"(招标.totalprice-投标人1.totalprice)/招标.totalprice";

// Two sections of statutory fees, numbered by their headings or closed by 小计, and the total.
struct FeeSection {
  const wchar_t* heading;  // Empty for none.
  int insurance;
  int fund;
};
std::vector<Row> StatutoryFees(const std::vector<FeeSection>& sections,
                               bool lacksBuildingInsurance) {
  std::vector<Row> rows;
  int total = 0;
  for (const auto& [heading, insurance, fund] : sections) {
    const bool isLacking = lacksBuildingInsurance && insurance == 100;
    if (*heading) rows.push_back(Fee(heading, heading[0] == L'一' ? L"建筑" : L"安装", L""));
    if (!isLacking) rows.push_back(Fee(L"1", L"社会保险费", std::to_wstring(insurance)));
    rows.push_back(Fee(L"2", L"住房公积金", std::to_wstring(fund)));
    const int subtotal = fund + (isLacking ? 0 : insurance);
    if (!*heading) rows.push_back(Fee(L"小计", L"小计", std::to_wstring(subtotal)));
    total += subtotal;
  }
  rows.push_back(Fee(L"合计", L"合计", std::to_wstring(total)));
  return rows;
}

class FeeAnalyses : public ViewTest {
 protected:
  FeeAnalyses() {
    host.items.AddFeeItems(kOtherItems, {.compare = true}, {{.key = L"暂列金额"}});
    host.AddTable(unit_key::kTender, kOtherItems, {}, kFeeTable);
    for (const auto key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                           ePrjInfoEnum::SamePriceBaseline}) {
      host.SetInfo(key, baseline::kPriceLimit);
    }
    host.SetInfo(ePrjInfoEnum::UnitPriceTolerance, L"10");
    host.SetInfo(ePrjInfoEnum::FeeRatioTolerance, L"1");
  }

  void AddTable(TextView unitKey, const std::vector<Row>& rows) {
    host.AddTable(unitKey, table, rows, kFeeTable);
  }
  void AddBid(TextView bidder, const std::vector<Row>& rows) {
    AddTable(host.AddUnit(bidder).GetId(), rows);
  }
  // Adds the bidder, or replaces its table.
  void SetBid(TextView bidder, const std::vector<Row>& rows) {
    const standin::Unit* unit = host.project.GetUnitMgr().FindUnitByName(bidder);
    AddTable(unit ? unit->GetId() : host.AddUnit(bidder).GetId(), rows);
  }

  void UseValueColumns(TextView gridName, CTextArray keys) {
    keys.insert(keys.begin(), {L"招标.order", L"招标.name", L"招标.totalprice"});
    UseColumns(keys, gridName);
    for (tagGRIDCOLUMN& column : columns.columns) {
      if (column.key == kAmount) column.header = L"金额";
    }
  }

  Lines Reasonableness(const CTextArray& keys, bool samePrice = false) {
    UseValueColumns(samePrice ? L"同价对比分析" : L"报价合理性分析", keys);
    service.BuildPriceReasonInfo(&host.project, &root, &grid, unit_key::kTender, table, true,
                                 &columns, samePrice);
    return Shown();
  }
  Lines SamePrice(const CTextArray& keys) { return Reasonableness(keys, true); }

  Lines Unbalanced(const CTextArray& keys) {
    UseValueColumns(L"不平衡报价分析", keys);
    service.BuildUnbalancedBidInfo(&host.project, &root, &grid, unit_key::kTender, table, true,
                                   &columns);
    return Shown();
  }

  // The fee table that the analyses are built for.
  void UseTable(TextView name) {
    table = CString(name);
    host.items.AddFeeItems(table, {.compare = true}, {{.key = L"合计"}});
  }

  CString table = kOtherItems;
};

TEST_F(FeeAnalyses, FlagDeviationsFromThePriceLimitOrColourThem) {
  AddTable(unit_key::kPriceLimit, {Fee(L"1", L"暂列金额", L"100000"), Fee(L"2", L"计日工", L"100"),
                                   Fee(L"3", L"服务费", L"0"), Fee(L"4", L"保管费", L"")});
  AddBid(L"投标人1",
         {Fee(L"1", L"暂列金额", L"70000"), Fee(L"2", L"计日工", L"110"),
          Fee(L"3", L"服务费", L"5"), Fee(L"4", L"保管费", L"0"), Fee(L"5", L"检测费", L"9")});
  const CTextArray keys = {kAmount, kDifference, kPercentage};
  EXPECT_EQ(Reasonableness(keys),
            (Lines{L"1|暂列金额|100000|70000|30000|30*", L"2|计日工|100|110|-10|-10",
                   L"3|服务费|0|5|-5|∞*", L"4|保管费||0|0|", L"|对比单项新增清单||||",
                   L"5|检测费||9*|*|*"}));

  host.SetEdition(14);
  const Lines coloured = {L"1|暂列金额|100000|70000|30000#BLUE*|30#BLUE↓*",
                          L"2|计日工|100|110|-10|-10#GREEN↑*",
                          L"3|服务费|0|5|-5|∞#RED↑*",
                          L"4|保管费||0|0|",
                          L"|对比单项新增清单||||",
                          L"5|检测费||9||"};
  EXPECT_EQ(Reasonableness(keys), coloured);
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  EXPECT_EQ(Unbalanced(keys), coloured);
}

TEST_F(FeeAnalyses, MatchByNameThenByOrderAndListTheRestUnderOneTitle) {
  AddTable(unit_key::kPriceLimit, {Fee(L"1", L"计日工", L"10"), Fee(L"合计", L"限价", L"10")});
  AddBid(L"投标人2", {Fee(L"7", L"保管费", L"3")});
  AddBid(L"投标人1", {Heading(L"", L"其他"), Fee(L"1", L"检测费", L"2"),
                      Fee(L"2", L"计 日工", L"8"), Fee(L"合计", L"", L"10")});
  host.AddUnit(L"投标人3");
  EXPECT_EQ(Unbalanced({kAmount, L"投标人2.totalprice"}),
            (Lines{L"2|计 日工|10|8|", L"合计||10|10|", L"|对比单项新增清单|||", L"1|检测费||2*|",
                   L"7|保管费|||3*"}));
  EXPECT_EQ(AnalysedRows(), std::vector{0});
}

TEST_F(FeeAnalyses, WeighSharesAgainstTheAverageOfThePositiveBids) {
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  host.SetInfo(ePrjInfoEnum::UnbalancedBaseline, baseline::kAverage);
  AddTable(unit_key::kTender,
           {Fee(L"1", L"计日工", L""), Fee(L"2", L"服务费", L""), Fee(L"合计", L"招标合计", L"")});
  AddBid(L"投标人1", {Fee(L"1", L"计日工", L"45"), Fee(L"合计", L"", L"100")});
  AddBid(L"投标人2", {Fee(L"1", L"计日工", L"155"), Fee(L"合计", L"", L"300")});
  AddBid(L"投标人3", {Fee(L"1", L"计日工", L"0"), Fee(L"2", L"服务费", L"-4")});
  const CTextArray keys = {L"招标.fee_ratio", L"投标人1.fee_ratio",
                           L"招标.fee_ratio-投标人1.fee_ratio",
                           L"(招标.fee_ratio-投标人1.fee_ratio)/招标.fee_ratio"};
  EXPECT_EQ(Unbalanced(keys), (Lines{L"1|计日工|100.000|50|45|5*|10", L"2|服务费|0.000|0|||",
                                     L"合计||200.000|100|100|0|0"}));
  EXPECT_EQ(Reasonableness(keys)[0], L"1|计日工|100.000|50|45|5|10") << "the other tolerance holds";
}

TEST_F(FeeAnalyses, FlagSamePricesInRowsThatHeadNoOthers) {
  AddTable(unit_key::kPriceLimit, {Fee(L"1", L"暂估价", L"100"), Fee(L"1.1", L"消防", L"100"),
                                   Fee(L"2", L"计日工", L"128.02"), Fee(L"3", L"服务费", L"0"),
                                   Fee(L"4", L"保管费", L"50")});
  AddBid(L"投标人1", {Fee(L"1", L"暂估价", L"100"), Fee(L"1.1", L"消防", L"100.005"),
                      Fee(L"2", L"计日工", L"128.01"), Fee(L"3", L"服务费", L"5"),
                      Fee(L"4", L"保管费", L"25")});
  EXPECT_EQ(SamePrice({kAmount}),
            (Lines{L"1|暂估价|100|100", L"1.1|消防|100*|100.005*", L"2|计日工|128.02|128.01",
                   L"3|服务费|0|5", L"4|保管费|50|25"}));

  host.SetInfo(ePrjInfoEnum::SamePriceTolerance, L" 50 ");
  EXPECT_EQ(SamePrice({kAmount, kPercentage}),
            (Lines{L"1|暂估价|100|100|0", L"1.1|消防|100*|100.005*|-0.01",
                   L"2|计日工|128.02*|128.01*|0.01", L"3|服务费|0|5|∞", L"4|保管费|50*|25*|50"}));
}

TEST_F(FeeAnalyses, TakeTheSamePriceBaselineFromItsOwnSettingAlone) {
  AddTable(unit_key::kTender, {Fee(L"1", L"计日工", L"")});
  AddBid(L"投标人1", {Fee(L"1", L"计日工", L"10")});
  AddBid(L"投标人2", {Fee(L"1", L"计日工", L"30")});
  for (const auto reasonBaseline : {baseline::kAverage, baseline::kPriceLimit, L"投标人1"}) {
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, reasonBaseline);
    for (const auto& [choice, expected] : {std::pair{L"投标人2", Lines{L"1|计日工|30|10"}},
                                           {L"平均价", Lines{L"1|计日工|20.000|10"}},
                                           {L"投标人9", Lines{}}}) {
      host.SetInfo(ePrjInfoEnum::SamePriceBaseline, choice);
      EXPECT_EQ(SamePrice({kAmount}), expected) << reasonBaseline << " and " << choice;
    }
  }
}

// Each section names its fees again and ends in its own 小计. A bidder's fee of a recurring name
// belongs on the row of the same section, and the average of that row is taken over those alone.
TEST_F(FeeAnalyses, PairRecurringNamesSectionBySection) {
  const auto section = [](int insurance, int fund) {
    return std::vector{Fee(L"1", L"社会保险费", std::to_wstring(insurance)),
                       Fee(L"2", L"住房公积金", std::to_wstring(fund)),
                       Fee(L"小计", L"小计", std::to_wstring(insurance + fund))};
  };
  const auto fees = [&](int percent) {
    const auto scaled = [percent](int value) { return value * percent / 100; };
    std::vector rows = section(scaled(100), scaled(50));
    const std::vector installation = section(scaled(40), scaled(20));
    rows.insert(rows.end(), installation.begin(), installation.end());
    rows.push_back(Fee(L"合计", L"合计", std::to_wstring(scaled(210))));
    return rows;
  };
  AddTable(unit_key::kPriceLimit, fees(100));
  AddTable(unit_key::kTender, fees(0));
  AddBid(L"投标人1", fees(80));
  AddBid(L"投标人2", fees(120));
  const CTextArray prices = {kAmount, kPercentage, L"投标人2.totalprice"};
  const Lines againstTheLimit = {L"1|社会保险费|100|80|20*|120", L"2|住房公积金|50|40|20*|60",
                                 L"小计|小计|150|120|20*|180",   L"1|社会保险费|40|32|20*|48",
                                 L"2|住房公积金|20|16|20*|24",   L"小计|小计|60|48|20*|72",
                                 L"合计|合计|210|168|20*|252"};
  EXPECT_EQ(Reasonableness(prices), againstTheLimit);

  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  EXPECT_EQ(Reasonableness(prices),
            (Lines{L"1|社会保险费|100.000|80|20*|120", L"2|住房公积金|50.000|40|20*|60",
                   L"小计|小计|150.000|120|20*|180", L"1|社会保险费|40.000|32|20*|48",
                   L"2|住房公积金|20.000|16|20*|24", L"小计|小计|60.000|48|20*|72",
                   L"合计|合计|210.000|168|20*|252"}));

  host.SetInfo(ePrjInfoEnum::UnbalancedBaseline, baseline::kAverage);
  EXPECT_EQ(
      Unbalanced({L"招标.fee_ratio", L"投标人1.fee_ratio", L"招标.fee_ratio-投标人1.fee_ratio"}),
      (Lines{L"1|社会保险费|100.000|47.62|47.62|0", L"2|住房公积金|50.000|23.81|23.81|0",
             L"小计|小计|150.000|71.43|71.43|0", L"1|社会保险费|40.000|19.05|19.05|0",
             L"2|住房公积金|20.000|9.52|9.52|0", L"小计|小计|60.000|28.57|28.57|0",
             L"合计|合计|210.000|100|100|0"}));
}

// A 小计 that its section names finds its row by that name; a plain 小计 after it finds the next
// row of that order, not the one already taken.
TEST_F(FeeAnalyses, PairEachRowWithOneLineAtMost) {
  const std::vector fees = {Fee(L"1", L"计日工", L"10"), Fee(L"小计", L"建筑小计", L"10"),
                            Fee(L"2", L"服务费", L"5"), Fee(L"小计", L"小计", L"5")};
  AddTable(unit_key::kPriceLimit, fees);
  AddBid(L"投标人1", fees);
  EXPECT_EQ(Reasonableness({kAmount}),
            (Lines{L"1|计日工|10|10", L"小计|建筑小计|10|10", L"2|服务费|5|5", L"小计|小计|5|5"}));
}

// The case of a bid that lacks the building works' 社会保险费: each of its other lines belongs on
// the row of its own section, and each row's average is taken over that section's lines alone.
// Sections are told by their 小计 or by their headings, in the bid's order or in another.
TEST_F(FeeAnalyses, PairALineWithinItsOwnSectionWhenTheBidLacksARepeat) {
  const std::vector<FeeSection> closedBySubtotals = {{L"", 100, 50}, {L"", 40, 20}};
  const std::vector<FeeSection> headed = {{L"一", 100, 50}, {L"二", 40, 20}};
  const std::vector<FeeSection> headedInstallationFirst = {{L"二", 40, 20}, {L"一", 100, 50}};
  const struct {
    const char* name;
    std::vector<Row> limit;
    std::vector<Row> bid;
    Lines againstTheLimit;
    Lines againstTheAverage;
  } kCases[] = {
      {"closed by 小计",
       StatutoryFees(closedBySubtotals, false),
       StatutoryFees(closedBySubtotals, true),
       {L"1|社会保险费|100|", L"2|住房公积金|50|50", L"小计|小计|150|50", L"1|社会保险费|40|40",
        L"2|住房公积金|20|20", L"小计|小计|60|60", L"合计|合计|210|110"},
       {L"1|社会保险费|100.000|", L"2|住房公积金|50.000|50", L"小计|小计|100.000|50",
        L"1|社会保险费|40.000|40", L"2|住房公积金|20.000|20", L"小计|小计|60.000|60",
        L"合计|合计|160.000|110"}},
      {"under headings",
       StatutoryFees(headed, false),
       StatutoryFees(headed, true),
       {L"一|建筑||", L"1|社会保险费|100|", L"2|住房公积金|50|50", L"二|安装||",
        L"1|社会保险费|40|40", L"2|住房公积金|20|20", L"合计|合计|210|110"},
       {L"一|建筑|0.000|", L"1|社会保险费|100.000|", L"2|住房公积金|50.000|50", L"二|安装|0.000|",
        L"1|社会保险费|40.000|40", L"2|住房公积金|20.000|20", L"合计|合计|160.000|110"}},
      {"under headings in another order",
       StatutoryFees(headed, false),
       StatutoryFees(headedInstallationFirst, true),
       {L"一|建筑||", L"1|社会保险费|100|", L"2|住房公积金|50|50", L"二|安装||",
        L"1|社会保险费|40|40", L"2|住房公积金|20|20", L"合计|合计|210|110"},
       {L"一|建筑|0.000|", L"1|社会保险费|100.000|", L"2|住房公积金|50.000|50", L"二|安装|0.000|",
        L"1|社会保险费|40.000|40", L"2|住房公积金|20.000|20", L"合计|合计|160.000|110"}},
  };
  for (const auto& test : kCases) {
    AddTable(unit_key::kPriceLimit, test.limit);
    AddTable(unit_key::kTender, test.limit);
    SetBid(L"投标人1", test.bid);
    SetBid(L"投标人2", test.limit);
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kPriceLimit);
    EXPECT_EQ(Reasonableness({kAmount}), test.againstTheLimit) << test.name;
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    EXPECT_EQ(Reasonableness({kAmount}), test.againstTheAverage) << test.name;
  }
}

// A table without headings or 小计 is one list of fees, whichever side lacks them.
TEST_F(FeeAnalyses, PairInOrderOverTheWholeTableWhereEitherSideHasNoSections) {
  const auto measures = [](int percent, bool headed) {
    const auto fee = [percent](TextView order, TextView name, int amount) {
      return Fee(order, name, std::to_wstring(amount * percent / 100));
    };
    std::vector<Row> rows;
    if (headed) rows.push_back(fee(L"一", L"建筑措施项目", 470));
    rows.insert(rows.end(), {fee(L"1", L"安全文明施工费", 290), fee(L"2", L"临时设施费", 180)});
    if (headed) rows.push_back(fee(L"二", L"安装措施项目", 510));
    rows.insert(rows.end(), {fee(L"1", L"安全文明施工费", 290), fee(L"2", L"临时设施费", 220),
                             fee(L"合计", L"合计", 980)});
    return rows;
  };
  AddTable(unit_key::kPriceLimit, measures(100, true));
  SetBid(L"投标人1", measures(90, false));
  EXPECT_EQ(Reasonableness({kAmount}),
            (Lines{L"一|建筑措施项目|470|", L"1|安全文明施工费|290|261", L"2|临时设施费|180|162",
                   L"二|安装措施项目|510|", L"1|安全文明施工费|290|261", L"2|临时设施费|220|198",
                   L"合计|合计|980|882"}));

  AddTable(unit_key::kPriceLimit, measures(100, false));
  SetBid(L"投标人1", measures(90, true));
  EXPECT_EQ(Reasonableness({kAmount}),
            (Lines{L"1|安全文明施工费|290|261", L"2|临时设施费|180|162",
                   L"1|安全文明施工费|290|261", L"2|临时设施费|220|198", L"合计|合计|980|882",
                   L"|对比单项新增清单||", L"一|建筑措施项目||423*", L"二|安装措施项目||459*"}));
}

// A heading that names the one fee under it: the bidder's fee is shown on the fee's row, and the
// heading's row takes the average of the bidders' headings. A bid may hold its heading as a bill
// item numbered as a section, which shows its own value on the heading's row.
TEST_F(FeeAnalyses, PairBillLinesWithBillRowsAndHeadingsWithHeadings) {
  const auto fees = [](const wchar_t* heading, const wchar_t* fee, ItemType headingType) {
    Row headingRow = Fee(L"一", L"安全文明施工费", heading);
    headingRow.type = headingType;
    return std::vector{headingRow, Fee(L"1", L"安全文明施工费", fee), Fee(L"合计", L"合计", fee)};
  };
  struct Case {
    ItemType bidHeading;
    Lines againstTheLimit;
    Lines againstTheAverage;
  };
  const Case kCases[] = {
      {ItemType::Heading,
       {L"一|安全文明施工费|300||", L"1|安全文明施工费|300|240|20*", L"合计|合计|300|240|20*"},
       {L"一|安全文明施工费|250.000||", L"1|安全文明施工费|240.000|240|0",
        L"合计|合计|240.000|240|0"}},
      {ItemType::Bill,
       {L"一|安全文明施工费|300|250|16.67*", L"1|安全文明施工费|300|240|20*",
        L"合计|合计|300|240|20*"},
       {L"一|安全文明施工费|250.000|250|0", L"1|安全文明施工费|240.000|240|0",
        L"合计|合计|240.000|240|0"}},
  };
  for (const Case& c : kCases) {
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kPriceLimit);
    AddTable(unit_key::kPriceLimit, fees(L"300", L"300", ItemType::Heading));
    AddTable(unit_key::kTender, fees(L"", L"", ItemType::Heading));
    AddBid(L"投标人1", fees(L"250", L"240", c.bidHeading));
    EXPECT_EQ(Reasonableness({kAmount, kPercentage}), c.againstTheLimit);

    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    EXPECT_EQ(Reasonableness({kAmount, kPercentage}), c.againstTheAverage);
  }
}

// Where the import makes a bill item of every row, a heading is told by its numeral: a bid that
// lists the fee without its heading still shows it on the fee's row.
TEST_F(FeeAnalyses, PairAFeeWithItsRowWhereTheBidLacksAHeadingOfItsName) {
  const auto fees = [](const wchar_t* total, bool headed) {
    std::vector<Row> rows{Fee(L"1", L"安全文明施工费", total), Fee(L"合计", L"合计", total)};
    if (headed) rows.insert(rows.begin(), Fee(L"一", L"安全文明施工费", total));
    return rows;
  };
  AddTable(unit_key::kPriceLimit, fees(L"300", true));
  AddTable(unit_key::kTender, fees(L"", true));
  AddBid(L"投标人1", fees(L"240", false));
  EXPECT_EQ(Reasonableness({kAmount, kPercentage}),
            (Lines{L"一|安全文明施工费|300||", L"1|安全文明施工费|300|240|20*",
                   L"合计|合计|300|240|20*"}));
}

// Fees numbered as sections in the baseline and as plain fees in the bid are still each other's;
// each row shows the order that the bid gives it.
TEST_F(FeeAnalyses, PairFeesNumberedAsSectionsWithFeesNumberedPlainly) {
  const auto fees = [](const std::array<const wchar_t*, 2>& orders, const wchar_t* total) {
    return std::vector{Fee(orders[0], L"暂列金额", total), Fee(orders[1], L"计日工", total),
                       Fee(L"合计", L"合计", total)};
  };
  AddTable(unit_key::kPriceLimit, fees({L"一", L"二"}, L"100"));
  AddTable(unit_key::kTender, fees({L"一", L"二"}, L""));
  AddBid(L"投标人1", fees({L"1", L"2"}, L"90"));
  EXPECT_EQ(Reasonableness({kAmount, kPercentage}),
            (Lines{L"1|暂列金额|100|90|10", L"2|计日工|100|90|10", L"合计|合计|100|90|10"}));
}

// The statutory fees as estimating software writes them: two headed sections that name the same
// fees, and the tax, a heading with an amount of its own. Amounts in tenths of the limit's; none
// for the tender.
std::vector<Row> StatutoryFeesAt(int tenths) {
  const auto fee = [tenths](TextView order, TextView name, int amount) {
    return Fee(order, name, tenths == 0 ? CString() : std::to_wstring(amount * tenths / 10));
  };
  return {fee(L"一", L"建筑规费项目", 400), fee(L"1", L"社会保险费", 300),
          fee(L"2", L"住房公积金", 100),    fee(L"二", L"安装规费项目", 200),
          fee(L"1", L"社会保险费", 150),    fee(L"2", L"住房公积金", 50),
          fee(L"三", L"税金", 60),          fee(L"合计", L"合计", 660)};
}

// A bid that leaves out a heading, numbers it otherwise, or numbers the tax as a line, still
// shows each fee on its own row, and each row is averaged over every bidder that priced it.
TEST_F(FeeAnalyses, KeepEachFeeOnItsRowHoweverTheBidWritesItsHeadings) {
  UseTable(table_name::kFeesAndTax);
  const auto renumbered = [](int row, const wchar_t* order) {
    return [=](std::vector<Row>& rows) { rows[row].order = order; };
  };
  const Lines everyFeeOnItsRow = {L"一|建筑规费项目|400.000|360|440",
                                  L"1|社会保险费|300.000|270|330",
                                  L"2|住房公积金|100.000|90|110",
                                  L"二|安装规费项目|200.000|180|220",
                                  L"1|社会保险费|150.000|135|165",
                                  L"2|住房公积金|50.000|45|55",
                                  L"三|税金|60.000|54|66",
                                  L"合计|合计|660.000|594|726"};
  Lines withoutTheHeading = everyFeeOnItsRow;
  withoutTheHeading[3] = L"二|安装规费项目|220.000||220";
  const struct {
    const char* name;
    std::function<void(std::vector<Row>&)> edit;
    Lines expected;
  } kCases[] = {
      {"a heading left out", [](std::vector<Row>& rows) { rows.erase(rows.begin() + 3); },
       withoutTheHeading},
      {"numbered 二、", renumbered(3, L"二、"), everyFeeOnItsRow},
      {"numbered 二.", renumbered(3, L"二."), everyFeeOnItsRow},
      {"numbered 二．", renumbered(3, L"二．"), everyFeeOnItsRow},
      {"the tax numbered 3", renumbered(6, L"3"), everyFeeOnItsRow},
  };
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  AddTable(unit_key::kPriceLimit, StatutoryFeesAt(10));
  AddTable(unit_key::kTender, StatutoryFeesAt(0));
  for (const auto& test : kCases) {
    std::vector<Row> bid = StatutoryFeesAt(9);
    test.edit(bid);
    SetBid(L"投标人1", bid);
    SetBid(L"投标人2", StatutoryFeesAt(11));
    EXPECT_EQ(Reasonableness({kAmount, L"投标人2.totalprice"}), test.expected) << test.name;
  }
}

// Headings that bear the names of their fees: each line takes the row of its own kind, heading or
// fee, before any line takes one of the other.
TEST_F(FeeAnalyses, PairEveryLineWithARowOfItsOwnKindFirst) {
  UseTable(table_name::kLumpSumMeasures);
  const auto fees = [](std::array<const wchar_t*, 2> headings, std::array<int, 5> amounts) {
    const auto amount = [](int value) { return value ? std::to_wstring(value) : CString(); };
    return std::vector{Fee(headings[0], L"安全文明施工费", amount(amounts[0])),
                       Fee(L"1", L"安全文明施工费", amount(amounts[1])),
                       Fee(headings[1], L"临时设施费", amount(amounts[2])),
                       Fee(L"1", L"临时设施费", amount(amounts[3])),
                       Fee(L"合计", L"合计", amount(amounts[4]))};
  };
  AddTable(unit_key::kPriceLimit, fees({L"一", L"二"}, {300, 300, 100, 100, 400}));
  AddTable(unit_key::kTender, fees({L"一", L"二"}, {}));
  AddBid(L"投标人1", fees({L"一、", L"二、"}, {270, 260, 90, 80, 350}));
  EXPECT_EQ(Reasonableness({kAmount, kPercentage}),
            (Lines{L"一、|安全文明施工费|300|270|10", L"1|安全文明施工费|300|260|13.33*",
                   L"二、|临时设施费|100|90|10", L"1|临时设施费|100|80|20*",
                   L"合计|合计|400|350|12.5*"}));
}

// A copy of the measures whose first heading bears the name of its first fee: the fee stands on
// its row and is averaged with the other bidders' fees; the heading is the bid's own.
TEST_F(FeeAnalyses, KeepAFeeOnItsRowWhereTheBidNamesAHeadingAfterIt) {
  UseTable(table_name::kLumpSumMeasures);
  const auto measures = [](int tenths, const wchar_t* firstHeading) {
    const auto fee = [tenths](TextView order, TextView name, int amount) {
      return Fee(order, name, tenths == 0 ? CString() : std::to_wstring(amount * tenths / 10));
    };
    return std::vector{fee(L"一", firstHeading, 500),     fee(L"1", L"安全文明施工费", 300),
                       fee(L"2", L"临时设施费", 200),     fee(L"二", L"安装措施项目", 150),
                       fee(L"1", L"安全文明施工费", 100), fee(L"2", L"临时设施费", 50),
                       fee(L"合计", L"合计", 650)};
  };
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  AddTable(unit_key::kPriceLimit, measures(10, L"建筑措施项目"));
  AddTable(unit_key::kTender, measures(0, L"建筑措施项目"));
  AddBid(L"投标人1", measures(10, L"安全文明施工费"));
  AddBid(L"投标人2", measures(11, L"建筑措施项目"));
  EXPECT_EQ(
      Reasonableness({kAmount, L"投标人2.totalprice"}),
      (Lines{L"一|建筑措施项目|550.000||550", L"1|安全文明施工费|315.000|300|330",
             L"2|临时设施费|210.000|200|220", L"二|安装措施项目|157.500|150|165",
             L"1|安全文明施工费|105.000|100|110", L"2|临时设施费|52.500|50|55",
             L"合计|合计|682.500|650|715", L"|对比单项新增清单|||", L"一|安全文明施工费||500*|"}));
}

// A name spelt with a blank, another blank or other brackets, as the comparison reads alike, pairs
// in every analysis, and its bidder counts in its row's average.
TEST_F(FeeAnalyses, PairANameSpeltAsTheComparisonReadsIt) {
  UseTable(table_name::kFeesAndTax);
  const auto fees = [](int tenths, std::array<const wchar_t*, 3> names) {
    const auto fee = [tenths](TextView order, TextView name, int amount) {
      return Fee(order, name, tenths == 0 ? CString() : std::to_wstring(amount * tenths / 10));
    };
    return std::vector{fee(L"1", names[0], 300), fee(L"2", names[1], 100), fee(L"3", names[2], 20),
                       fee(L"合计", L"合计", 420)};
  };
  const std::array<const wchar_t*, 3> names = {L"社会保险费", L"住房公积金",
                                               L"工程排污费（含噪声）"};
  for (const auto key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                         ePrjInfoEnum::SamePriceBaseline}) {
    host.SetInfo(key, baseline::kAverage);
  }
  AddTable(unit_key::kPriceLimit, fees(10, names));
  AddTable(unit_key::kTender, fees(0, names));
  AddBid(L"投标人1", fees(9, {L"社会　保险费", L"住房\t公积金", L"工程排污费(含噪声)"}));
  AddBid(L"投标人2", fees(11, names));
  const Lines expected = {L"1|社会保险费|300.000|270|330", L"2|住房公积金|100.000|90|110",
                          L"3|工程排污费（含噪声）|20.000|18|22", L"合计|合计|420.000|378|462"};
  const CTextArray keys = {kAmount, L"投标人2.totalprice"};
  EXPECT_EQ(Reasonableness(keys), expected);
  EXPECT_EQ(SamePrice(keys), expected);
  EXPECT_EQ(Unbalanced(keys), expected);
}

// Statutory fees of the building and the installation part, and of a section that is no part's,
// priced at `tenths` of the limit's amounts, or not at all for 0.
using FeeNames = std::array<const wchar_t*, 5>;
constexpr FeeNames kPartedFeeNames = {L"社会保险费", L"住房公积金", L"社会保险费", L"住房公积金",
                                      L"工程排污费"};
std::vector<Row> PartedFees(int tenths, const FeeNames& names) {
  const auto fee = [tenths](TextView order, TextView name, int amount) {
    return Fee(order, name, tenths == 0 ? CString() : std::to_wstring(amount * tenths / 10));
  };
  return {fee(L"一", L"建筑规费项目", 400), fee(L"1", names[0], 300), fee(L"2", names[1], 100),
          fee(L"二", L"安装规费项目", 60),  fee(L"1", names[2], 40),  fee(L"2", names[3], 20),
          fee(L"三", L"其他规费项目", 10),  fee(L"1", names[4], 10),  fee(L"合计", L"合计", 470)};
}

// Within a part of the works the comparison reads a fee by its name before a bracket, and without
// the part's word in front, so a bid that writes 社会保险费（含生育） or 安装住房公积金 there has
// priced the tender's fee. Its value stands on that row in every analysis and counts in its
// average. In a section headed as no part, such as a table of other items holds, a name is read
// whole.
TEST_F(FeeAnalyses, PairAFeeThatTheComparisonReadsByItsNameWithinItsPart) {
  UseTable(table_name::kFeesAndTax);
  for (const auto key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                         ePrjInfoEnum::SamePriceBaseline}) {
    host.SetInfo(key, baseline::kAverage);
  }
  AddTable(unit_key::kPriceLimit, PartedFees(10, kPartedFeeNames));
  AddTable(unit_key::kTender, PartedFees(0, kPartedFeeNames));
  AddBid(L"投标人1", PartedFees(9, {L"社会保险费", L"建筑住房公积金", L"社会保险费（含生育）",
                                    L"安装住房公积金", L"工程排污费（含噪声）"}));
  AddBid(L"投标人2", PartedFees(11, kPartedFeeNames));
  const Lines limitRows = {L"一|建筑规费项目|400.000|360|440", L"1|社会保险费|300.000|270|330",
                           L"2|住房公积金|100.000|90|110",     L"二|安装规费项目|60.000|54|66",
                           L"1|社会保险费|40.000|36|44",       L"2|住房公积金|20.000|18|22",
                           L"三|其他规费项目|10.000|9|11",     L"1|工程排污费|11.000||11",
                           L"合计|合计|470.000|423|517"};
  const CTextArray keys = {kAmount, L"投标人2.totalprice"};
  for (const Lines& shown : {Reasonableness(keys), SamePrice(keys), Unbalanced(keys)}) {
    Lines expected = limitRows;
    expected.insert(expected.end(), {L"|对比单项新增清单|||", shown.back()});
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.back().starts_with(L"1|工程排污费（含噪声）|")) << shown.back();
  }
}

// A line that the comparison reads by its name within its part finds the row taken by a line of
// the row's own name, and is the bid's own.
TEST_F(FeeAnalyses, LeaveARowToTheLineOfItsOwnName) {
  UseTable(table_name::kFeesAndTax);
  AddTable(unit_key::kPriceLimit, PartedFees(10, kPartedFeeNames));
  AddTable(unit_key::kTender, PartedFees(0, kPartedFeeNames));
  AddBid(L"投标人1", {Fee(L"一", L"建筑规费项目", L"360"), Fee(L"1", L"社会保险费", L"270"),
                      Fee(L"2", L"社会保险费（含生育）", L"5"), Fee(L"3", L"住房公积金", L"90"),
                      Fee(L"二", L"安装规费项目", L"54"), Fee(L"1", L"社会保险费", L"36"),
                      Fee(L"2", L"住房公积金", L"18"), Fee(L"三", L"其他规费项目", L"9"),
                      Fee(L"1", L"工程排污费", L"9"), Fee(L"合计", L"合计", L"428")});
  const Lines shown = Reasonableness({kAmount});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[1], L"1|社会保险费|300|270");
  EXPECT_EQ(shown.back(), L"2|社会保险费（含生育）||5*");
}

}  // namespace
}  // namespace zentrix::test
