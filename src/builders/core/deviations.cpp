/*
 * Measures how far a bid lies from its reference and renders the result as a cell with text, a
 * flag and perhaps a colour tag. ViewRules takes the grid name and the project's settings; the
 * arithmetic helpers give differences, percentages and shares, and the cell functions combine
 * these with tolerances and colour bands. A positive difference means that the bid is the lower
 * one.
 */
#include "builders/core/deviations.h"

#include <cmath>

#include "frame/numbers.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr int kRatioPlaces = 2;
constexpr double kOneFen = 0.01;
constexpr wchar_t kInfinite[] = L"∞";

// Both tables run from the highest start down, since the lookups return the first band that fits:
// 120000 meets 100000 before 10000.
struct ColourBand {
  double start;
  TextView tag;
};

// An amount is in a band from its start on, a percentage only beyond it.
constexpr ColourBand kAmountBands[] = {{500000, L"#RED"}, {100000, L"#YELLOW"}, {10000, L"#BLUE"}};
constexpr ColourBand kPercentBands[] = {
    {100, L"#RED"}, {50, L"#YELLOW"}, {20, L"#BLUE"}, {0, L"#GREEN"}};

bool IsAgainstLimit(IProject& project, ePrjInfoEnum baselineSetting) {
  return Info(project, baselineSetting) == baseline::kPriceLimit;
}

std::optional<double> OptionalNumber(TextView text) {
  // A blank setting has to stay distinct from 0, because IsSamePrice then applies its fixed limit
  // instead.
  return Trim(text).empty() ? std::nullopt : std::optional(ToNumber(text));
}

CQuanCell Tagged(const CQuanCell& cell, const CString& tag) {
  // A tag flags the cell even if its value was tolerated.
  return tag.empty() ? cell : CQuanCell{cell.text + tag, kFlagged};
}

}  // namespace

// limitMode reads the grid flags and is itself read by the two colour flags, so the members must
// stay declared in this order.
ViewRules::ViewRules(IProject& project, TextView gridName)
    : reasonablenessGrid(Contains(gridName, L"报价合理性分析")),
      unbalancedGrid(Contains(gridName, L"不平衡报价分析")),
      samePriceGrid(Contains(gridName, L"同价对比分析")),
      limitMode(ColoursAgainstPriceLimit(CurrentEdition()) &&
                (reasonablenessGrid || unbalancedGrid) &&
                IsAgainstLimit(project, reasonablenessGrid ? ePrjInfoEnum::ReasonBaseline
                                                           : ePrjInfoEnum::UnbalancedBaseline)),
      coloursReasonableness(limitMode && IsAgainstLimit(project, ePrjInfoEnum::ReasonBaseline)),
      coloursUnbalanced(limitMode && IsAgainstLimit(project, ePrjInfoEnum::UnbalancedBaseline)),
      unitPriceTolerance(ToNumber(Info(project, ePrjInfoEnum::UnitPriceTolerance))),
      feeRatioTolerance(ToNumber(Info(project, ePrjInfoEnum::FeeRatioTolerance))),
      samePriceTolerance(OptionalNumber(Info(project, ePrjInfoEnum::SamePriceTolerance))) {}

bool ViewRules::IsSamePrice(double reference, double value) const {
  if (!samePriceTolerance) return IsBelow(DecimalDistance(reference, value), kOneFen);
  // The test for a positive reference guards the division. 200 against 198 is 1 percent below, the
  // same price at a tolerance of 1.
  return reference > 0 && IsWithinTolerance(PercentBelow(reference, value), *samePriceTolerance);
}

bool IsWithinTolerance(double value, double tolerance) {
  // Taking the tolerance's absolute value makes a setting of -5 count as 5.
  return IsAtMost(std::abs(value), std::abs(tolerance));
}

double PercentBelow(double reference, double value) {
  // 200 against 150 gives 25, and against 250 it gives -25. The caller has to rule out a reference
  // of 0.
  return DecimalDifference(reference, value) / reference * 100;
}

double ShareOf(double part, double total) {
  return IsZero(total) ? 0 : DataConvert::FloatRound2(part / total * 100, kRatioPlaces);
}

double CalcFeeRatio(const IWorkItem& item) {
  return ShareOf(ToNumber(item.GetTotalPrice()), item.GetQuantityMgr().GetTotalValue());
}

double BidValueOf(const IWorkItem& item, TextView fieldName) {
  if (fieldName == field::kFeeRatio && IsBillItem(item)) return CalcFeeRatio(item);
  return ToNumber(item.GetField(fieldName));
}

CString AmountColourTag(double difference) {
  for (const auto& [start, tag] : kAmountBands) {
    if (IsAtMost(start, std::abs(difference))) return CString(tag);
  }
  return {};
}

CString PercentColourTag(double percent) {
  for (const auto& [start, tag] : kPercentBands) {
    // 60 gives "#YELLOW↓", as the bid is lower, and -60 gives "#YELLOW↑".
    if (IsBelow(start, std::abs(percent))) return Concat(tag, percent > 0 ? L"↓" : L"↑");
  }
  return {};
}

CQuanCell DifferenceCell(double reference, double value, bool coloured) {
  const double difference = DecimalDifference(reference, value);
  return Tagged({CStringToolkit::DblToStr(difference)},
                coloured ? AmountColourTag(difference) : L"");
}

CQuanCell FeeRatioDifferenceCell(double reference, double value, double tolerance) {
  const double difference = DecimalDifference(reference, value);
  // A true flag means a normal cell, so the result of the tolerance test is stored as it is.
  return {CStringToolkit::DblToStr(difference), IsWithinTolerance(difference, tolerance)};
}

CQuanCell PercentageCell(double reference, double value, const PercentageRule& rule) {
  if (IsZero(reference)) {
    return IsZero(value) ? CQuanCell()
                         : Tagged({kInfinite, kFlagged}, rule.coloured ? L"#RED↑" : L"");
  }
  // Rounding comes before the tolerance test, so 5.004 passes a tolerance of 5. 200 against 150
  // under a tolerance of 10 gives a flagged 25, with "#BLUE↓" added when coloured.
  const double percent = DataConvert::FloatRound2(PercentBelow(reference, value), kRatioPlaces);
  const bool tolerated = !rule.tolerance || IsWithinTolerance(percent, *rule.tolerance);
  return Tagged({CStringToolkit::DblToStr(percent), tolerated},
                rule.coloured ? PercentColourTag(percent) : L"");
}

}  // namespace zentrix
