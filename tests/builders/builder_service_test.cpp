// The operations that reach the builders of bills. Those of the other views are tested, also
// through the service, beside their builders.
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kBuildingBill;

// Takes the total as given, with no product worked out, so a row can leave price and total blank
// as the tender's rows do. The rows share one name and are told apart by code.
Row Item(TextView code, TextView amount, TextView price, TextView total) {
  return {.code = CString(code),
          .name = L"挖土",
          .amount = CString(amount),
          .price = CString(price),
          .total = CString(total)};
}

// No comparison or check is run here; a test puts the marks on the rows itself. Item 01 has the
// amount 4 in the tender, 6 in the limit and 5 in the bid, so the figure in a grid shows which
// table was read. Item 02 has the amount 1 throughout.
class BuilderService : public ViewTest {
 protected:
  BuilderService() {
    // This item is registered for comparisons alone, so a check view finds no items until a test
    // adds some.
    host.items.AddBillItems(kBuildingBill, {.compare = true}, {{.key = check_key::kAmount}});
    host.ruleKeys.Add(eQuanCheckType::Field, L"amount", {L"amount"});
    host.ruleKeys.Add(eQuanCheckType::Compare, check_key::kAmount, {L"amount"});
    // The tender has no prices, so the three price analyses are measured against the price limit.
    for (const auto key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                           ePrjInfoEnum::SamePriceBaseline}) {
      host.SetInfo(key, baseline::kPriceLimit);
    }
    host.SetInfo(ePrjInfoEnum::CompareReference, baseline::kTenderBill);
    host.SetInfo(ePrjInfoEnum::UnitPriceTolerance, L"10");
  }

  static void MarkFirstRow(standin::Table& table, eQuanCheckType type, TextView key) {
    table.GetAt(0)->SetError(eQuanCheckTypeToText(type), key);
  }

  IProject* project = &host.project;
  // The order of the members matters: the key of the new unit must exist before `bid` is
  // initialised with it. The three tables are references to what the host holds, so marks set
  // through them reach the builders.
  CString unitId = host.AddUnit(L"投标人1").GetId();
  standin::Table& tender = host.AddTable(
      unit_key::kTender, kBuildingBill, {Item(L"01", L"4", L"", L""), Item(L"02", L"1", L"", L"")});
  standin::Table& limit =
      host.AddTable(unit_key::kPriceLimit, kBuildingBill,
                    {Item(L"01", L"6", L"10", L"60"), Item(L"02", L"1", L"40", L"40")});
  standin::Table& bid = host.AddTable(
      unitId, kBuildingBill, {Item(L"01", L"5", L"8", L"40"), Item(L"02", L"1", L"40", L"40")});
};

TEST_F(BuilderService, FindsTheCheckItemsOfTheKindTheStyleAndThePriceLimit) {
  // Both operations share one signature, so a member pointer selects between them. The code of the
  // first tree node tells which set of items was used.
  const auto itemsOf = [&](auto operation, const CString& unitKey, BuilderKind kind) {
    ConfigureColumns(kBuildingBill, kind, {L"code", L"amount"});
    (service.*operation)(project, &root, &grid, unitKey, kBuildingBill, kind);
    return root.children.empty() ? CString() : root.children[0]->code;
  };
  const auto check = &IQuanInfoBuilderService::BuildCheckInfo;
  const auto checkLimit = &IQuanInfoBuilderService::BuildPriceLimitCheckInfo;
  // Bid and limit carry the same mark, so the differing results below come from the choice of
  // items and table, not from the marks.
  MarkFirstRow(bid, eQuanCheckType::Field, L"amount");
  MarkFirstRow(limit, eQuanCheckType::Field, L"amount");

  EXPECT_EQ(itemsOf(check, unitId, BuilderKind::UnitCheck), L"");
  EXPECT_EQ(Shown(), Lines{}) << "nothing is built without items";

  // Two sets use the same key, and just the display text tells them apart. The third has no
  // display text, and its node shows the key instead.
  host.items.AddBillItems(kBuildingBill, {}, {{.key = L"amount", .displayText = L"通用"}});
  host.items.AddBillItems(kBuildingBill, {.priceLimit = true},
                          {{.key = L"amount", .displayText = L"限价"}});
  host.items.AddBillItems(kBuildingBill, {.priceLogic = true}, {{.key = L"逻辑"}});
  EXPECT_EQ(itemsOf(check, unitId, BuilderKind::UnitCheck), L"通用");
  EXPECT_EQ(Shown(), (Lines{L"01|5*", L"02|1"}));
  EXPECT_EQ(itemsOf(checkLimit, unit_key::kPriceLimit, BuilderKind::UnitCheck), L"限价");
  EXPECT_EQ(Shown(), (Lines{L"01|6*", L"02|1"}));
  EXPECT_EQ(itemsOf(check, unitId, BuilderKind::PriceLogicCheck), L"逻辑");
  EXPECT_EQ(itemsOf(check, L"no unit", BuilderKind::UnitCheck), L"");

  // Items filed under the table name with the style appended win over the plain ones, which are
  // still registered. The node appears although no row fails it, and the tender's 4 has no star
  // because that table was not marked.
  host.items.AddBillItems(kBuildingBill + host.StyleText(), {}, {{.key = L"变电"}});
  EXPECT_EQ(itemsOf(check, unit_key::kTender, BuilderKind::TenderCheck), L"变电");
  EXPECT_EQ(Shown(), (Lines{L"01|4", L"02|1"}));
}

// With `false` and no columns passed, the one unit given fills the 投标 columns. In the last build
// this is the price limit itself, so 6 stands where the bid's 5 stood. The star on the tender's 4
// comes from the mark on the other table's row; the tender's own row has none.
TEST_F(BuilderService, SetsOneUnitAgainstTheTenderInTheConfiguredColumns) {
  MarkFirstRow(bid, eQuanCheckType::Compare, check_key::kAmount);
  MarkFirstRow(limit, eQuanCheckType::Compare, check_key::kAmount);
  const CTextArray keys = {L"A", L"number", L"招标.amount", L"投标.amount"};

  ConfigureColumns(kBuildingBill, BuilderKind::Compare, keys);
  service.BuildCompareInfo(project, &root, &grid, unitId, kBuildingBill, false, nullptr);
  EXPECT_EQ(Shown(), (Lines{L"修*||4*|5*", L"||1|1"}));
  EXPECT_EQ(Findings(), Lines{L"cmp_amount: 01 @0"});

  ConfigureColumns(kBuildingBill, BuilderKind::Analysis, keys);
  service.BuildAnalysisInfo(project, &root, &grid, unitId, kBuildingBill, false, nullptr);
  EXPECT_EQ(Shown(), (Lines{L"修*||4*|5*", L"||1|1"}));

  UseColumns(keys);
  service.BuildPriceLimitAnalysisInfo(project, &root, &grid, unit_key::kPriceLimit, kBuildingBill,
                                      false, nullptr);
  EXPECT_EQ(Shown(), (Lines{L"修*||4*|6*", L"||1|1"}));
}

// With `true` the caller's columns are used, and they name the bidder itself, 投标人1.amount, in
// place of the general 投标 prefix. The mark set on the bid again stars both amounts.
TEST_F(BuilderService, SetsAllBiddersAgainstTheTenderInTheCallersColumns) {
  MarkFirstRow(bid, eQuanCheckType::Compare, check_key::kAmount);
  UseColumns({L"A", L"招标.code", L"招标.amount", L"投标人1.amount"});
  service.BuildCompareInfo(project, &root, &grid, unit_key::kTender, kBuildingBill, true, &columns);
  EXPECT_EQ(Shown(), (Lines{L"修*|01|4*|5*", L"|02|1|1"}));
}

TEST_F(BuilderService, BuildsThePriceAnalyses) {
  const auto usePriceColumns = [&] {
    UseColumns({L"招标.code", L"招标.comprice", L"投标人1.comprice",
                L"(招标.comprice-投标人1.comprice)/招标.comprice"});
    columns.columns[2].header = L"综合单价";
  };
  // Item 01 gives (10-8)/10 = 20, beyond the tolerance of 10; item 02 costs the same in both
  // bills. The first two analyses must agree on this grid.
  const Lines deviations = {L"01|10|8|20*", L"02|40|40|0"};

  usePriceColumns();
  service.BuildPriceReasonInfo(project, &root, &grid, unitId, kBuildingBill, true, &columns, false);
  EXPECT_EQ(Shown(), deviations);

  usePriceColumns();
  service.BuildPriceReasonCompareInfo(project, &root, &grid, unitId, kBuildingBill, true, &columns);
  EXPECT_EQ(Shown(), deviations);

  usePriceColumns();
  service.BuildPriceReasonInfo(project, &root, &grid, unitId, kBuildingBill, true, &columns, true);
  // With the last argument true the stars move: the equal prices of 40 are marked, and the
  // deviation of 20 is not.
  EXPECT_EQ(Shown(), (Lines{L"01|10|8|20", L"02|40*|40*|0"}));

  UseColumns(
      {L"招标.code", L"招标.fee_ratio", L"投标人1.fee_ratio", L"招标.fee_ratio-投标人1.fee_ratio"});
  service.BuildUnbalancedBidInfo(project, &root, &grid, unitId, kBuildingBill, true, &columns);
  // These bills have no 合计 row, so the shares divide by the sum of the items: 60/(60+40) = 60 in
  // the limit and 40/(40+40) = 50 in the bid.
  EXPECT_EQ(Shown(), (Lines{L"01|60|50|10*", L"02|40|50|-10*"}));
}

// Both tables have their items under the name with the style appended and none under the plain
// name. The provisional sums are analysed all the same, while the other table gives an empty grid,
// in both kinds of analysis.
TEST_F(BuilderService, AnalysesOnlyProvisionalSumsWithoutItemsOfTheirOwnName) {
  for (const auto& [name, expected] : {std::pair{CString(L"专业工程暂估价表"), Lines{L"|01|8"}},
                                       {L"安装分部分项工程量清单", Lines{}}}) {
    host.items.AddBillItems(name + host.StyleText(), {.compare = true}, {{.key = L"变电"}});
    host.AddTable(unit_key::kPriceLimit, name, {Item(L"01", L"1", L"9", L"9")});
    host.AddTable(unitId, name, {Item(L"01", L"1", L"8", L"8")});
    const CTextArray keys = {L"A", L"招标.code", L"投标人1.totalprice"};

    UseColumns(keys);
    service.BuildPriceReasonInfo(project, &root, &grid, unitId, name, true, &columns, false);
    EXPECT_EQ(Shown(), expected);
    UseColumns(keys);
    service.BuildUnbalancedBidInfo(project, &root, &grid, unitId, name, true, &columns);
    EXPECT_EQ(Shown(), expected);
  }
}

// The bid's price of 8 lies under the minimum of 9 and is starred. The bid's item 02 gets no row,
// as the range table does not list it, and the fields left out of the range row show as blank
// cells.
TEST_F(BuilderService, BuildsThePriceRanges) {
  const CString name = Concat(kBuildingBill, L"价格区间表");
  host.AddTable(eExcelTypeToText(eExcelType::PriceRange), name,
                {{.code = L"01",
                  .name = L"挖土",
                  .fields = {{L"mincomprice", L"9"}, {L"maxcomprice", L"11"}}}});
  UseColumns({L"A", L"价格区间.code", L"价格区间.name", L"价格区间.character", L"价格区间.unit",
              L"价格区间.mincomprice", L"价格区间.maxcomprice", L"投标人1.comprice"});
  service.BuildPriceRangeInfo(project, &grid, unitId, name, true, &columns);
  EXPECT_EQ(Shown(), Lines{L"|01|挖土|||9|11|8*"});
}

}  // namespace
}  // namespace zentrix::test
