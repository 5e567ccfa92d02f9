#include "report/merged_cells.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

struct Span {
  int end;          // The row after the last one that it covers.
  std::size_t tag;  // Its place among the document's tags.
};

// A field's spans by their first rows. Of a cell's tags the first counts.
std::map<int, Span> SpansOf(const CTrptDocumentEx& document, TextView field) {
  std::map<int, Span> spans;
  const std::vector<tagRECORDTAG>& tags = document.GetRecordTags();
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const tagRECORDTAG& tag = tags[i];
    if (!HasRecord(document, tag) || !MergesField(document, tag, field)) continue;
    const auto rowCount = MergeAttribute(tag, kRowCountKey);
    if (!rowCount) continue;
    const int rows = *rowCount == L"1" ? 0 : CStringToolkit::StrToIntW(*rowCount);
    spans.emplace(tag.row, Span{SpanEnd(document, tag.row, rows), i});
  }
  return spans;
}

// The merge tag, with a row count that says `rows`.
tagRECORDTAG WithRowCount(tagRECORDTAG tag, int rows) {
  const auto rowCount = MergeAttribute(tag, kRowCountKey);
  if (!rowCount) return tag;
  tag.value.replace(rowCount->data() - tag.value.data(), rowCount->size(),
                    CStringToolkit::IntToStr(rows));
  return tag;
}

// Where the spans of one field stand once the doomed rows are gone.
struct LaidOutSpans {
  std::multimap<std::size_t, tagRECORDTAG> tags;  // By the place of the tag that each comes from.
  std::set<int> firstRows;                        // Counted before the removal.
};

// Lays a field's spans out again over the rows that stay, so that each of those reads the value it
// read before. Spans of one field may overlap or nest, and once rows go they cannot always keep
// their shape: so each run of rows that stay and read one span's value becomes a span of its own,
// which starts on the run's first row and gives that row the value. That row read another row's
// value, so no row that stays reads its own.
class SpanLayout {
 public:
  SpanLayout(CTrptDocumentEx& document, const std::vector<bool>& doomed,
             const std::vector<int>& removedBefore, TextView field)
      : document_(document),
        doomed_(doomed),
        removedBefore_(removedBefore),
        field_(field),
        spans_(SpansOf(document, field)) {}

  // False when no span loses a row, so that every span keeps its shape.
  bool LosesRows() const {
    return std::ranges::any_of(spans_, [this](const auto& span) {
      return removedBefore_[span.second.end] > removedBefore_[span.first];
    });
  }

  LaidOutSpans LayOut() {
    const MergedCells readings(document_, field_);
    std::optional<int> source;
    int first = 0;
    int rows = 0;
    for (int row = 0; row < document_.GetRecordCount(); ++row) {
      if (doomed_[row]) continue;
      const std::optional<int> read = readings.FirstRowOver(row);
      if (read && read == source) {
        ++rows;
        continue;
      }
      if (source) StartRun(*source, first, rows);
      source = read;
      first = row;
      rows = 1;
    }
    if (source) StartRun(*source, first, rows);
    return std::move(laidOut_);
  }

 private:
  void StartRun(int source, int first, int rows) {
    if (first != source) {
      document_.GetRecordItem(first).TakeFieldVal(document_.GetRecordItem(source), field_);
    }
    const std::size_t from = spans_.at(source).tag;
    tagRECORDTAG tag = WithRowCount(document_.GetRecordTags()[from], rows);
    tag.row = first - removedBefore_[first];
    laidOut_.tags.emplace(from, std::move(tag));
    laidOut_.firstRows.insert(first);
  }

  CTrptDocumentEx& document_;
  const std::vector<bool>& doomed_;
  const std::vector<int>& removedBefore_;
  CString field_;
  std::map<int, Span> spans_;
  LaidOutSpans laidOut_;
};

// The spans of each field that loses merged rows, laid out again.
std::map<CString, LaidOutSpans> LayOutSpans(CTrptDocumentEx& document,
                                            const std::vector<bool>& doomed,
                                            const std::vector<int>& removedBefore) {
  std::set<CString> fields;
  for (const tagRECORDTAG& tag : document.GetRecordTags()) {
    const tagFIELDDEF* field = MergedField(document, tag);
    if (field && HasRecord(document, tag)) fields.insert(field->name);
  }
  std::map<CString, LaidOutSpans> laidOut;
  for (const CString& field : fields) {
    SpanLayout layout(document, doomed, removedBefore, field);
    if (layout.LosesRows()) laidOut.emplace(field, layout.LayOut());
  }
  return laidOut;
}

std::vector<tagRECORDTAG> SurvivingTags(CTrptDocumentEx& document,
                                        const std::vector<bool>& doomed) {
  std::vector<int> removedBefore{0};
  for (const bool goes : doomed) removedBefore.push_back(removedBefore.back() + goes);
  const std::map<CString, LaidOutSpans> laidOut = LayOutSpans(document, doomed, removedBefore);
  const std::vector<tagRECORDTAG>& before = document.GetRecordTags();
  std::vector<tagRECORDTAG> tags;
  for (std::size_t i = 0; i < before.size(); ++i) {
    tagRECORDTAG tag = before[i];
    if (HasRecord(document, tag)) {
      const tagFIELDDEF* field = MergedField(document, tag);
      const auto spans = field ? laidOut.find(field->name) : laidOut.end();
      if (spans != laidOut.end()) {
        const auto [from, to] = spans->second.tags.equal_range(i);
        for (auto it = from; it != to; ++it) tags.push_back(it->second);
        // Any other tag of the field on a row where a span now starts merges nothing, and would
        // stand in the way of the span if it came first.
        if (from != to || spans->second.firstRows.contains(tag.row)) continue;
      }
      if (doomed[tag.row]) continue;
      tag.row -= removedBefore[tag.row];
    }
    tags.push_back(std::move(tag));
  }
  return tags;
}

}  // namespace

MergedCells::MergedCells(const CTrptDocumentEx& document, TextView field) {
  const std::map<int, Span> spans = SpansOf(document, field);
  if (spans.empty()) return;
  // One sweep, so that overlapping spans cost no more than others.
  std::vector<std::pair<int, int>> open;
  auto next = spans.begin();
  for (int row = 0; row < document.GetRecordCount(); ++row) {
    if (next != spans.end() && next->first == row) {
      open.emplace_back(next->first, next->second.end);
      ++next;
    }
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
