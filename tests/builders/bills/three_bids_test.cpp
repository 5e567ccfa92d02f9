// Every view of one small tender, after the real comparison of its three bids.
#include "checks/compare/compare_analysis.h"
#include "frame/settings.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using enum ePrjInfoEnum;
using table_name::kBuildingBill;

// In name order, which is not the order of their units. One name begins with another.
constexpr TextView kBidders[] = {L"投标人1", L"投标人10", L"投标人2"};

// The total is worked out in whole numbers, so Item(L"01", L"m3", 100, 500) holds the total 50000.
// The name follows from the code, so rows with one code agree in name across the bills and can
// differ just in unit, quantity and price.
Row Item(const CString& code, const CString& unit, int amount, int price) {
  return {.code = code,
          .name = L"项目" + code,
          .unit = unit,
          .amount = std::to_wstring(amount),
          .price = std::to_wstring(price),
          .total = std::to_wstring(amount * price)};
}

// The tender and the price limit are equal, and each bid departs from them in a known way, so the
// expected figures below can be worked out from the constructor. Bills, settings and comparison
// marks are ready before a test body starts. A change to these rows therefore shifts the
// expectations of nearly the whole suite.
class ThreeBids : public ViewTest {
 protected:
  ThreeBids() {
    for (const auto unitKey : {unit_key::kTender, unit_key::kPriceLimit}) {
      AddBill(
          unitKey,
          {Item(L"01", L"m3", 100, 500), Item(L"02", L"m3", 200, 150), Item(L"03", L"t", 50, 400)},
          L"100000");
    }
    // Changes a unit, and prices that item at nothing.
    AddBill(host.AddUnit(L"投标人2").GetId(),
            {Item(L"01", L"m3", 100, 500), Item(L"02", L"m2", 200, 0), Item(L"03", L"t", 50, 1000)},
            L"100000");
    // Changes a quantity, drops an item and adds one.
    AddBill(
        host.AddUnit(L"投标人10").GetId(),
        {Item(L"01", L"m3", 120, 250), Item(L"02", L"m3", 200, 150), Item(L"04", L"项", 1, 15000)},
        L"75000");
    // Changes prices alone. For item 01, 550 lies 10 % above 500; for item 02, 125 lies 16.67 %
    // below 150. With a tolerance of 10 this gives one deviation exactly on the limit and one
    // beyond it, while a comparison of units and quantities finds nothing in this bid.
    AddBill(
        host.AddUnit(L"投标人1").GetId(),
        {Item(L"01", L"m3", 100, 550), Item(L"02", L"m3", 200, 125), Item(L"03", L"t", 50, 400)},
        L"100000");
    // The comparison comes last because it works on the bills added above and on the relation and
    // rules set here. A test that picks another reference afterwards has to run it again.
    Configure();
    CCompaertAnalysis().CompareWithTenderBill(project);
  }

  // The rows are taken by value so that the 合计 row can be appended. Its total is passed in and not
  // summed, so it must be kept in step with the items by hand. In the grids it takes row 3, after
  // the three items, which is why rows that only a bidder has start at row 4 or later.
  void AddBill(TextView unitKey, std::vector<Row> rows, const CString& total) {
    rows.push_back({.order = L"合计", .name = L"合计", .total = total, .type = ItemType::Heading});
    host.AddTable(unitKey, kBuildingBill, rows);
  }

  void Configure() {
    host.SetPhase(ePrjPhaseType::Bid);
    // The relation is filed under the tender phase although the project is in the bid phase,
    // because the reference set below is the tender's bill. Comparing with another bidder takes a
    // second relation under the bid phase.
    host.relations.Add(RelationKeyOf(host.project), ePrjPhaseType::Tender,
                       {.compareColumn = L"1", .tableName = kBuildingBill, .comparesRows = true});
    // The findings tree lists its groups in this order. The two cmp_ keys are tied to a field by
    // the rule keys below; lacking and added items concern whole rows and get no field.
    host.items.AddBillItems(
        kBuildingBill, {.compare = true},
        {{.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_unit"}, {.key = L"cmp_amount"}});
    host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_unit", {L"unit"});
    host.ruleKeys.Add(eQuanCheckType::Compare, L"cmp_amount", {L"amount"});
    host.SetInfo(CompareReference, baseline::kTenderBill);
    // A deviation equal to the tolerance still passes: -10 stays unmarked where 16.67 is marked.
    // The share tolerance below works alike, so -5 passes and 10 does not.
    host.SetInfo(UnitPriceTolerance, L"10");
    host.SetInfo(FeeRatioTolerance, L"5");
  }

  // The mark, the reference's code and `fields`, then `perBidder` for each bidder as "@".
  void UseBidderColumns(TextView gridName, const CTextArray& fields, const CTextArray& perBidder) {
    UseColumns({L"A", L"招标.code"}, gridName);
    for (const CString& name : fields) columns.columns.push_back({.key = L"招标." + name});
    // Columns are made for all three bidders, whichever of them a test has chosen, so a bidder
    // left out shows as a run of empty cells. Each "@" in a key is replaced, also inside a
    // formula: "(招标.comprice-@.comprice)/招标.comprice" becomes a column that reads 投标人10.comprice
    // for the second bidder.
    for (const TextView bidder : kBidders) {
      for (const CString& key : perBidder) {
        columns.columns.push_back({.key = ReplaceAll(key, L"@", bidder),
                                   .header = key == L"@.comprice" ? L"综合单价" : L"",
                                   .caption = CString(bidder)});
      }
    }
  }

  // The empty unit key together with `true` asks for all bidders at once. A row has 13 cells: the
  // mark, three of the reference, then code, unit and amount for each of the three bidders.
  void BuildSideBySide() {
    UseBidderColumns(L"清单对比", {L"unit", L"amount"}, {L"@.code", L"@.unit", L"@.amount"});
    service.BuildCompareInfo(project, &root, &grid, L"", kBuildingBill, true, &columns);
  }

  // The last argument, false, asks for deviations; the same service call with true builds the
  // comparison of equal prices. The baseline is stored under a setting of this view alone, so it
  // has to be set before the build and leaves the unbalanced view's baseline as it was.
  void BuildReasonableness(TextView against, const CTextArray& fields,
                           const CTextArray& perBidder) {
    host.SetInfo(ReasonBaseline, against);
    UseBidderColumns(L"报价合理性分析", fields, perBidder);
    service.BuildPriceReasonInfo(project, &root, &grid, L"", kBuildingBill, true, &columns, false);
  }

  void BuildUnbalanced(TextView against, const CTextArray& fields, const CTextArray& perBidder) {
    host.SetInfo(UnbalancedBaseline, against);
    UseBidderColumns(L"不平衡报价分析", fields, perBidder);
    service.BuildUnbalancedBidInfo(project, &root, &grid, L"", kBuildingBill, true, &columns);
  }

  standin::Unit* Unit(TextView name) { return host.project.GetUnitMgr().FindUnitByName(name); }
  // Returns the table held by the project, not a copy, so rows appended through it reach the next
  // build and highlights set by a build can be read back. The bidder must exist, as the found unit
  // is dereferenced at once.
  standin::Table& BillOf(TextView bidder) {
    return *host.project.GetQuantityMgr(Unit(bidder)->GetId(), kBuildingBill);
  }
  // Each kind of analysis keeps its own choice of units, and the averages have choices separate
  // from the views that show them. Choosing units for one kind does not narrow another.
  void Choose(standin::Analysis analysis, const UnitList& units) {
    host.project.GetUnitMgr().Choose(analysis, units);
  }
  eZbFileStatus Status() { return TextToeZbFileStatus(host.Info(BidderCompareStatus)); }

  IProject* project = &host.project;
};

// The 投标 columns stand for the one unit whose key is passed. For item 01 the last column is
// 100-120 = -20. The fourth row is the total row, blank because no column here shows a total, so
// the added item 04 lands in row 4. Tree(true) also lists groups without findings: cmp_unit stands
// empty because this bid changes no unit.
TEST_F(ThreeBids, OneBidAgainstTheTender) {
  ConfigureColumns(kBuildingBill, BuilderKind::Compare,
                   {L"A", L"number", L"招标.code", L"招标.amount", L"投标.code", L"投标.amount",
                    L"招标.amount-投标.amount"});
  service.BuildCompareInfo(project, &root, &grid, Unit(L"投标人10")->GetId(), kBuildingBill, false,
                           nullptr);

  EXPECT_EQ(Shown(), (Lines{
                         L"修*||01|100*|01|120*|-20",
                         L"||02|200|02|200|0",
                         L"!缺||03|50|||",
                         L"||||||",
                         L"!增||||04|1|",
                     }));
  EXPECT_EQ(Tree(true), (Lines{L"err-lack", L"  03|项目03 @2", L"err-new", L"  04|项目04 @4",
                               L"cmp_unit", L"cmp_amount", L"  01|项目01 @0"}));
}

TEST_F(ThreeBids, AllBidsSideBySide) {
  BuildSideBySide();

  // A change is starred in the reference and in the bid that made it, so 100 and 120 are starred
  // in row 0 while the other two bids stay plain. An item that a bid lacks gets a star in each of
  // that bid's three cells.
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|m3|100*|01|m3|100|01|m3|120*|01|m3|100",
                         L"修*|02|m3*|200|02|m3|200|02|m3|200|02|m2*|200",
                         L"缺修*|03|t|50|03|t|50|*|*|*|03|t|50",
                         L"||||||||||||",
                         L"!增|||||||04|项|1|||",
                     }));
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  03|投标人10 @2", L"err-new", L"  04|投标人10 @4",
                           L"cmp_unit", L"  02|投标人2 @1", L"cmp_amount", L"  01|投标人10 @0"}));
  EXPECT_EQ(Status(), eZbFileStatus::Differences);

  // This bidder differs in price alone, so the second build must empty the tree and also set the
  // stored status back from Differences.
  Choose(standin::Analysis::Comparison, {Unit(L"投标人1")});
  BuildSideBySide();
  EXPECT_EQ(Tree(), Lines{});
  EXPECT_EQ(Status(), eZbFileStatus::NoDifferences);
}

// 投标人2 changed the unit of item 02 from m3 to m2, and no unit column is configured. The row mark,
// the finding and the status still report it, although no cell is starred.
TEST_F(ThreeBids, SideBySideAChangeIsFiledWhetherOrNotAColumnShowsIt) {
  Choose(standin::Analysis::Comparison, {Unit(L"投标人2")});
  UseBidderColumns(L"清单对比", {L"amount"}, {L"@.code", L"@.amount"});
  service.BuildCompareInfo(project, &root, &grid, L"", kBuildingBill, true, &columns);

  EXPECT_EQ(Shown(), (Lines{L"|01|100|||||01|100", L"修*|02|200|||||02|200", L"|03|50|||||03|50",
                            L"||||||||"}));
  EXPECT_EQ(Tree(), (Lines{L"cmp_unit", L"  02|投标人2 @1"}));
  EXPECT_EQ(Status(), eZbFileStatus::Differences);
}

TEST_F(ThreeBids, AllBidsAgainstOneOfThem) {
  // The constructor compared with the tender, so its marks do not fit the new reference. Relation,
  // reference and choice are set first, and then the comparison is run again before the view is
  // built.
  host.relations.Add(RelationKeyOf(host.project), ePrjPhaseType::Bid,
                     {.compareColumn = L"1", .tableName = kBuildingBill, .comparesRows = true});
  host.SetInfo(CompareReference, L"投标人10");
  Choose(standin::Analysis::Comparison, {Unit(L"投标人2"), Unit(L"投标人1")});
  CCompaertAnalysis().CompareWithTenderBill(project);
  BuildSideBySide();

  // The reference columns now hold 投标人10's bill, and its own bidder columns stay empty. Item 03,
  // new in both other bids, takes one row for each of them and is not merged.
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|m3|120*|01|m3|100*||||01|m3|100*",
                         L"修*|02|m3*|200|02|m3|200||||02|m2*|200",
                         L"缺|04|项|1|*|*|*||||*|*|*",
                         L"||||||||||||",
                         L"!增||||03|t|50||||||",
                         L"!增||||||||||03|t|50",
                     }));
  // A finding shared by several bidders becomes a parent with one child for each, and the parent
  // points at the first child's row: 4 for item 03, whose children are at 4 and 5. With a single
  // bidder there is no such level. The children follow name order, not the order of the choice
  // above.
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  04| @2", L"    04|投标人1 @2", L"    04|投标人2 @2",
                           L"err-new", L"  03| @4", L"    03|投标人1 @4", L"    03|投标人2 @5",
                           L"cmp_unit", L"  02|投标人2 @1", L"cmp_amount", L"  01| @0",
                           L"    01|投标人1 @0", L"    01|投标人2 @0"}));
}

TEST_F(ThreeBids, EachBiddersMeasuresInItsOwnColumns) {
  for (const TextView bidder : {L"投标人1", L"投标人2"}) {
    AppendRows(BillOf(bidder), {Heading(L"", L"措施项目"),
                                {.code = L"M", .unit = L"项", .type = ItemType::Measure}});
  }
  BuildSideBySide();

  // The first four rows, three items and the total, are skipped as they are covered by
  // AllBidsSideBySide. What follows goes bidder by bidder in name order, so the equal headings and
  // M rows of two bids stay apart, with 投标人10's added item between them.
  const Lines lines = Shown();
  EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), (Lines{
                                                       L"措施项目||||||||||||",
                                                       L"||||M|项|||||||",
                                                       L"!增|||||||04|项|1|||",
                                                       L"措施项目||||||||||||",
                                                       L"||||||||||M|项|",
                                                   }));
}

// The second unit is added after the constructor's comparison and has no bill, so no row of it
// carries a mark. The view has to work out the missing items itself, and it must do so, and store
// the status, even when a null tree is passed.
TEST_F(ThreeBids, ABidderWithoutTheTableLacksEveryItemWhetherOrNotThereIsATree) {
  Choose(standin::Analysis::Comparison, {Unit(L"投标人1"), &host.AddUnit(L"投标人3")});
  UseColumns({L"A", L"招标.code", L"投标人1.code", L"投标人3.code"});
  service.BuildCompareInfo(project, nullptr, &grid, L"", kBuildingBill, true, &columns);

  EXPECT_EQ(Shown(), (Lines{L"缺修*|01|01|*", L"缺修*|02|02|*", L"缺修*|03|03|*", L"|||"}));
  EXPECT_EQ(Status(), eZbFileStatus::Differences);
}

TEST_F(ThreeBids, UnitPricesAgainstThePriceLimit) {
  const CTextArray perBidder = {L"@.code", L"@.comprice",
                                L"(招标.comprice-@.comprice)/招标.comprice"};
  const Lines findings = {L"err-lack", L"  03|投标人10 @2", L"err-new",    L"  04|投标人10 @5",
                          L"cmp_unit", L"  02|投标人2 @1",  L"cmp_amount", L"  01|投标人10 @0"};

  BuildReasonableness(baseline::kPriceLimit, {L"comprice"}, perBidder);
  // The percentage is taken of the limit: (150-125)/150 = 16.67 and (400-1000)/400 = -150, so a
  // negative figure means a bid above the limit. Added items follow under a heading row of their
  // own, which puts item 04 in row 5 here and not in row 4.
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|500|01|550|-10|01|250|50*|01|500|0",
                         L"修*|02|150|02|125|16.67*|02|150|0|02|0|100*",
                         L"缺修*|03|400|03|400|0|*|*|*|03|1000|-150*",
                         L"|||||||||||",
                         L"|对比单项新增清单||||||||||",
                         L"增|04|||||04*|15000*|*|||",
                     }));
  EXPECT_EQ(Tree(), findings);
  const standin::Table& bid = BillOf(L"投标人1");
  // Building the view also highlights rows in the bid's own table. At first row 0, with -10, is
  // within the tolerance and row 1, with 16.67, is not.
  EXPECT_FALSE(bid.GetAt(0)->IsHighlighted());
  EXPECT_TRUE(bid.GetAt(1)->IsHighlighted());

  // In edition 14 a deviation gets a colour and an arrow, up for a price above the limit and down
  // for one below. Even the -10 that passed before is coloured, so row 0 of the bid is now
  // highlighted too. Lacking and added cells lose their stars, yet the findings stay the same.
  host.SetEdition(14);
  BuildReasonableness(baseline::kPriceLimit, {L"comprice"}, perBidder);
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|500|01|550|-10#GREEN↑*|01|250|50#BLUE↓*|01|500|0",
                         L"修*|02|150|02|125|16.67#GREEN↓*|02|150|0|02|0|100#YELLOW↓*",
                         L"缺修*|03|400|03|400|0||||03|1000|-150#RED↑*",
                         L"|||||||||||",
                         L"|对比单项新增清单||||||||||",
                         L"增|04|||||04|15000||||",
                     }));
  EXPECT_EQ(Tree(), findings);
  EXPECT_TRUE(bid.GetAt(0)->IsHighlighted());
}

TEST_F(ThreeBids, LimitModeColoursLargeDifferencesAndUnbalancedPercentages) {
  Choose(standin::Analysis::Reasonableness, {Unit(L"投标人2")});
  Choose(standin::Analysis::Unbalanced, {Unit(L"投标人2")});
  const CTextArray perBidder = {L"招标.totalprice-@.totalprice",
                                L"(招标.totalprice-@.totalprice)/招标.totalprice"};
  const Lines coloured = {
      L"|01|50000|||||0|0",
      L"修*|02|30000|||||30000#BLUE*|100#YELLOW↓*",
      L"|03|20000|||||-30000#BLUE*|-150#RED↑*",
      L"||100000|||||0|0",
  };

  // Without edition 14 the difference of 30000 stays plain and just the percentage is starred. The
  // same build is repeated below with the edition set, to show that the colours come from it.
  BuildReasonableness(baseline::kPriceLimit, {L"totalprice"}, perBidder);
  EXPECT_EQ(Shown()[1], L"修*|02|30000|||||30000|100*");

  host.SetEdition(14);
  BuildReasonableness(baseline::kPriceLimit, {L"totalprice"}, perBidder);
  EXPECT_EQ(Shown(), coloured);

  // 投标人1 and the price limit both have 20000 for item 03, so the figures agree under either
  // baseline and the colours alone tell them apart. The reasonableness baseline is still the price
  // limit at this point and must have no effect here.
  BuildUnbalanced(L"投标人1", {L"totalprice"}, perBidder);
  EXPECT_EQ(Shown()[2], L"|03|20000|||||-30000|-150") << "only its own baseline counts";
  BuildUnbalanced(baseline::kPriceLimit, {L"totalprice"}, perBidder);
  EXPECT_EQ(Shown()[2], coloured[2]);
}

TEST_F(ThreeBids, UnitPricesAgainstTheAverageOrOneBidder) {
  Choose(standin::Analysis::Reasonableness, {Unit(L"投标人1")});
  const CTextArray percentage = {L"(招标.comprice-@.comprice)/招标.comprice"};

  // The three items average 107,500 together; the total row is no part of that.
  BuildReasonableness(baseline::kAverage, {L"comprice", L"totalprice", L"fee_ratio"}, percentage);
  // The choice limits the bidders shown, not those averaged: (550+250+500)/3 = 433.333 counts all
  // three. A price of nothing is left out, so item 02 averages 125 and 150 to 137.500. The shares
  // divide by the summed averages, 45000/107500 = 41.86, while the total row averages the bids'
  // own totals to 91666.667.
  EXPECT_EQ(Shown(), (Lines{
                         L"|01|433.333|45000.000|41.86|-26.92*||",
                         L"|02|137.500|27500.000|25.58|9.09||",
                         L"|03|700.000|35000.000|32.56|42.86*||",
                         L"||0.000|91666.667||||",
                     }));

  // 投标人2 prices item 02 at nothing, so there is no base to divide by and the cell shows ∞ with a
  // star. A baseline that names no bidder, as in the build after this one, gives no rows at all.
  BuildReasonableness(L"投标人2", {L"comprice"}, percentage);
  EXPECT_EQ(Shown(), (Lines{L"|01|500|-10||", L"|02|0|∞*||", L"|03|1000|60*||", L"|||||"}));

  BuildReasonableness(L"投标人9", {L"comprice"}, percentage);
  EXPECT_EQ(Shown(), Lines{});
}

TEST_F(ThreeBids, SamePrices) {
  host.SetInfo(SamePriceBaseline, baseline::kPriceLimit);
  host.SetInfo(SamePriceTolerance, L"0.5");
  UseBidderColumns(L"同价对比分析", {L"comprice"}, {L"@.amount", L"@.comprice"});
  service.BuildPriceReasonInfo(project, &root, &grid, L"", kBuildingBill, true, &columns, true);

  // Here the stars mean equality: 500 is starred in the limit and in 投标人2's bid, and 550 is not. A
  // changed quantity such as 120 gets no star in this view, but it is still filed in the tree.
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|500*|100|550|120|250|100|500*",
                         L"修*|02|150*|200|125|200|150*|200|0",
                         L"缺修*|03|400*|50|400*|*|*|50|1000",
                         L"||||||||",
                         L"|对比单项新增清单|||||||",
                         L"增|04||||1*|15000*||",
                     }));
  EXPECT_EQ(Tree(), (Lines{L"err-lack", L"  03|投标人10 @2", L"err-new", L"  | @5", L"cmp_unit",
                           L"  02|投标人2 @1", L"cmp_amount", L"  01|投标人10 @0"}))
      << "no column holds the added item's code";
}

TEST_F(ThreeBids, SamePricesOfTheChosenBiddersAreNeverAveragedNorJudgedByTheirDistance) {
  // Both baselines are set to the average, so an average taken from either setting would show up.
  // The reference still shows 500, 150 and 400, not averages, and 16.67 gets no star although it
  // exceeds the unit price tolerance.
  host.SetInfo(SamePriceBaseline, baseline::kAverage);
  host.SetInfo(ReasonBaseline, baseline::kAverage);
  Choose(standin::Analysis::SamePrice, {Unit(L"投标人1")});
  UseBidderColumns(L"同价对比分析", {L"comprice"},
                   {L"@.comprice", L"(招标.comprice-@.comprice)/招标.comprice"});
  service.BuildPriceReasonInfo(project, &root, &grid, L"", kBuildingBill, true, &columns, true);

  EXPECT_EQ(Shown(), (Lines{L"|01|500|550|-10||||", L"|02|150|125|16.67||||",
                            L"修*|03|400*|400*|0||||", L"||||||||"}));
}

TEST_F(ThreeBids, SharesAgainstThePriceLimit) {
  const CTextArray perBidder = {L"@.fee_ratio", L"招标.fee_ratio-@.fee_ratio",
                                L"招标.totalprice-@.totalprice"};

  BuildUnbalanced(baseline::kPriceLimit, {L"fee_ratio", L"totalprice"}, perBidder);
  // A share is the item's total as a percentage of its own bill's total: 投标人10's item 01 gives
  // 30000/75000 = 40, against 50000/100000 = 50 in the limit. That difference of 10 exceeds the
  // tolerance of 5, while 投标人1's 50-55 = -5 does not.
  EXPECT_EQ(Shown(), (Lines{
                         L"修*|01|50|50000|55|-5|-5000|40|10*|20000|50|0|0",
                         L"修*|02|30|30000|25|5|5000|40|-10*|0|0|30*|30000",
                         L"缺修*|03|20|20000|20|0|0|*|*|*|50|-30*|-30000",
                         L"|||100000||0|0||0|25000||0|0",
                         L"|对比单项新增清单|||||||||||",
                         L"增|04||||||20*|||||",
                     }));
  // Row 2 is not expected here although 投标人2's -30 is starred; it is the item that 投标人10 lacks.
  EXPECT_EQ(AnalysedRows(), (std::vector{0, 1}));
  EXPECT_EQ(Findings(),
            (Lines{L"err-lack: 03 @2", L"err-new:  @5", L"cmp_unit: 02 @1", L"cmp_amount: 01 @0"}));

  host.SetEdition(14);
  BuildUnbalanced(baseline::kPriceLimit, {L"fee_ratio", L"totalprice"}, perBidder);
  // Edition 14 also colours differences in total price, including that of the total row. The
  // differences of 5000 stay plain, those of 20000 and more turn blue.
  EXPECT_EQ(Shown(), (Lines{
                         L"修|01|50|50000|55|-5|-5000|40|10*|20000#BLUE*|50|0|0",
                         L"修|02|30|30000|25|5|5000|40|-10*|0|0|30*|30000#BLUE*",
                         L"缺修|03|20|20000|20|0|0||||50|-30*|-30000#BLUE*",
                         L"|||100000||0|0||0|25000#BLUE*||0|0",
                         L"|对比单项新增清单|||||||||||",
                         L"增|04||||||20|||||",
                     }));
}

// Shares are weighed against the averaged totals; a unit price that a column divides by is
// averaged as well, over the bidders that give one.
TEST_F(ThreeBids, SharesAgainstTheAverageSetUnitPricesAgainstTheirAverageToo) {
  Choose(standin::Analysis::Unbalanced, {Unit(L"投标人2")});
  Choose(standin::Analysis::UnbalancedAverage, {Unit(L"投标人1"), Unit(L"投标人10")});
  BuildUnbalanced(baseline::kAverage, {L"comprice", L"totalprice", L"fee_ratio"},
                  {L"(招标.comprice-@.comprice)/招标.comprice"});

  // The bidder shown is not among those averaged. Item 01 averages 550 and 250 to 400, so 投标人2's
  // 500 gives -25. Item 03 has a price from 投标人1 alone, and its 400 stands undivided. The shares
  // divide by 42500+27500+20000 = 90000, not by the 87500 of the total row.
  EXPECT_EQ(Shown(), (Lines{
                         L"|01|400.000|42500.000|47.22|||-25",
                         L"修*|02|137.500|27500.000|30.56|||100",
                         L"|03|400.000|20000.000|22.22|||-150",
                         L"||0.000|87500.000||||",
                     }));
}

// A 合计 row is no item of the bill, so it has no share of the bill's total, whatever the
// baseline: a bid that equals its baseline shows no difference in any row. A bill item holds no
// share of its own either: both analyses compare the share that the bidder's column shows.
TEST_F(ThreeBids, TotalRowsHaveNoShare) {
  // The view and its average are both narrowed to 投标人1, so the average is that bid itself and both
  // baselines in the loop below must give the same grid.
  for (const auto analysis :
       {standin::Analysis::Reasonableness, standin::Analysis::Unbalanced,
        standin::Analysis::ReasonablenessAverage, standin::Analysis::UnbalancedAverage}) {
    Choose(analysis, {Unit(L"投标人1")});
  }
  const CTextArray shares = {L"@.fee_ratio", L"招标.fee_ratio-@.fee_ratio",
                             L"(招标.fee_ratio-@.fee_ratio)/招标.fee_ratio"};
  const Lines noDifference = {L"|01|55|55|0|0||||||", L"|02|25|25|0|0||||||",
                              L"|03|20|20|0|0||||||", L"||||0|||||||"};
  for (const wchar_t* against : {baseline::kAverage, L"投标人1"}) {
    BuildUnbalanced(against, {L"fee_ratio"}, shares);
    EXPECT_EQ(Shown(), noDifference) << "unbalanced against " << against;
    BuildReasonableness(against, {L"fee_ratio"}, shares);
    EXPECT_EQ(Shown(), noDifference) << "reasonableness against " << against;
  }
}

TEST_F(ThreeBids, UnitPricesAgainstTheirRanges) {
  const auto range = [](Row row, const CString& min, const CString& max) {
    row.fields = {{L"mincomprice", min}, {L"maxcomprice", max}};
    return row;
  };
  const CString name = Concat(kBuildingBill, L"价格区间表");
  host.AddTable(eExcelTypeToText(eExcelType::PriceRange), name,
                {range(Item(L"01", L"m3", 0, 0), L"250", L"500"),
                 range(Item(L"02", L"m3", 0, 0), L"125.01", L"200"),
                 range(Item(L"03", L"t", 0, 0), L"", L"")});
  // A second item 01 follows the total row. The range table lists the key once, so this price of
  // 300 must not appear in the grid.
  AppendRows(BillOf(L"投标人1"), {Item(L"01", L"m3", 1, 300)});
  UseColumns({L"A", L"价格区间.code", L"价格区间.unit", L"价格区间.amount", L"价格区间.mincomprice",
              L"价格区间.maxcomprice", L"投标人1.unit", L"投标人1.comprice", L"投标人10.amount",
              L"投标人10.comprice", L"投标人2.comprice"});
  service.BuildPriceRangeInfo(project, &grid, L"", name, true, &columns);

  // Both ends belong to the range: 250 and 500 pass for item 01, 550 does not, and 125 falls just
  // short of 125.01. A price of nothing shows as an empty cell without a star. Where both limits
  // are blank, as for item 03, the prices given are starred.
  EXPECT_EQ(Shown(), (Lines{
                         L"|01|m3|0*|250|500||550*|120*|250|500",
                         L"|02|m3|0|125.01|200||125*|200|150|",
                         L"|03|t|0||||400*|||1000*",
                     }));
}

// A range table that repeats a key gives each repeat the bid's item of the same place among that
// key's items; the bid's further items of the key are not shown.
TEST_F(ThreeBids, PairTheRepeatsOfARangesKeyInOrder) {
  const auto range = [](Row row) {
    row.fields = {{L"mincomprice", L"250"}, {L"maxcomprice", L"500"}};
    return row;
  };
  const CString name = Concat(kBuildingBill, L"价格区间表");
  host.AddTable(eExcelTypeToText(eExcelType::PriceRange), name,
                {range(Item(L"01", L"m3", 0, 0)), range(Item(L"01", L"m3", 0, 0))});
  // With these the bid has item 01 three times, at 550, 300 and 400. The two range rows take the
  // first two in order, and 400 finds no partner. The column with an empty key below yields the
  // blank cell before the price.
  AppendRows(BillOf(L"投标人1"), {Item(L"01", L"m3", 1, 300), Item(L"01", L"m3", 1, 400)});
  UseColumns({L"A", L"价格区间.code", L"价格区间.unit", L"价格区间.amount", L"价格区间.mincomprice",
              L"价格区间.maxcomprice", L"", L"投标人1.comprice"});
  service.BuildPriceRangeInfo(project, &grid, L"", name, true, &columns);

  EXPECT_EQ(Shown(), (Lines{L"|01|m3|0|250|500||550*", L"|01|m3|0|250|500||300"}));
}

}  // namespace
}  // namespace zentrix::test
