#include "report/merged_cells.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <span>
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
  std::set<int> movedFirstRows;                   // Counted before the removal.
};

// Lays a field's spans out again over the rows that stay, so that each of those reads the value it
// read before. A span starts again on the first of its rows that stays and reads it, and keeps the
// rest of its rows that stay. Where spans of one field overlap or nest, a span within another may
// be left with one row: it then merges nothing, and the other would take that row, so the other
// stops above the row and starts again on its next reader below it. A span that starts on another
// row gives that row its value: that row read another's value, so no row that stays reads its own.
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
    FindReaders();
    ClearRowsOfOneRowSpans();
    LaidOutSpans laidOut;
    for (const Piece& piece : pieces_) {
      const int first = piece.FirstRow();
      if (first != piece.source) {
        document_.GetRecordItem(first).TakeFieldVal(document_.GetRecordItem(piece.source), field_);
        laidOut.movedFirstRows.insert(first);
      }
      const std::size_t from = spans_.at(piece.source).tag;
      tagRECORDTAG tag = WithRowCount(document_.GetRecordTags()[from], RowCountOf(piece));
      tag.row = first - removedBefore_[first];
      laidOut.tags.emplace(from, std::move(tag));
    }
    return laidOut;
  }

 private:
  // Rows that stay and read one span's value, and the rows it covers for them.
  struct Piece {
    int FirstRow() const { return readers.front(); }

    int source;                    // The span's first row.
    std::span<const int> readers;  // Rows, counted before the removal.
    int end;                       // The row after the last one that it covers.
    bool reachesSpanEnd;
  };

  void FindReaders() {
    const MergedCells readings(document_, field_);
    for (int row = 0; row < document_.GetRecordCount(); ++row) {
      const auto source = readings.FirstRowOver(row);
      if (source && !doomed_[row]) readers_[*source].push_back(row);
    }
    for (const auto& [source, rows] : readers_) {
      pieces_.push_back({source, rows, spans_.at(source).end, true});
    }
  }

  // The rows that stay within the piece. A count that reaches past the last record still does so
  // in the piece that reaches its span's end.
  int RowCountOf(const Piece& piece) const {
    const int staying = piece.end - piece.FirstRow() - Removed(piece.FirstRow(), piece.end);
    if (!piece.reachesSpanEnd) return staying;
    const Span& span = spans_.at(piece.source);
    return staying + std::max(0, DeclaredRows(span) - (span.end - piece.source));
  }

  bool MergesNothing(const Piece& piece) const { return RowCountOf(piece) == 1; }

  // A span of one row merges nothing, so that any other span over its row would take it. Splitting
  // only shortens spans, so each row needs clearing once.
  void ClearRowsOfOneRowSpans() {
    std::vector<int> rows;
    for (const Piece& piece : pieces_) {
      if (MergesNothing(piece)) rows.push_back(piece.FirstRow());
    }
    while (!rows.empty()) {
      const int row = rows.back();
      rows.pop_back();
      // Splitting adds pieces below the row, which need no look.
      for (std::size_t i = 0, count = pieces_.size(); i < count; ++i) {
        const Piece& piece = pieces_[i];
        if (piece.FirstRow() >= row || row >= piece.end || MergesNothing(piece)) continue;
        if (MergesNothing(SplitAround(i, row))) rows.push_back(pieces_[i].FirstRow());
        if (pieces_.size() > count && MergesNothing(pieces_.back())) {
          rows.push_back(pieces_.back().FirstRow());
        }
      }
    }
  }

  // The piece stops above the row, and a new one starts on its next reader below it, if any. The
  // result is the piece above.
  const Piece& SplitAround(std::size_t index, int row) {
    Piece below = pieces_[index];
    const auto split = static_cast<std::size_t>(std::ranges::upper_bound(below.readers, row) -
                                                below.readers.begin());
    Piece& above = pieces_[index];
    above.readers = above.readers.first(split);
    above.end = above.readers.back() + 1;
    above.reachesSpanEnd = false;
    below.readers = below.readers.subspan(split);
    if (!below.readers.empty()) pieces_.push_back(below);
    return pieces_[index];
  }

  int Removed(int from, int to) const { return removedBefore_[to] - removedBefore_[from]; }

  int DeclaredRows(const Span& span) const {
    const auto rowCount = MergeAttribute(document_.GetRecordTags()[span.tag], kRowCountKey);
    return rowCount ? CStringToolkit::StrToIntW(*rowCount) : 0;
  }

  CTrptDocumentEx& document_;
  const std::vector<bool>& doomed_;
  const std::vector<int>& removedBefore_;
  CString field_;
  std::map<int, Span> spans_;
  std::map<int, std::vector<int>> readers_;  // By the first rows of the spans that they read.
  std::vector<Piece> pieces_;
};

// `removedBefore` counts, for each row and for the end, the doomed rows above it.
void ShortenSpan(const CTrptDocumentEx& document, const std::vector<int>& removedBefore,
                 tagRECORDTAG& tag) {
  const auto rowCount = MergeAttribute(tag, kRowCountKey);
  if (!rowCount) return;
  const int rows = CStringToolkit::StrToIntW(*rowCount);
  const int lost = removedBefore[SpanEnd(document, tag.row, rows)] - removedBefore[tag.row];
  if (lost != 0) tag = WithRowCount(tag, rows - lost);
}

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
        if (from != to || spans->second.movedFirstRows.contains(tag.row)) continue;
      }
      if (doomed[tag.row]) continue;
      ShortenSpan(document, removedBefore, tag);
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
