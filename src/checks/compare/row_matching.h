// Which rows of two tables take part in their comparison, and which answer to each other.
#pragma once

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
  bool repeated = false;  // An earlier checked row had the very same key.
  // No row answers because the key is only that of rows taken out of the evaluation, which takes
  // the checked row out of it too.
  bool excluded = false;
};

// The bill items of a reference table by key, without excluded rows and those transport fees.
// Of rows with one key, only the last is held.
class ReferenceRows {
 public:
  ReferenceRows(const IQuantityMgr& reference, TextView checkedTableName, Edition edition);

  // A row that was matched no longer lacks.
  Counterpart Match(const IWorkItem& checkedRow);
  RowList Unmatched() const;

 private:
  struct Entry {
    IWorkItem* row = nullptr;
    bool matched = false;
    bool matchedExactly = false;
  };

  bool IsExcludedKey(const CString& key) const;

  bool ignoresMarkers_;
  TextIndex<Entry> entries_;
  TextSet markedKeys_;  // Checked keys that matched only without their markers.
  TextSet excludedKeys_;
};

}  // namespace zentrix
