#pragma once

#include "builders/bills/bill_grid.h"
#include "builders/bills/bill_table.h"
#include "builders/core/columns.h"
#include "frame/rows.h"

namespace zentrix {

// Adds rows for the items of one bid that found no row of the reference.
class UnmatchedItems {
 public:
  UnmatchedItems(BillGrid& grid, const IQuantityMgr& bid, TextView bidder);

  // A repeated material joins the row of its first item, also from an earlier call.
  void AddUnmatchedBidItems(const RowList& items);

 private:
  bool MergeIntoEarlierRow(const IWorkItem& item);
  void AddRow(IWorkItem& item);
  void ShowMark(CQuanRow& row, const IWorkItem& item) const;
  void ShowValue(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                 const CTextArray& errorKeys) const;
  bool IsUnderBidderAddedHeading(const IWorkItem& item) const;

  BillGrid& grid_;
  BillTableRules table_;
  BidColumns columns_;
  CString bidPrefix_;            // Of the columns that hold this bidder's values.
  bool pricesHaveNoReference_;   // The view is about unit prices, and flags an added item's.
  TextMap<bool> addedByBidder_;  // By the first item of each code.
  TextMap<CQuanRow*> byMaterial_;
};

}  // namespace zentrix
