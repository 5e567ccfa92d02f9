#pragma once

#include "builders/core/baseline.h"
#include "builders/core/columns.h"
#include "builders/core/deviations.h"

namespace zentrix {

// Writes one bidder's fee items into that bidder's columns of an analysis grid.
class FeeBidCells {
 public:
  // `rules` must outlive this object.
  FeeBidCells(const ViewRules& rules, PriceAnalysis analysis, BidColumns columns);

  // Whether a row that is filled takes the bid item's name and order for the reference's.
  bool RelabelsRows() const { return rules_.IsAnalysis() && !columns_.empty(); }

  struct Pairing {
    bool isNew = false;  // The baseline lacks the item.
    bool isLeaf = true;  // Its amount is no sum of other rows, and so may be a same price.
  };
  void FillMatchedPair(CQuanRow& row, const IWorkItem& item, Pairing pairing) const;

 private:
  CQuanCell ValueCell(CQuanRow& row, const IWorkItem& item, const BidColumn& column,
                      Pairing pairing) const;
  CQuanCell Difference(const CQuanRow& row, const IWorkItem& item, const BidColumn& column) const;
  CQuanCell Percentage(const CQuanRow& row, const IWorkItem& item, const BidColumn& column) const;

  const ViewRules& rules_;
  PriceAnalysis analysis_;
  BidColumns columns_;
};

}  // namespace zentrix
