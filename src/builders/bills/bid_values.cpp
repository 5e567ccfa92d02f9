/*
 * Shows one bidder's item in a reference row. FillBidValues walks the bidder's columns and hands
 * each to the method for its kind, which reads the reference's figure from the row and the bid's
 * from the item or, for a ratio's difference, from the row. Differing values are gathered into one
 * flag, from which the row's mark is set at the end.
 */
#include "builders/bills/bid_values.h"

#include "builders/bills/bill_table.h"
#include "builders/core/deviations.h"
#include "frame/numbers.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

bool IsDeletedByClarification(const CQuanRow& row) {
  return IsOneOf(kDeletedByClarification, {row.GetText(column_key::kTenderClarification),
                                           row.GetText(field::kClarification)});
}

}  // namespace

void BidValues::FillBidValues(CQuanRow& row, IWorkItem& item) const {
  const CTextArray errorKeys = item.GetErrorKeys();
  // Starts from the comparison's own findings; a column can only turn it on, never off again.
  bool changed = HasCompareChecks(errorKeys);
  // Column order matters: the difference of a fee ratio reads the cell that an earlier value
  // column wrote in this same loop.
  for (const BidColumn& column : columns_) {
    switch (column.kind) {
      case BidColumn::Kind::Value:
        if (!ShowValue(row, item, column, errorKeys)) changed = true;
        break;
      case BidColumn::Kind::Percentage:
        ShowPercentage(row, item, column);
        break;
      case BidColumn::Kind::Difference:
        ShowDifference(row, item, column);
        break;
      case BidColumn::Kind::Other:
        break;
    }
  }
  row.NormalFlag() = true;
  ShowMark(row, changed);
  // The tender no longer has this item, so the bid adds it.
  if (grid_.analysis != PriceAnalysis::Unbalanced && IsDeletedByClarification(row)) {
    // Must come after ShowMark, whose mark it replaces, and after the normal flag was set, which
    // it takes back.
    SetMark(row, mark::kAdded, kFlagged);
    row.NormalFlag() = false;
  }
}

// Returns false when the value counts as changed, which also flags the reference's cell.
bool BidValues::ShowValue(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                          const CTextArray& errorKeys) const {
  const CString& value = item.GetField(column.field);
  // The same-price view ignores the comparison's errors. There a value fails only by being the
  // same as the reference's.
  bool ok =
      grid_.analysis == PriceAnalysis::SamePrice || IsComparableField(column.field, errorKeys);
  if (grid_.analysis == PriceAnalysis::SamePrice && IsSameUnitPrice(row, item, column)) {
    ok = false;
    row.CellFlag(column_key::kTenderComPrice) = kFlagged;
  }
  if (column.field != field::kFeeRatio) {
    row.SetCell(column.key, value, ok);
  } else if (IsBillItem(item)) {
    row.SetCell(column.key, CStringToolkit::DblToStr(CalcFeeRatio(item)), kNormal);
  } else {
    // Rows other than bill items have no ratio: the cell stays unwritten and nothing counts as
    // changed.
    return true;
  }
  if (!ok) row.CellFlag(column.referenceKey) = kFlagged;
  return ok;
}

bool BidValues::IsSameUnitPrice(const CQuanRow& row, const IWorkItem& item,
                                const BidColumn& column) const {
  const CString& price = item.GetField(column.field);
  // A total has no unit price that it could share with the reference's.
  if (column.header != L"综合单价" || (price.empty() && !IsBillItem(item))) return false;
  return grid_.rules.IsSamePrice(ToNumber(row.GetText(column_key::kTenderComPrice)),
                                 ToNumber(price));
}

void BidValues::ShowPercentage(CQuanRow& row, IWorkItem& item, const BidColumn& column) const {
  const ViewRules& rules = grid_.rules;
  // Taken from the row's text and not from its source item, so that the bidders' means count where
  // ApplyAverageBaseline has written them before the matching.
  const double reference = ToNumber(row.GetText(column.referenceKey));
  PercentageRule rule;
  switch (grid_.analysis) {
    case PriceAnalysis::Reasonableness:
      rule = {.tolerance = rules.unitPriceTolerance, .coloured = rules.coloursReasonableness};
      break;
    case PriceAnalysis::SamePrice:
      // Here a percentage is coloured only against a reference of zero; near prices are flagged by
      // ShowValue instead.
      rule = {.coloured = rules.coloursReasonableness && IsZero(reference)};
      break;
    case PriceAnalysis::Unbalanced:
      rule = {.coloured = rules.coloursUnbalanced};
      break;
  }
  const CQuanCell cell = PercentageCell(reference, BidValueOf(item, column.field), rule);
  if (grid_.analysis != PriceAnalysis::Unbalanced) item.SetHighlight(cell.flag == kFlagged);
  SetCell(row, column.key, cell);
}

void BidValues::ShowDifference(CQuanRow& row, const IWorkItem& item,
                               const BidColumn& column) const {
  const ViewRules& rules = grid_.rules;
  const bool showsShares = grid_.analysis == PriceAnalysis::Unbalanced;
  const double reference = ToNumber(row.GetText(column.referenceKey));
  if (showsShares && column.field == field::kFeeRatio) {
    // No item holds its ratio: it comes from the bidder's own column, further left.
    const double ratio = ToNumber(row.GetText(column.bidKey));
    SetCell(row, column.key, FeeRatioDifferenceCell(reference, ratio, rules.feeRatioTolerance));
    return;
  }
  // The view of shares heeds only its own colour setting, while the other views colour if either
  // setting is on.
  const bool coloured = rules.coloursUnbalanced || (!showsShares && rules.coloursReasonableness);
  SetCell(row, column.key, DifferenceCell(reference, BidValueOf(item, column.field), coloured));
}

void BidValues::ShowMark(CQuanRow& row, bool changed) const {
  // Side by side, the mark also tells what was found for the other bidders.
  const CString earlier = grid_.multiBidder ? row.GetText(mark::kColumn) : CString();
  // An empty mark is written only if no earlier bidder left one. If the first bidder changed a
  // value and the second did not, neither branch runs and the first one's mark stays.
  if (!changed && earlier.empty()) {
    SetMark(row, {}, kNormal);
  } else if (!Contains(earlier, mark::kChanged) && earlier != mark::kAdded) {
    // Rows already marked as changed are passed over, so three bidders with changes still leave
    // the word once.
    SetMark(row, earlier + mark::kChanged,
            grid_.analysis == PriceAnalysis::Unbalanced && grid_.rules.limitMode);
  }
}

}  // namespace zentrix
