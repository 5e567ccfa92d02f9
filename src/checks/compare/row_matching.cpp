#include "checks/compare/row_matching.h"

#include <utility>

#include "frame/bill_rules.h"
#include "host/names.h"
#include "host/regional_rules.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

CString MakeRowKey(const IWorkItem& row) {
  return CCommToolkit::CharacterC2S(row.GetKey(ItemKey::Match));
}

bool IgnoresCodeMarkers(TextView tableName, Edition edition) {
  return (tableName == table_name::kUnitPriceMeasures && IgnoresMarkersOnMeasures(edition)) ||
         (Contains(tableName, L"人材机") && IgnoresMarkersOnResources(edition));
}

CString SectionOf(const IWorkItem& row) {
  return CCommToolkit::GetMatItemIndex(row.GetQuantityMgr(), row);
}

bool IsSkippedFeeRow(const IWorkItem& row, bool inRenovationBill) {
  return inRenovationBill && IsRenovationFeeName(row.GetName());
}

RowList WithoutBidderAddedRows(const RowList& rows) {
  RowList kept;
  BidderAdditions additions;
  for (IWorkItem* row : rows) {
    if (!additions.IncludeNext(*row)) kept.push_back(row);
  }
  return kept;
}

}  // namespace

RowList ComparedRowsOf(const IQuantityMgr& checked, Edition edition) {
  RowList rows = RowsOf(&checked);
  if (checked.GetName() == table_name::kUnitPriceMeasures && AllowsBidderAddedMeasures(edition)) {
    rows = WithoutBidderAddedRows(rows);
  }
  const bool renovation = IsRenovationBill(checked.GetName());
  std::erase_if(rows, [renovation](const IWorkItem* row) {
    return !IsBillItem(*row) || IsSkippedFeeRow(*row, renovation);
  });
  return rows;
}

void RowsInTurn::Add(CString key, IWorkItem* row) {
  Entry& entry = entries_[std::move(key)];
  if (entry.first) {
    entry.later.push_back(row);
  } else {
    entry.first = row;
  }
}

Counterpart RowsInTurn::Take(TextView key, const CString* kind, bool orNext) {
  Entry* entry = entries_.Find(key);
  if (!entry) return {};
  const bool choosing = kind && !AnswersAll(*entry);
  IWorkItem* row = choosing ? TakeFirst(*entry, *kind) : TakeNext(*entry);
  if (!row && choosing && orNext) row = TakeNext(*entry);
  return {.row = row, .alone = entry->Count() == 1};
}

bool RowsInTurn::AnswersAll(const Entry& entry) const {
  return repeats_ != RepeatedKeys::PairInOrder && entry.Count() == 1;
}

IWorkItem* RowsInTurn::TakeNext(Entry& entry) {
  if (AnswersAll(entry)) {
    entry.next = 1;
    return entry.first;
  }
  while (entry.next < entry.Count() && entry.IsTaken(entry.next)) ++entry.next;
  return entry.next == entry.Count() ? nullptr : TakeAt(entry, entry.next);
}

IWorkItem* RowsInTurn::TakeFirst(Entry& entry, const CString& kind) {
  Kinds& kinds = KindsOf(entry);
  const auto found = kinds.byKind.find(kind);
  if (found == kinds.byKind.end()) return nullptr;
  RowsOfKind& rows = found->second;
  while (rows.next < rows.places.size() && kinds.taken[rows.places[rows.next]]) ++rows.next;
  return rows.next == rows.places.size() ? nullptr : TakeAt(entry, rows.places[rows.next++]);
}

RowsInTurn::Kinds& RowsInTurn::KindsOf(Entry& entry) const {
  if (entry.kinds) return *entry.kinds;
  entry.kinds = std::make_unique<Kinds>();
  entry.kinds->taken.resize(entry.Count());
  for (std::size_t at = 0; at < entry.Count(); ++at) {
    entry.kinds->byKind[kindOf_(*entry.At(at))].places.push_back(at);
    entry.kinds->taken[at] = at < entry.next;
  }
  return *entry.kinds;
}

IWorkItem* RowsInTurn::TakeAt(Entry& entry, std::size_t at) {
  if (entry.kinds) {
    entry.kinds->taken[at] = true;
  } else {
    entry.next = at + 1;  // Without kinds, rows are taken in turn only.
  }
  return entry.At(at);
}

RowList RowsInTurn::Untaken() const {
  RowList rows;
  for (const auto& [key, entry] : entries_.Entries()) {
    for (std::size_t at = entry.next; at < entry.Count(); ++at) {
      if (!entry.IsTaken(at)) rows.push_back(entry.At(at));
    }
  }
  return rows;
}

ReferenceRows::ReferenceRows(const RowList& rows, TextView checkedTableName, Edition edition,
                             RepeatedKeys repeats, const RowFilter& answers)
    : ignoresMarkers_(IgnoresCodeMarkers(checkedTableName, edition)),
      sectionsApart_(repeats == RepeatedKeys::OnlyRowAnswersAllSectionsApart),
      rows_(repeats, ignoresMarkers_  ? RowsInTurn::KindOf(MakeRowKey)
                     : sectionsApart_ ? RowsInTurn::KindOf(SectionOf)
                                      : nullptr) {
  const bool renovation = IsRenovationBill(checkedTableName);

  for (IWorkItem* row : rows) {
    if (!answers(*row) || IsSkippedFeeRow(*row, renovation)) continue;
    CString key = MakeRowKey(*row);
    if (ignoresMarkers_) key = RemoveCodeMarkers(key);
    if (row->IsExcluded()) {
      excludedKeys_.insert(std::move(key));
    } else {
      rows_.Add(std::move(key), row);
    }
  }
}

Counterpart ReferenceRows::Match(const IWorkItem& checkedRow) {
  const CString key = MakeRowKey(checkedRow);
  Counterpart counterpart;
  if (ignoresMarkers_) {
    counterpart = rows_.Take(RemoveCodeMarkers(key), &key, /*orNext=*/true);
  } else if (sectionsApart_) {
    const CString section = SectionOf(checkedRow);
    counterpart = rows_.Take(key, &section, /*orNext=*/false);
  } else {
    counterpart = rows_.Take(key);
  }
  if (!counterpart.row) counterpart.excluded = IsExcludedKey(key);
  return counterpart;
}

bool ReferenceRows::IsExcludedKey(const CString& key) const {
  return excludedKeys_.contains(key) ||
         (ignoresMarkers_ && excludedKeys_.contains(RemoveCodeMarkers(key)));
}

}  // namespace zentrix
