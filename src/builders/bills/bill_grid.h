#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "builders/bills/bill_table.h"
#include "builders/core/baseline.h"
#include "builders/core/deviations.h"
#include "host/grid.h"
#include "host/project.h"
#include "host/text_index.h"

namespace zentrix {

// The bid items that filled each reference row, one for each bidder at most, as pairs of the row
// and the item, sorted by row.
using FilledItems = std::vector<std::pair<const CQuanRow*, const IWorkItem*>>;
// The reference rows that a bidder's table lacks although it holds their key, as pairs of the row
// and the table, sorted.
using LackedRepeats = std::vector<std::pair<const CQuanRow*, const IQuantityMgr*>>;

// The rows of a bill view while they are built. The host gets them at the end, in their final
// order, so that no row's place ever has to be searched for.
class BillGrid {
 public:
  struct ReferenceRow {
    CQuanRow* row;
    std::size_t rank;  // Grows with the row's place in the grid.
  };

  BillGrid(IProject& project, const CGridColumnSet& columnSet, bool severalBidders,
           PriceAnalysis judgedAs)
      : columns(columnSet),
        rules(project, columnSet.gridName),
        multiBidder(severalBidders),
        analysis(judgedAs) {}

  // Reference rows come first, in their table's order.
  CQuanRow& AppendReference(IWorkItem& item);
  // Lets bid items with this key find the row appended last, in place of any earlier one.
  void MapLastRow(const CString& key);
  // Lets bid items with this key find the row appended last from the next place among their key's
  // items on, while the rows mapped so before it keep the earlier places.
  void MapRepeatedRow(const CString& key);

  // The rows of one key, in the order in which the places among the key's bid items find them.
  struct KeyRows {
    std::vector<ReferenceRow> earlier;  // Empty unless the key is repeated.
    ReferenceRow last;                  // Also for any place beyond the earlier ones.
    bool lastRepeats = false;           // So the next repeat keeps it among the earlier.

    // Counted from 0.
    const ReferenceRow& At(std::size_t place) const {
      return place < earlier.size() ? earlier[place] : last;
    }
  };

  // Null when no row has the key.
  const KeyRows* FindRows(TextView key) const { return byKey_.Find(key); }
  const ReferenceRow* Find(TextView key) const;
  // The rows that can be found, repeats included, in the grid's order.
  std::vector<ReferenceRow> MappedReferences() const;
  // The keys of more than one row.
  std::vector<const KeyRows*> RepeatedKeys() const;
  // One more than the highest rank.
  std::size_t RankCount() const { return rows_.size() + 1; }

  // `source` may be null.
  CQuanRow& Append(IWorkItem* source);
  // A row with nothing but a title, which is left out when the grid lacks that column.
  void AppendTitle(std::size_t column, TextView title);
  // Closes the group of the reference heading that names the same material as the item's own
  // heading; without such a group, appends.
  CQuanRow& AddToMaterialGroup(IWorkItem& item);

  void NoteFilledBy(const CQuanRow& row, const IWorkItem& item) {
    filledBy_.emplace_back(&row, &item);
  }
  void NoteLackedBy(const CQuanRow& row, const IQuantityMgr& bid) {
    lackedRepeats_.emplace_back(&row, &bid);
  }

  void HandOver(IQuanInfoList& output);
  FilledItems TakeFilledItems();
  LackedRepeats TakeLackedRepeats();

  const CGridColumnSet& columns;
  const ViewRules rules;
  const bool multiBidder;
  const PriceAnalysis analysis;  // A comparison judges prices as Reasonableness does.
  bool hasAddedItemsTitle = false;

 private:
  using Rows = std::list<std::unique_ptr<CQuanRow>>;

  Rows rows_;
  TextIndex<KeyRows> byKey_;
  std::vector<Rows::iterator> headings_;
  TextMap<std::size_t> firstHeadingOf_;  // Into headings_, by material name.
  FilledItems filledBy_;                 // In the order of filling.
  LackedRepeats lackedRepeats_;
  bool hasRepeatedKeys_ = false;
};

inline void SetMark(CQuanRow& row, TextView text, bool flag) {
  row.SetCell(mark::kColumn, CString(text), flag);
}

}  // namespace zentrix
