// Walking the host's tables and marking their rows.
#pragma once

#include <vector>

#include "host/quantities.h"
#include "host/vocabulary.h"

namespace zentrix {

// Borrowed rows; holds no null.
using RowList = std::vector<IWorkItem*>;

// The table's rows in order, so that an index into the list is one into the table. A missing table
// has none.
RowList RowsOf(const IQuantityMgr* table);

inline bool IsBillItem(const IWorkItem& row) { return row.GetItemType() == ItemType::Bill; }
inline bool IsHeading(const IWorkItem& row) { return row.GetItemType() == ItemType::Heading; }

inline void Mark(IWorkItem& row, eQuanCheckType type, TextView key) {
  row.SetError(eQuanCheckTypeToText(type), key);
}

// Removes the white space around a field's text in the host's item, and gives what remains.
const CString& TrimField(IWorkItem& row, TextView field);

// The words of a text such as a list of keys, in order.
CTextArray SplitWords(TextView text, wchar_t separator);

}  // namespace zentrix
