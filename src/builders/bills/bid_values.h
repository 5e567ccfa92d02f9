#pragma once

#include "builders/bills/bill_grid.h"
#include "builders/core/columns.h"

namespace zentrix {

// Writes one bidder's matched items into their rows: values, differences, percentages and the mark.
class BidValues {
 public:
  // The only bidder of a grid has no name.
  BidValues(const BillGrid& grid, TextView bidder)
      : grid_(grid), columns_(ParseBidColumns(grid.columns, bidder)) {}

  void FillBidValues(CQuanRow& row, IWorkItem& item) const;

 private:
  // False when the value is one that the view points out.
  bool ShowValue(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                 const CTextArray& errorKeys) const;
  bool IsSameUnitPrice(const CQuanRow& row, const IWorkItem& item, const BidColumn& column) const;
  void ShowPercentage(CQuanRow& row, IWorkItem& item, const BidColumn& column) const;
  void ShowDifference(CQuanRow& row, const IWorkItem& item, const BidColumn& column) const;
  void ShowMark(CQuanRow& row, bool changed) const;

  const BillGrid& grid_;
  BidColumns columns_;
};

}  // namespace zentrix
