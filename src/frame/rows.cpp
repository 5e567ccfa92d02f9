/*
 * Lists a table's rows, trims a field in place and splits a text into words.
 */
#include "frame/rows.h"

#include "host/foundation.h"

namespace zentrix {

RowList RowsOf(const IQuantityMgr* table) {
  RowList rows;
  const int count = table ? table->GetCount() : 0;
  rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rows.push_back(table->GetAt(i));
  return rows;
}

const CString& TrimField(IWorkItem& row, TextView field) {
  const CString& text = row.GetField(field);
  const TextView trimmed = Trim(text);
  // Trimming only shortens, so an equal length means that nothing changed and the host's item
  // needs no write.
  if (trimmed.size() == text.size()) return text;
  row.SetField(field, CString(trimmed));
  return row.GetField(field);
}

CTextArray SplitWords(TextView text, wchar_t separator) {
  CTextArray words;
  const int count = CStringToolkit::CountWord(text, separator);
  // Words are numbered from 1, so the last index is the count itself.
  for (int i = 1; i <= count; ++i) words.push_back(CStringToolkit::ReadWord(text, i, separator));
  return words;
}

}  // namespace zentrix
