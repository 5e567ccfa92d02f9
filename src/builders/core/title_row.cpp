/*
 * Adds a title row and returns it; with fewer than two columns the row is still added, without
 * text.
 */
#include "builders/core/title_row.h"

#include "builders/core/builder.h"

namespace zentrix {

CQuanRow& AppendTitleRow(IQuanInfoList& list, const CGridColumnSet& columns, TextView title) {
  CQuanRow& row = NewInfoRow(list, nullptr);
  if (columns.columns.size() > 1) row.SetCell(columns.columns[1].key, CString(title), kNormal);
  return row;
}

}  // namespace zentrix
