/*
 * FillMatchedPair writes one item into a row, choosing by each column's kind between the bid's
 * value, its difference from the reference and its percentage. The reference figures are read back
 * from the row's own cells, so the baseline has to be in the row beforehand. The analysis selects
 * the tolerance and the way of flagging, and limit mode changes how cells are coloured.
 */
#include "builders/norms/fee_bid_cells.h"

#include <utility>

#include "frame/numbers.h"
#include "host/names.h"

namespace zentrix {

FeeBidCells::FeeBidCells(const ViewRules& rules, PriceAnalysis analysis, BidColumns columns)
    : rules_(rules), analysis_(analysis), columns_(std::move(columns)) {}

void FeeBidCells::FillMatchedPair(CQuanRow& row, const IWorkItem& item, Pairing pairing) const {
  if (RelabelsRows()) {
    row.SetCell(column_key::kTenderName, item.GetName(), kNormal);
    row.SetCell(column_key::kTenderOrder, item.GetOrder(), kNormal);
  }
  // The order of the columns matters: a fee-ratio difference reads the bid's ratio from the row's
  // `bidKey` cell, which has to be filled by then.
  for (const BidColumn& column : columns_) {
    if (column.kind == BidColumn::Kind::Value) {
      SetCell(row, column.key, ValueCell(row, item, column, pairing));
    } else if (pairing.isNew) {
      // A new item has no reference to measure against, so its difference and percentage cells
      // stay blank and carry only a flag.
      row.SetCell(column.key, {}, rules_.UnlessLimitMode(kFlagged));
    } else if (column.kind == BidColumn::Kind::Difference) {
      SetCell(row, column.key, Difference(row, item, column));
    } else if (column.kind == BidColumn::Kind::Percentage) {
      SetCell(row, column.key, Percentage(row, item, column));
    }
  }
}

// Flags the reference's amount too, where the same-price view flags the bidder's.
CQuanCell FeeBidCells::ValueCell(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                                 Pairing pairing) const {
  const CString& text = item.GetField(column.field);
  bool flagged = pairing.isNew;
  if (analysis_ == PriceAnalysis::SamePrice && column.header == L"金额" && pairing.isLeaf) {
    const double reference = ToNumber(row.GetText(column_key::kTenderTotalPrice));
    flagged = flagged || rules_.IsSamePrice(reference, ToNumber(text));
    // A new item arrives here already flagged, so the reference's cell is flagged whatever the two
    // amounts are.
    if (flagged) row.CellFlag(column_key::kTenderTotalPrice) = kFlagged;
  }
  // The ratio is calculated, not copied from the item's text, and returns without a flag of its
  // own, even for a new item.
  if (column.field == field::kFeeRatio) return {CStringToolkit::DblToStr(CalcFeeRatio(item))};
  return {text, rules_.UnlessLimitMode(flagged ? kFlagged : kNormal)};
}

CQuanCell FeeBidCells::Difference(const CQuanRow& row, const IWorkItem& item,
                                  const BidColumn& column) const {
  const double reference = ToNumber(row.GetText(column.referenceKey));
  if (column.field != field::kFeeRatio) {
    return DifferenceCell(reference, ToNumber(item.GetField(column.field)), rules_.limitMode);
  }
  // Only fee ratios get this far; the unbalanced analysis has a tolerance of its own for them.
  const double tolerance =
      analysis_ == PriceAnalysis::Unbalanced ? rules_.feeRatioTolerance : rules_.unitPriceTolerance;
  return FeeRatioDifferenceCell(reference, ToNumber(row.GetText(column.bidKey)), tolerance);
}

CQuanCell FeeBidCells::Percentage(const CQuanRow& row, const IWorkItem& item,
                                  const BidColumn& column) const {
  const double reference = ToNumber(row.GetText(column.referenceKey));
  const double value = BidValueOf(item, column.field);
  if (analysis_ != PriceAnalysis::SamePrice) {
    return PercentageCell(reference, value,
                          {.tolerance = rules_.unitPriceTolerance, .coloured = rules_.limitMode});
  }
  // The same-price view flags no percentage, not even "∞", unless limit mode colours it.
  const bool coloured = rules_.limitMode && (IsZero(reference) || !rules_.reasonablenessGrid);
  // In limit mode the reasonableness grid colours a percentage only where the reference is zero: 0
  // is coloured, 200 is not. Other grids colour both.
  CQuanCell cell = PercentageCell(reference, value, {.coloured = coloured});
  if (!coloured) cell.flag = kNormal;
  return cell;
}

}  // namespace zentrix
