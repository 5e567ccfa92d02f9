/*
 * Writes one bid's items into the reference rows and then adds rows for the rest. MatchBidItems
 * runs a BidMatcher over the bid in table order; BidPlacement decides where each item goes, and
 * the matcher fills the row, adds to it or queues the item. Added rows come only after the whole
 * bid is placed. The grid is shared by successive bidders, so its state carries over from one call
 * to the next.
 */
#include "builders/bills/bid_matching.h"

#include <map>
#include <utility>

#include "builders/bills/bid_placement.h"
#include "builders/bills/bid_values.h"
#include "builders/bills/bill_table.h"
#include "builders/bills/measure_rows.h"
#include "builders/bills/unmatched_items.h"
#include "builders/core/builder.h"
#include "frame/rows.h"

namespace zentrix {
namespace {

class BidMatcher {
 public:
  // By the rank of the reference row that was found last before them; 0 before any was.
  using Queues = std::map<std::size_t, RowList>;

  BidMatcher(BillGrid& grid, const IQuantityMgr& bid, TextView bidder)
      : grid_(grid),
        placement_(grid, bid),
        values_(grid, bidder),
        bidPrefix_(BidderPrefix(bidder)) {}

  // Gives the items that found no place.
  Queues FillRows() {
    using enum BidPlacement::Outcome;
    Queues unmatched;
    std::size_t anchor = 0;
    for (IWorkItem* item : placement_.Items()) {
      const auto [outcome, reference] = placement_.PlaceNext(*item);
      // Moves before the queueing below, so an item whose row is already taken queues at that row.
      // After a match at rank 4, items without any reference queue under 4 until another row is
      // found.
      if (reference) anchor = reference->rank;
      if (outcome == Unplaced) unmatched[anchor].push_back(item);
      if (!reference) continue;
      if (outcome == Fills) Fill(*item, *reference->row);
      // Happens only on a row that an earlier item of this bid has filled, so the values to add to
      // are there.
      if (outcome == AddsUp) AddUp(*item, *reference->row);
    }
    return unmatched;
  }

 private:
  void Fill(IWorkItem& item, CQuanRow& row) {
    row.SetMatchedItem(&item);
    grid_.NoteFilledBy(row, item);
    values_.FillBidValues(row, item);
  }

  void AddUp(const IWorkItem& item, CQuanRow& row) const {
    MergeInto(row, item, row.CellFlag(L"招标.amount"), kNormal, bidPrefix_);
  }

  BillGrid& grid_;
  BidPlacement placement_;
  BidValues values_;
  CString bidPrefix_;  // Of the columns that hold this bidder's values.
};

}  // namespace

void MatchBidItems(BillGrid& grid, const IQuantityMgr* bid, TextView bidder) {
  if (!bid) return;
  const BidMatcher::Queues queues = BidMatcher(grid, *bid, bidder).FillRows();
  // The exchange must stay last: it sets the flag only when there are items to head in an
  // analysis, so the title appears once for all bidders.
  if (!queues.empty() && grid.rules.IsAnalysis() && !std::exchange(grid.hasAddedItemsTitle, true)) {
    grid.AppendTitle(Contains(bid->GetName(), L"拆除") ? 0 : 1, kAddedItemsTitle);
  }
  UnmatchedItems unmatched(grid, *bid, bidder);
  for (const auto& [anchor, items] : queues) unmatched.AddUnmatchedBidItems(items);
  if (Contains(grid.columns.gridName, L"对比")) AppendBidSectionRows(grid, *bid, bidder);
}

}  // namespace zentrix
