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

Counterpart RowsInTurn::Take(TextView key, const RowTest& preferred, bool orNext) {
  Entry* entry = entries_.Find(key);
  if (!entry) return {};
  const bool choosing = preferred && !AnswersAll(*entry);
  IWorkItem* row = choosing ? TakeFirst(*entry, preferred) : TakeNext(*entry);
  if (!row && choosing && orNext) row = TakeNext(*entry);
  return {.row = row, .alone = entry->Count() == 1};
}

bool RowsInTurn::AnswersAll(const Entry& entry) const {
  return repeats_ != RepeatedKeys::PairInOrder && entry.Count() == 1;
}

IWorkItem* RowsInTurn::TakeNext(Entry& entry) {
  if (AnswersAll(entry)) {
    entry.taken = 1;
    return entry.first;
  }
  return entry.taken == entry.Count() ? nullptr : entry.At(entry.taken++);
}

// Moves the row taken to the front of the free rows, so that the free rows stay the trailing ones.
IWorkItem* RowsInTurn::TakeFirst(Entry& entry, const RowTest& preferred) {
  for (std::size_t at = entry.taken; at < entry.Count(); ++at) {
    if (!preferred(*entry.At(at))) continue;
    for (std::size_t before = at; before > entry.taken; --before)
      std::swap(entry.At(before), entry.At(before - 1));
    return entry.At(entry.taken++);
  }
  return nullptr;
}

RowList RowsInTurn::Untaken() const {
  RowList rows;
  for (const auto& [key, entry] : entries_.Entries()) {
    for (std::size_t at = entry.taken; at < entry.Count(); ++at) rows.push_back(entry.At(at));
  }
  return rows;
}

ReferenceRows::ReferenceRows(const RowList& rows, TextView checkedTableName, Edition edition,
                             RepeatedKeys repeats)
    : ignoresMarkers_(IgnoresCodeMarkers(checkedTableName, edition)),
      sectionsApart_(repeats == RepeatedKeys::OnlyRowAnswersAllSectionsApart),
      rows_(repeats) {
  const bool renovation = IsRenovationBill(checkedTableName);

  for (IWorkItem* row : rows) {
    if (!IsBillItem(*row) || IsSkippedFeeRow(*row, renovation)) continue;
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
    const auto spelledAlike = [&key](const IWorkItem& row) { return MakeRowKey(row) == key; };
    counterpart = rows_.Take(RemoveCodeMarkers(key), spelledAlike, /*orNext=*/true);
  } else if (sectionsApart_) {
    const auto inSameSection = [section = SectionOf(checkedRow)](const IWorkItem& row) {
      return SectionOf(row) == section;
    };
    counterpart = rows_.Take(key, inSameSection, /*orNext=*/false);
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
