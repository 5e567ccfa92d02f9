/*
 * Checks the arithmetic of priced rows: price times quantity against a row's total, prices and
 * quantities without their counterpart, and a bill's total against its rows. Since the figures may
 * have been rounded, the tolerances follow from the values that could lie behind them, and many
 * cases sit just inside or just outside a limit. AddsUp appends the total row that the bill-wide
 * cases need.
 */
#include "checks/bills/bill_fixture.h"

namespace zentrix::test {
namespace {

constexpr TextView kTotalLogic = check_key::kTotalLogic;

Row Priced(const CString& price, const CString& amount, const CString& total) {
  return {.unit = L"m3", .amount = amount, .price = price, .total = total};
}

class PriceLogicTest : public BillFixture {
 protected:
  // Takes the rows by value, so the appended 合计 row does not reach the caller's list. A mark on
  // any row makes the result false.
  bool AddsUp(Rows rows, const CString& total) {
    rows.push_back({.name = L"合计", .total = total});
    return MarksBy(kTotalLogic, rows).empty();
  }
};

TEST_F(PriceLogicTest, AProductMayBeOffByAYuanOrByItsRounding) {
  // 2.5 × 4 is 10, so 11 is a yuan off and passes while 11.01 fails. 128.02 is a yuan off 127.02
  // too, but neither figure is exact in binary, so a bare comparison could miss the limit.
  const std::pair<Row, bool> kCases[] = {
      {Priced(L"2.5", L"4", L"11"), true},
      {Priced(L"2.5", L"4", L"11.01"), false},
      {Priced(L"127.02", L"1", L"128.02"), true},
      {Priced(L"2.5", L"0", L"1"), true},
      {Priced(L"2.5", L"0", L"2"), false},
      {Priced(L"-2.5", L"4", L"-10"), true},
      // The quantity may have been 2.0005 or 1.9995.
      {Priced(L"10000", L"2", L"20005"), true},
      {Priced(L"10000", L"2", L"20006"), false},
      {Priced(L"10000", L"2", L"19995"), true},
      {Priced(L"10000", L"2", L"19994"), false},
      // The price may have been 2.504.
      {Priced(L"2.5", L"10000", L"25040"), true},
      {Priced(L"2.5", L"10000", L"25060"), false},
      // A credit, or a quantity taken away, is held to the same ranges.
      {Priced(L"-10000", L"2", L"-20005"), true},
      {Priced(L"-10000", L"2", L"-20006"), false},
      {Priced(L"-10000", L"2", L"-19995"), true},
      {Priced(L"-10000", L"2", L"-19994"), false},
      {Priced(L"10000", L"-2", L"-20005"), true},
      {Priced(L"-10000", L"-2", L"20005"), true},
      {Priced(L"-10000", L"-2", L"20006"), false},
      {Priced(L"-2.5", L"10000", L"-25040"), true},
      {Priced(L"-2.5", L"10000", L"-25060"), false},
      // At a quantity of 0.0005 and a total of 0.5 one end of the range is 0 / 0, which says
      // nothing; the other ends leave any price from 0 upwards open.
      {Priced(L"5000", L"0.0005", L"0.5"), true},
      {Priced(L"-5000", L"0.0005", L"0.5"), false},
      {Priced(L"-10000", L"0.0005", L"-0.5"), true},
      {Priced(L"10000", L"0.0005", L"-0.5"), false},
      {Priced(L"5000", L"-0.0005", L"-0.5"), true},
      {Priced(L"-5000", L"-0.0005", L"0.5"), true},
      {Priced(L"5000", L"-0.0005", L"0.5"), false},
  };
  for (const auto& [row, passes] : kCases) {
    EXPECT_EQ(Passes(check_key::kRowLogic, row), passes) << standin::ToUtf8(row.total);
  }
}

TEST_F(PriceLogicTest, AMaterialIsPricedByItsAveragePrice) {
  // 4 × 25 gives the total of 100 and 4 × 7 does not, so the result shows which price was read.
  Row steel = Priced(L"7", L"4", L"100");
  steel.avePrice = L"25";
  EXPECT_FALSE(Passes(check_key::kRowLogic, steel));
  traits = kMaterialTable;
  EXPECT_TRUE(Passes(check_key::kRowLogic, steel));
}

TEST_F(PriceLogicTest, CountsPricesAndQuantitiesThatStandAlone) {
  // A price of 0.00 counts as none, like an empty one. Row 4, with a quantity of 0, and row 5,
  // which lacks both, are spared. These findings clear logicOk but leave passed and errors alone.
  EXPECT_EQ(Check({{.key = L"nocomprice-logic"}, {.key = L"noamount-logic"}},
                  {Priced(L"", L"4", {}), Priced(L"0.00", L"4", {}), Priced(L"5", L"", {}),
                   Priced(L"5", L"4", {}), Priced(L"-5", L"0", {}), Priced(L"", L"", {})}),
            (Outcome{.logicOk = false, .logicErrors = 3}));
  EXPECT_EQ(
      MarksOf(*table),
      (Marks{{0, {L"nocomprice-logic"}}, {1, {L"nocomprice-logic"}}, {2, {L"noamount-logic"}}}));
  EXPECT_EQ(tally.noPriceCount, 2);
  EXPECT_EQ(tally.noAmountCount, 1);
}

TEST_F(PriceLogicTest, ABillsTotalLiesInTheRangeOfItsProducts) {
  // From 10,998.875 to 11,001.125; the rows' own totals do not matter.
  const Rows rows{Priced(L"100", L"10", L"1"), Priced(L"2000", L"5", L"1")};
  EXPECT_TRUE(AddsUp(rows, L"10999"));
  EXPECT_TRUE(AddsUp(rows, L"11001"));
  EXPECT_TRUE(AddsUp(rows, L"10998.88"));
  EXPECT_TRUE(AddsUp(rows, L"11001.12"));
  EXPECT_FALSE(AddsUp(rows, L"10998.87"));
  EXPECT_FALSE(AddsUp(rows, L"11001.13"));
  EXPECT_TRUE(AddsUp({Priced(L"-10000", L"1", L"-10000")}, L"-10000"));
  EXPECT_FALSE(AddsUp({Priced(L"-10000", L"1", L"-10000")}, L"-10006"));
  // A credit's range mirrors that of a charge: 9,999.45 to 10,000.55, which is 9,999 to 10,001 to
  // the yuan.
  EXPECT_TRUE(AddsUp({Priced(L"1000", L"10", L"1")}, L"10000.54"));
  EXPECT_TRUE(AddsUp({Priced(L"-1000", L"10", L"1")}, L"-10000.54"));
  EXPECT_TRUE(AddsUp({Priced(L"-1000", L"10", L"1")}, L"-9999.46"));
  EXPECT_TRUE(AddsUp({Priced(L"1000", L"-10", L"1")}, L"-9999.46"));
  EXPECT_FALSE(AddsUp({Priced(L"-1000", L"10", L"1")}, L"-10001.01"));
  EXPECT_FALSE(AddsUp({Priced(L"-1000", L"10", L"1")}, L"-9998.99"));
  host.SetPhase(ePrjPhaseType::Tender);
  // In a tender the total is not held to the products: 0 passes against 11,000.
  EXPECT_TRUE(AddsUp(rows, L"0"));
}

TEST_F(PriceLogicTest, ABillsTotalMayAlsoBeItsRangeRoundedToTheYuan) {
  // The exact low end in the first group is 10.035 × 9.9995, or 100.345. A total of 100 lies below
  // it and passes because both ends round to 100.
  const struct {
    Row row;
    CString total;
    bool passes;
  } kCases[] = {
      // From 100.345 to 100.455, or 100 to the yuan.
      {Priced(L"10.04", L"10", L"100.4"), L"100.40", true},
      {Priced(L"10.04", L"10", L"100.4"), L"100", true},
      {Priced(L"10.04", L"10", L"100.4"), L"100.46", false},
      {Priced(L"10.04", L"10", L"100.4"), L"99.99", false},
      // From 9.973 to 10.007, or 10 to the yuan.
      {Priced(L"3.33", L"3", L"9.99"), L"9.99", true},
      {Priced(L"3.33", L"3", L"9.99"), L"10", true},
      {Priced(L"3.33", L"3", L"9.99"), L"9.97", false},
      {Priced(L"3.33", L"3", L"9.99"), L"10.01", false},
  };
  for (const auto& [row, total, passes] : kCases) {
    EXPECT_EQ(AddsUp({row}, total), passes) << standin::ToUtf8(total);
  }
}

TEST_F(PriceLogicTest, ARenovationRowPricedByPercentAddsUpAsItsRowCheckReadsIt) {
  report = table_name::kInstallationBill;
  const Row commissioning{
      .name = L"系统调试", .unit = L"%", .amount = L"100", .price = L"1234", .total = L"1234"};
  const Rows rows{commissioning, {.name = L"合计", .total = L"1234"}};
  // Both rules are configured together, so a style that scaled the percentage in one but not in
  // the other would fail: 1234 × 100 / 100 is 1234, while unscaled it is 123,400.
  host.items.AddBillItems(report, {},
                          {{.key = CString(check_key::kRowLogic)}, {.key = CString(kTotalLogic)}});
  for (const Style renovation : {Style{12}, Style{13}, Style{14}}) {
    host.SetStyle(renovation);
    EXPECT_EQ(Check(rows), Outcome{}) << static_cast<int>(renovation);
  }
  // Elsewhere "%" is a unit like any other.
  host.SetStyle(kSubstation);
  EXPECT_TRUE(AddsUp({commissioning}, L"123400"));
  EXPECT_FALSE(AddsUp({commissioning}, L"1234"));
}

TEST_F(PriceLogicTest, TheLastRowStandsInForAMissingTotalRow) {
  const Row right = Priced(L"100", L"10", L"1000");
  EXPECT_EQ(MarksBy(kTotalLogic, {right, {.name = L"总价", .total = L"1000"}}), Marks{});
  EXPECT_EQ(MarksBy(kTotalLogic, {right, {.name = L"总价", .total = L"900"}}),
            Marked(kTotalLogic, {1}));
  EXPECT_EQ(MarksBy(kTotalLogic, {right, right}), Marks{});
  // This differs from the passing pair above in the first row's stated total alone. Without a 合计
  // row the stated totals therefore count: 900 against 1000.
  EXPECT_EQ(MarksBy(kTotalLogic, {Priced(L"100", L"10", L"900"), right}), Marked(kTotalLogic, {1}));
  EXPECT_EQ(MarksBy(kTotalLogic, {}), Marks{});
}

TEST_F(PriceLogicTest, APurchaseTableAddsItsTotalsAndFeesWithinFiveYuan) {
  report = table_name::kOwnerMaterials;
  traits = kMaterialTable;
  // 905 + 100 is 1005, five above the 1000 that passes, so the first fee counts here and the 50
  // does not.
  const Rows rows{Priced({}, L"1", L"905"),
                  {.total = L"100", .material = L"设备运杂费含税"},
                  {.total = L"50", .material = L"主材保管费"}};
  EXPECT_TRUE(AddsUp(rows, L"1000"));
  EXPECT_FALSE(AddsUp(rows, L"999.99"));
  // The totals add up to 5,000,000,500. Both limits must hold although 1000000.1 is inexact in
  // binary and is added 5000 times.
  EXPECT_TRUE(AddsUp(Rows(5000, Priced({}, L"1", L"1000000.1")), L"5000000495"));
  EXPECT_TRUE(AddsUp(Rows(5000, Priced({}, L"1", L"1000000.1")), L"5000000505"));

  host.SetStyle(kNetworkStyle);
  // 1055 is the sum with the 50 included. The network style does not include it by itself but does
  // in edition 24; the industry network style needs no such edition.
  EXPECT_FALSE(AddsUp(rows, L"1055"));
  host.SetEdition(24);
  EXPECT_TRUE(AddsUp(rows, L"1055"));
  host.SetEdition(0);
  host.SetStyle(kIndustryNetworkStyle);
  EXPECT_TRUE(AddsUp(rows, L"1055"));
}

}  // namespace
}  // namespace zentrix::test
