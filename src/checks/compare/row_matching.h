// Which rows of two tables take part in their comparison, and which answer to each other.
#pragma once

#include <cstddef>

#include "frame/rows.h"
#include "host/quantities.h"
#include "host/text_index.h"
#include "host/vocabulary.h"

namespace zentrix {

// The bill items of a checked table, in order, without the transport fees of a renovation bill and,
// in the editions that allow them, without the measures that the bidder added.
RowList ComparedRowsOf(const IQuantityMgr& checked, Edition edition);

// The reference row that answers to a checked row.
struct Counterpart {
  IWorkItem* row = nullptr;
  // No row answers because the key is only that of rows taken out of the evaluation, which takes
  // the checked row out of it too.
  bool excluded = false;
};

// How the rows of a reference key answer to the checked rows of that key.
enum class RepeatedKeys {
  PairInOrder,  // The n-th checked row of a key takes the n-th reference row of that key.
  LastAnswers,  // The last reference row answers to every checked row of its key.
};

// The bill items of a reference table by key, without excluded rows and those transport fees.
class ReferenceRows {
 public:
  ReferenceRows(const IQuantityMgr& reference, TextView checkedTableName, Edition edition,
                RepeatedKeys repeats);

  // A row that was matched no longer lacks. A checked row beyond the reference rows of its key
  // has no counterpart. Where markers are ignored, a code with them and without is one key.
  Counterpart Match(const IWorkItem& checkedRow);
  RowList Unmatched() const;

 private:
  // The rows of one key, in table order. Most keys have one row, which costs no allocation.
  struct Entry {
    std::size_t Count() const { return 1 + later.size(); }
    IWorkItem* At(std::size_t at) const { return at == 0 ? first : later[at - 1]; }

    IWorkItem* first = nullptr;
    RowList later;
    std::size_t taken = 0;  // The leading rows that checked rows took.
  };

  // The key's next row, or null beyond its rows.
  IWorkItem* Take(Entry& entry);
  bool IsExcludedKey(const CString& key) const;

  RepeatedKeys repeats_;
  bool ignoresMarkers_;
  TextIndex<Entry> entries_;  // Without the markers of codes, where they are ignored.
  TextSet excludedKeys_;
};

}  // namespace zentrix
