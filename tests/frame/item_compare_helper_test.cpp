#include "frame/item_compare_helper.h"

#include <gtest/gtest.h>

namespace zentrix {
namespace {

struct Pair {
  TextView a;
  TextView b;
  bool same;
};

TEST(ItemCompareHelper, NamesIgnoreCaseWidthPunctuationAndBlanks) {
  const Pair kPairs[] = {
      {L"钢管 Φ20", L"钢管Φ20", true}, {L"A、B。", L"a,b.", true},
      {L"ＤＮ100", L"dn100", true},    {L"“甲”：2×3\r\n\t‘乙’？", L"\"甲\":2*3'乙'?", true},
      {L"[ ]", L"（）", true},         {L"[a]", L"(a)", false},
      {L"Φ20", L"φ20", false},         {L"2.5m", L"25m", false},
  };
  for (const auto& [a, b, same] : kPairs) {
    EXPECT_EQ(CItemCompareHelper::IsSameName(a, b), same) << CString(a);
  }
}

TEST(ItemCompareHelper, UnitsIgnoreTheirSpellingToo) {
  const Pair kPairs[] = {
      {L"m³", L"M3", true},   {L"吨", L"T", true},         {L"千米", L"KM", true},
      {L"千伏", L"kV", true}, {L"平方米", L"平方m", true}, {L"m²", L"平方米", false},
      {L"m²", L"m³", false},
  };
  for (const auto& [a, b, same] : kPairs) {
    EXPECT_EQ(CItemCompareHelper::IsSameUnit(a, b), same) << CString(a);
  }
}

TEST(ItemCompareHelper, NumbersAgreeUpToAndIncludingTheTolerance) {
  const struct {
    Pair numbers;
    double tolerance;
  } kCases[] = {
      {{L"10.0", L"10.5", true}, 0.5},
      {{L"10", L"10.6", false}, 0.5},
      {{L"10", L"10.0000000001", true}, 0},
      {{L"10", L"10.001", false}, 0},
      {{L"134217727.02", L"134217728.02", true}, 1},
      {{L"134217727.02", L"134217728.03", false}, 1},
      {{L"", L"nan", true}, 0},
  };
  for (const auto& [numbers, tolerance] : kCases) {
    EXPECT_EQ(CItemCompareHelper::IsNumTextEqual(numbers.a, numbers.b, tolerance), numbers.same)
        << CString(numbers.b);
  }
}

TEST(ItemCompareHelper, QuantityPrecisionIsAHundredthWithoutASetting) {
  const CItemCompareHelper& helper = CItemCompareHelper::GetInstance();
  EXPECT_TRUE(helper.IsWithinPrecision(L"1.01", L"1.02"));
  EXPECT_FALSE(helper.IsWithinPrecision(L"1.021", L"1.01"));
}

}  // namespace
}  // namespace zentrix
