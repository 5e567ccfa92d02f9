/*
 * Checks how numbers are read from text, rounded, written and compared. Most tests run a table of
 * cases through the conversion functions, without files or shared state. Values that can't be read
 * or written as finite numbers give 0 rather than an error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "host/foundation.h"

namespace {

TEST(Numbers, ATextReadsAsItsLeadingNumber) {
  // Reading stops at the first character that doesn't fit, so 1,200 gives 1, and the e in 2e is
  // ignored because no digits follow. Unlike strtod, it takes no hexadecimal, nan or inf, and a
  // number too large gives 0.
  const std::pair<TextView, double> kCases[] = {
      {L"128.02", 128.02},
      {L" \t-3.5元", -3.5},
      {L"+.5", 0.5},
      {L"7.", 7},
      {L"1,200", 1},
      {L"1.5e3", 1500},
      {L"2e", 2},
      {L"0.30000000000000004", 0.1 + 0.2},
      {L"12345678901234567890", 12345678901234567890.0},
      {L"", 0},
      {L"+-1", 0},
      {L"约5", 0},
      {L"0x10", 0},
      {L"nan", 0},
      {L"inf", 0},
      {L"1e999", 0},
      {L"-1e999", 0},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(CStringToolkit::StrToDouble(text), value) << CString(text);
  }
}

TEST(Numbers, AWholeNumberIsHeldToTheRangeOfInt) {
  // Decimals are cut off towards zero, and numbers beyond the range stop at its ends.
  const std::pair<TextView, int> kCases[] = {
      {L" 12abc", 12},
      {L"-7.9", -7},
      {L"abc", 0},
      {L"2147483648", INT_MAX},
      {L"-99999999999999999999999", INT_MIN},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(CStringToolkit::StrToIntW(text), value) << CString(text);
  }
  // The positive counterpart doesn't fit into an int, so the sign can't be dealt with by negating.
  EXPECT_EQ(CStringToolkit::IntToStr(INT_MIN), L"-2147483648");
}

TEST(Numbers, OnlyAWholeTextIsANumber) {
  for (const auto* text : {L"12", L"-0.5", L"3."})
    EXPECT_TRUE(CStringToolkit::CheckIsNumber(text)) << text;
  for (const auto* text : {L"", L"-", L".", L"1.2.3", L"12a", L"一", L"nan"}) {
    EXPECT_FALSE(CStringToolkit::CheckIsNumber(text)) << text;
  }
}

TEST(Numbers, RoundHalfAwayFromZeroOnTheDecimalValue) {
  const struct {
    double value;
    int places;
    TextView text;
  } kCases[] = {
      {2.675, 2, L"2.68"},
      {1.005, 2, L"1.01"},
      {-1.005, 2, L"-1.01"},
      {1.00499999999999, 2, L"1.00"},
      {1.15 * 0.7, 2, L"0.81"},
      {2.5, 0, L"3"},
      {99.995, 2, L"100.00"},
      {0.04, 3, L"0.040"},
      {-0.004, 2, L"0.00"},
      {999999999.9999995, 6, L"1000000000.000000"},
      {1234567890123.125, 2, L"1234567890123.13"},
      {0.1, 18, L"0.100000000000000000"},
      {1e21, 0, L"1000000000000000000000"},
  };
  for (const auto& [value, places, text] : kCases) {
    EXPECT_EQ(DataConvert::Float2TextEx(value, places, true), CString(text));
    EXPECT_EQ(DataConvert::FloatRound2(value, places), std::stod(CString(text))) << CString(text);
  }
}

TEST(Numbers, AreWrittenWithoutExponentOrTrailingZeros) {
  EXPECT_EQ(CStringToolkit::DblToStr(1200), L"1200");
  EXPECT_EQ(CStringToolkit::DblToStr(2.0 / 3), L"0.666667");
  EXPECT_EQ(CStringToolkit::DblToStr(-1e-7), L"0");
  EXPECT_EQ(CStringToolkit::DblToStr(NAN), L"0");
  EXPECT_EQ(DataConvert::Float2Text(100, 0, false), L"100");
  // Without padding a huge number of places adds nothing, and -1 means as many digits as the value
  // needs.
  EXPECT_EQ(DataConvert::Float2Text(1.5, INT_MAX, false), L"1.5");
  EXPECT_EQ(DataConvert::Float2Text(1e-7, -1, false), L"0.0000001");
  EXPECT_EQ(DataConvert::Float2Text(0.1 + 0.2, -1, false), L"0.30000000000000004");
  EXPECT_EQ(DataConvert::Float2Text(-0.0, -1, false), L"0");
}

TEST(Numbers, AreEqualWithinLessThanHalfOfTheLastPlace) {
  // With 2 places the bound is 0.005: a difference of 0.0049 passes and 0.0051 doesn't. Exactly
  // half, as with 1.5 and 0 places, is already different.
  EXPECT_TRUE(DataConvert::FloatEqual(1, 1.0049, 2));
  EXPECT_FALSE(DataConvert::FloatEqual(1, 1.0051, 2));
  EXPECT_FALSE(DataConvert::FloatEqual(1, 1.5, 0));
  // Without a number of places the bound lies between 4e-10 and 6e-10.
  EXPECT_TRUE(DataConvert::FloatEqual(0, 4e-10));
  EXPECT_FALSE(DataConvert::FloatEqual(0, -6e-10));
}

}  // namespace
