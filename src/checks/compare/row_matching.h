// Which rows of two tables take part in their comparison, and which answer to each other.
#pragma once

#include "frame/rows.h"
#include "host/quantities.h"
#include "host/vocabulary.h"

namespace zentrix {

// The row's key, with its punctuation in ASCII.
CString MakeRowKey(const IWorkItem& row);

// The bill items of a checked table, in order, without the transport fees of a renovation bill and,
// in the editions that allow them, without the measures that the bidder added.
RowList ComparedRowsOf(const IQuantityMgr& checked, Edition edition);

// The bill items of a reference table by row key, without excluded rows and those transport fees.
// Of rows with one key, only the last is held.
class ReferenceRows {
 public:
  ReferenceRows(const IQuantityMgr& reference, TextView checkedTableName, Edition edition);

  // The row that answers to a checked row's key, which no longer lacks from then on; or null.
  IWorkItem* Match(TextView key);
  // In no particular order.
  RowList Unmatched() const;

 private:
  struct Entry {
    IWorkItem* row;
    bool matched = false;
  };

  bool ignoresMarkers_;
  TextMap<Entry> entries_;
};

}  // namespace zentrix
