#include "report/merged_cells.h"

#include <algorithm>
#include <map>
#include <utility>

#include "host/foundation.h"

namespace zentrix {
namespace {

constexpr TextView kMergeTag = L"报表行合并";
constexpr TextView kFieldKey = L"index=";
constexpr TextView kRowCountKey = L"RowCount=";

// What stands between the quotes after `key`, as a view into the merge tag's value.
std::optional<TextView> MergeAttribute(const tagRECORDTAG& tag, TextView key) {
  if (tag.name != kMergeTag) return std::nullopt;
  const auto at = tag.value.find(key);
  if (at == CString::npos || at + key.size() == tag.value.size()) return std::nullopt;
  const TextView rest = TextView(tag.value).substr(at + key.size() + 1);
  return rest.substr(0, rest.find(L'"'));
}

bool HasRecord(const CTrptDocumentEx& document, const tagRECORDTAG& tag) {
  return tag.row >= 0 && tag.row < document.GetRecordCount();
}

// The row after the last one that a span covers.
int SpanEnd(const CTrptDocumentEx& document, int firstRow, int rowCount) {
  return firstRow + std::clamp(rowCount, 0, document.GetRecordCount() - firstRow);
}

// The field whose cell the tag merges, or null.
const tagFIELDDEF* MergedField(const CTrptDocumentEx& document, const tagRECORDTAG& tag) {
  const auto attribute = MergeAttribute(tag, kFieldKey);
  if (!attribute) return nullptr;
  const int index = CStringToolkit::StrToIntW(*attribute);
  if (index < 0 || index >= document.GetFieldDefCount()) return nullptr;
  return &document.GetFieldDef(index);
}

bool MergesField(const CTrptDocumentEx& document, const tagRECORDTAG& tag, TextView field) {
  const tagFIELDDEF* merged = MergedField(document, tag);
  return merged && merged->name == field;
}

// The ends of a field's spans by their first rows. Of a cell's tags the first counts.
std::map<int, int> SpansOf(const CTrptDocumentEx& document, TextView field) {
  std::map<int, int> spans;
  for (const tagRECORDTAG& tag : document.GetRecordTags()) {
    if (!HasRecord(document, tag) || !MergesField(document, tag, field)) continue;
    const auto rowCount = MergeAttribute(tag, kRowCountKey);
    if (!rowCount) continue;
    const int rows = *rowCount == L"1" ? 0 : CStringToolkit::StrToIntW(*rowCount);
    spans.emplace(tag.row, SpanEnd(document, tag.row, rows));
  }
  return spans;
}

// `removedBefore` counts, for each row and for the end, the doomed rows above it.
void ShortenSpan(const CTrptDocumentEx& document, const std::vector<int>& removedBefore,
                 tagRECORDTAG& tag) {
  const auto rowCount = MergeAttribute(tag, kRowCountKey);
  if (!rowCount) return;
  const int rows = CStringToolkit::StrToIntW(*rowCount);
  const int lost = removedBefore[SpanEnd(document, tag.row, rows)] - removedBefore[tag.row];
  if (lost == 0) return;
  tag.value.replace(rowCount->data() - tag.value.data(), rowCount->size(),
                    CStringToolkit::IntToStr(rows - lost));
}

// A shortened span whose first row goes starts again on the first of its rows that stays, which
// takes the merged value. False when none of its rows stays.
bool MoveSpanStart(CTrptDocumentEx& document, const std::vector<bool>& doomed, tagRECORDTAG& tag) {
  const tagFIELDDEF* field = MergedField(document, tag);
  const auto rowCount = MergeAttribute(tag, kRowCountKey);
  if (!field || !rowCount || CStringToolkit::StrToIntW(*rowCount) <= 0) return false;
  // A row count may reach past the last record.
  const auto stays = std::ranges::find(doomed.begin() + tag.row, doomed.end(), false);
  if (stays == doomed.end()) return false;
  const int first = static_cast<int>(stays - doomed.begin());
  document.GetRecordItem(first).TakeFieldVal(document.GetRecordItem(tag.row), field->name);
  tag.row = first;
  return true;
}

std::vector<tagRECORDTAG> SurvivingTags(CTrptDocumentEx& document,
                                        const std::vector<bool>& doomed) {
  std::vector<int> removedBefore{0};
  for (const bool goes : doomed) removedBefore.push_back(removedBefore.back() + goes);
  std::vector<tagRECORDTAG> tags;
  for (tagRECORDTAG tag : document.GetRecordTags()) {
    if (HasRecord(document, tag)) {
      ShortenSpan(document, removedBefore, tag);
      if (doomed[tag.row] && !MoveSpanStart(document, doomed, tag)) continue;
      tag.row -= removedBefore[tag.row];
    }
    tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace

MergedCells::MergedCells(const CTrptDocumentEx& document, TextView field) {
  const std::map<int, int> spans = SpansOf(document, field);
  if (spans.empty()) return;
  // One sweep, so that overlapping spans cost no more than others.
  std::vector<std::pair<int, int>> open;
  auto next = spans.begin();
  for (int row = 0; row < document.GetRecordCount(); ++row) {
    if (next != spans.end() && next->first == row) open.emplace_back(*next++);
    while (!open.empty() && open.back().second <= row) open.pop_back();
    firstRows_.push_back(open.empty() ? std::nullopt : std::optional(open.back().first));
  }
}

void RemoveRows(CTrptDocumentEx& document,
                const std::function<bool(const CTrptRecordEx&)>& doomed) {
  std::vector<bool> rows;
  for (int i = 0; i < document.GetRecordCount(); ++i) {
    rows.push_back(doomed(document.GetRecordItem(i)));
  }
  document.SetRecordTags(SurvivingTags(document, rows));
  document.RemoveRecords(rows);
}

}  // namespace zentrix
