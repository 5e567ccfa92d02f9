// How a grid shows that a bidder's value departs from the reference's.
#pragma once

#include <optional>
#include <utility>

#include "host/grid.h"
#include "host/project.h"

namespace zentrix {

// Stands above the rows that an analysis adds for items which only bidders have.
inline constexpr wchar_t kAddedItemsTitle[] = L"对比单项新增清单";

// The clarification flag of a tender item that a clarification has deleted.
inline constexpr wchar_t kDeletedByClarification[] = L"澄（删）";

// What the grid's name, the edition and the project's settings make of a view. Read once per build.
struct ViewRules {
  ViewRules(IProject& project, TextView gridName);

  bool IsAnalysis() const { return reasonablenessGrid || unbalancedGrid || samePriceGrid; }
  // For the cells that limit mode leaves unflagged, so that its colours stand out.
  bool UnlessLimitMode(bool flag) const { return flag || limitMode; }
  // Whether a bid follows the reference so closely that the same-price view flags both.
  bool IsSamePrice(double reference, double value) const;

  bool reasonablenessGrid;
  bool unbalancedGrid;
  bool samePriceGrid;
  // The view's baseline is the price limit, in the edition that colours deviations from it.
  bool limitMode;
  // Limit mode, and the price limit is the baseline of that analysis, whichever the grid shows.
  bool coloursReasonableness;
  bool coloursUnbalanced;
  double unitPriceTolerance;                 // Percent.
  double feeRatioTolerance;                  // Percentage points.
  std::optional<double> samePriceTolerance;  // Percent.
};

// |value| ≤ |tolerance|, the boundary included whatever binary rounding makes of it.
bool IsWithinTolerance(double value, double tolerance);

// By how many percent the value lies below a reference that is not 0.
double PercentBelow(double reference, double value);

// The part's share in percent, to two places; 0 when the total is 0.
double ShareOf(double part, double total);

// The share of the item's total price in the total of its own table.
double CalcFeeRatio(const IWorkItem& item);

// The number that a bid item gives a field of the grid. A bill item holds no share of its own: it
// has the one that its bidder's share column shows.
double BidValueOf(const IWorkItem& item, TextView fieldName);

// The tags from which the host takes a cell's colour and arrow; empty when there is none.
CString AmountColourTag(double difference);
CString PercentColourTag(double percent);

// reference − value. Flagged only when it is `coloured` and large enough for a tag.
CQuanCell DifferenceCell(double reference, double value, bool coloured);

// The difference of two fee ratios, flagged beyond the tolerance.
CQuanCell FeeRatioDifferenceCell(double reference, double value, double tolerance);

struct PercentageRule {
  std::optional<double> tolerance;  // Without one, no percentage is flagged for its size.
  bool coloured = false;            // Tags and flags every percentage but 0, and "∞" as well.
};

// PercentBelow, to two places. Against a reference of 0 it is "∞" and flagged, or empty when the
// value is 0 too.
CQuanCell PercentageCell(double reference, double value, const PercentageRule& rule);

inline void SetCell(CQuanRow& row, TextView column, CQuanCell cell) {
  row.SetCell(column, std::move(cell.text), cell.flag);
}

}  // namespace zentrix
