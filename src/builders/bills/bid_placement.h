// Where the items of one bid go among the reference rows of a bill view.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "builders/bills/bill_grid.h"
#include "builders/bills/bill_table.h"
#include "frame/rows.h"
#include "host/text_index.h"

namespace zentrix {

// Places a bid's items on the grid's reference rows, one item after the other in table order, by
// the rule that the matcher follows, so that whatever reads a row's bid items reads the same ones.
// The grid and the table must outlive this object.
class BidPlacement {
 public:
  enum class Outcome {
    Skipped,   // No part of the matching, such as a heading.
    Unplaced,  // Becomes an added row.
    Fills,     // The row shows its values.
    AddsUp,    // A repeat of the material that fills the row, added into its quantity and total.
  };
  struct Place {
    Outcome outcome = Outcome::Skipped;
    const BillGrid::ReferenceRow* reference = nullptr;  // Also of an item that could not take it.
  };

  BidPlacement(const BillGrid& grid, const IQuantityMgr& bid);

  const RowList& Items() const { return items_; }
  const BillTableRules& Rules() const { return table_; }

  // Must be called for the items in their order, each once.
  Place PlaceNext(const IWorkItem& item);

 private:
  // The places of a repeated key's rows, counted from 0, by the spelling of each row's code, and
  // which of them an item took. Each look for a free place goes on from where the last one of its
  // kind stopped, so that all of them together pass each place at most twice: a constant time a
  // look, however many rows the key has.
  class SpeltPlaces {
   public:
    explicit SpeltPlaces(const BillGrid::KeyRows& rows);

    // The first free place of the spelling, taken; none without one.
    std::optional<std::size_t> TakeFirst(const CString& spelling);
    // The first free place of any spelling, taken; none without one.
    std::optional<std::size_t> TakeNext();

   private:
    struct Places {
      std::vector<std::size_t> places;  // In table order.
      std::size_t next = 0;             // No place before it is free.
    };

    std::size_t Take(std::size_t place);

    TextMap<Places> bySpelling_;
    std::vector<bool> taken_;  // By place.
    std::size_t next_ = 0;     // No place before it is free.
  };

  bool TakesPart(const IWorkItem& item) const;
  const BillGrid::ReferenceRow* FindReference(const IWorkItem& item, const CString& key);
  const BillGrid::ReferenceRow* TakeBySpelling(const IWorkItem& item, const CString& key,
                                               const BillGrid::KeyRows& rows);
  const std::vector<const BillGrid::ReferenceRow*>* RowsInGroup(const BillGrid::KeyRows& rows,
                                                                const CString& key,
                                                                const CString& groupKey);
  bool IsHiddenEmptyRow(const IWorkItem& item) const;
  bool YieldsToChosenItem(const IWorkItem& item, const CString& key,
                          const BillGrid::ReferenceRow& reference) const;
  Outcome Take(const IWorkItem& item, const BillGrid::ReferenceRow& reference);
  void IndexPreferredItems();
  const IWorkItem* PickPreferredBidItem(const IWorkItem& item) const;

  const BillGrid& grid_;
  RowList items_;
  BillTableRules table_;
  TextMap<std::size_t> placesTaken_;    // By repeated match key, and group where there are groups.
  TextMap<SpeltPlaces> spelledPlaces_;  // By repeated key, where markers are ignored.
  TextSet groupedKeys_;
  TextMap<std::vector<const BillGrid::ReferenceRow*>> rowsByGroup_;  // By key and group.
  TextMap<const IWorkItem*> firstUnchanged_;
  TextMap<const IWorkItem*> chosen_;  // The comparison's best match of a key, where rows merge.
  std::vector<const IWorkItem*> filledBy_;  // By rank.
};

}  // namespace zentrix
