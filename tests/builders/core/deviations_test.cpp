/*
 * Checks the cells that show a deviation as a percentage or an amount, and the rules that
 * ViewRules draws from the project's settings. The cell functions take plain numbers; the rules
 * are built anew for each check, once its settings are written.
 */
#include "builders/core/deviations.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace zentrix::test {
namespace {

// A trailing star stands for a flag that is false.
CString Shown(const CQuanCell& cell) { return cell.text + (cell.flag ? L"" : L"*"); }

TEST(Deviations, PercentagesAreFlaggedBeyondTheToleranceAndColouredBeyondEachBound) {
  // The share is (reference - value) / reference, rounded to two places before it meets the
  // tolerance, whose sign is ignored: 105.004 against 100 shows -5 and keeps its flag, 105.005
  // shows -5.01 and loses it. A bound itself keeps the milder colour: 20 is GREEN, -20.01 BLUE.
  const struct {
    double reference;
    double value;
    TextView plain;
    TextView coloured;
  } kCases[] = {
      {100, 100, L"0", L"0"},
      {1.1, 1.045, L"5", L"5#GREEN↓*"},
      {100, 105.004, L"-5", L"-5#GREEN↑*"},
      {100, 105.005, L"-5.01*", L"-5.01#GREEN↑*"},
      {0.7, 0.56, L"20*", L"20#GREEN↓*"},
      {100, 120.01, L"-20.01*", L"-20.01#BLUE↑*"},
      {100, 50, L"50*", L"50#BLUE↓*"},
      {100, 0, L"100*", L"100#YELLOW↓*"},
      {100, 200.01, L"-100.01*", L"-100.01#RED↑*"},
      {0, 3, L"∞*", L"∞#RED↑*"},
      {0, 0, L"", L""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Shown(PercentageCell(c.reference, c.value, {.tolerance = -5})), c.plain);
    EXPECT_EQ(Shown(PercentageCell(c.reference, c.value, {5, true})), c.coloured);
  }
}

TEST(Deviations, AmountsAreColouredFromEachBoundOn) {
  EXPECT_EQ(Shown(DifferenceCell(9999.99, 0, true)), L"9999.99");
  // The .01 is inexact in binary, so the raw difference may miss 10000, yet it must count as
  // reaching the bound, which here takes the stronger colour.
  EXPECT_EQ(Shown(DifferenceCell(16384.01, 6384.01, true)), L"10000#BLUE*");
  EXPECT_EQ(Shown(DifferenceCell(0, 100000, true)), L"-100000#YELLOW*");
  EXPECT_EQ(Shown(DifferenceCell(500000, 0, true)), L"500000#RED*");
  EXPECT_EQ(Shown(DifferenceCell(500000, 0, false)), L"500000");
}

TEST(Deviations, SamePriceIsUnderOneFenOrWithinTheTolerance) {
  // With a blank tolerance the gap must be under 0.01 once rounded, since 10.01 - 10 falls just
  // short of that in binary. A written 0 is a tolerance too, and parts 10 from 10.001.
  const struct {
    TextView tolerance;
    double reference;
    double value;
    bool same;
  } kCases[] = {
      {L"", 12.345, 12.34, true}, {L" ", 10.01, 10, false},   {L"", 0, 0, true},
      {L"0.5", 100, 99.5, true},  {L"0.5", 100, 99.4, false}, {L"-0.1", 10, 10.01, true},
      {L"0.5", 0, 0, false},      {L"0", 10, 10.001, false},
  };
  TestHost host;
  for (const auto& c : kCases) {
    host.SetInfo(ePrjInfoEnum::SamePriceTolerance, c.tolerance);
    EXPECT_EQ(ViewRules(host.project, L"").IsSamePrice(c.reference, c.value), c.same)
        << c.reference << " against " << c.value;
  }
}

TEST(Deviations, LimitModeGoesByTheEditionAndTheGridsOwnBaseline) {
  TestHost host;
  const auto limitMode = [&](TextView grid) { return ViewRules(host.project, grid).limitMode; };
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kPriceLimit);
  EXPECT_FALSE(limitMode(L"报价合理性分析"));
  host.SetEdition(14);
  EXPECT_TRUE(limitMode(L"建筑报价合理性分析"));
  // This grid goes by UnbalancedBaseline, not yet set here, whatever ReasonBaseline says.
  EXPECT_FALSE(limitMode(L"不平衡报价分析"));
  host.SetInfo(ePrjInfoEnum::UnbalancedBaseline, baseline::kPriceLimit);
  EXPECT_TRUE(limitMode(L"不平衡报价分析"));
  EXPECT_FALSE(limitMode(L"同价对比分析"));
}

}  // namespace
}  // namespace zentrix::test
