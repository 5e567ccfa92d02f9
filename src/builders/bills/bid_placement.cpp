#include "builders/bills/bid_placement.h"

#include <algorithm>
#include <utility>

#include "builders/core/builder.h"

namespace zentrix {

BidPlacement::BidPlacement(const BillGrid& grid, const IQuantityMgr& bid)
    : grid_(grid), items_(RowsOf(&bid)), table_(bid) {
  IndexPreferredItems();
}

BidPlacement::Place BidPlacement::PlaceNext(const IWorkItem& item) {
  if (!TakesPart(item)) return {};
  const CString key = table_.MatchKeyOf(item);
  const BillGrid::ReferenceRow* reference = FindReference(item, key);
  if (!reference) return {.outcome = IsHiddenEmptyRow(item) ? Outcome::Skipped : Outcome::Unplaced};
  if (YieldsToChosenItem(item, key, *reference))
    return {.outcome = Outcome::Unplaced, .reference = reference};
  return {.outcome = Take(item, *reference), .reference = reference};
}

bool BidPlacement::TakesPart(const IWorkItem& item) const {
  using enum ItemType;
  const ItemType type = item.GetItemType();
  return (type != Heading && type != Detail && type != Measure && type != Remark) ||
         item.GetName().starts_with(row_name::kSubtotal) ||
         (grid_.rules.IsAnalysis() && item.GetOrder().starts_with(row_name::kTotal));
}

// Each repeat of a key in the reference is the counterpart of the bid's item of the same place
// among that key's items, within the item's own group where materials are matched by group and
// the reference has rows of the key in that group, and first on a row spelt as the item where
// markers are ignored. The bid's further repeats find the last. Only the items of a repeated key
// are counted.
const BillGrid::ReferenceRow* BidPlacement::FindReference(const IWorkItem& item,
                                                          const CString& key) {
  const BillGrid::KeyRows* rows = grid_.FindRows(key);
  if (!rows) return nullptr;
  if (rows->earlier.empty()) return &rows->last;
  if (table_.ignoresMarkers) return TakeBySpelling(item, key, *rows);
  if (!table_.HasGroups()) return &rows->At(placesTaken_[key]++);
  const CString groupKey = Concat(key, kKeySeparator, table_.GroupOf(item));
  const std::vector<const BillGrid::ReferenceRow*>* inGroup = RowsInGroup(*rows, key, groupKey);
  if (!inGroup) return &rows->At(placesTaken_[key]++);
  return (*inGroup)[std::min(placesTaken_[groupKey]++, inGroup->size() - 1)];
}

// The comparison pairs a line first with a free row of the key spelt as the line is, then with the
// key's next free row.
const BillGrid::ReferenceRow* BidPlacement::TakeBySpelling(const IWorkItem& item,
                                                           const CString& key,
                                                           const BillGrid::KeyRows& rows) {
  SpeltPlaces& places = spelledPlaces_.try_emplace(key, rows).first->second;
  std::optional<std::size_t> place = places.TakeFirst(item.GetKey(ItemKey::Match));
  if (!place) place = places.TakeNext();
  return place ? &rows.At(*place) : &rows.last;  // The bid's further repeats find the last.
}

BidPlacement::SpeltPlaces::SpeltPlaces(const BillGrid::KeyRows& rows)
    : taken_(rows.earlier.size() + 1) {
  for (std::size_t place = 0; place < taken_.size(); ++place)
    bySpelling_[rows.At(place).row->GetSourceItem()->GetKey(ItemKey::Match)].places.push_back(
        place);
}

std::optional<std::size_t> BidPlacement::SpeltPlaces::TakeFirst(const CString& spelling) {
  const auto found = bySpelling_.find(spelling);
  if (found == bySpelling_.end()) return std::nullopt;
  Places& ofSpelling = found->second;
  while (ofSpelling.next < ofSpelling.places.size() && taken_[ofSpelling.places[ofSpelling.next]])
    ++ofSpelling.next;
  if (ofSpelling.next == ofSpelling.places.size()) return std::nullopt;
  return Take(ofSpelling.places[ofSpelling.next++]);
}

std::optional<std::size_t> BidPlacement::SpeltPlaces::TakeNext() {
  while (next_ < taken_.size() && taken_[next_]) ++next_;
  if (next_ == taken_.size()) return std::nullopt;
  return Take(next_++);
}

std::size_t BidPlacement::SpeltPlaces::Take(std::size_t place) {
  taken_[place] = true;
  return place;
}

// Sorts a repeated key's rows by their groups when an item of the key first looks for one.
const std::vector<const BillGrid::ReferenceRow*>* BidPlacement::RowsInGroup(
    const BillGrid::KeyRows& rows, const CString& key, const CString& groupKey) {
  if (groupedKeys_.insert(key).second) {
    const auto add = [&](const BillGrid::ReferenceRow& row) {
      rowsByGroup_[Concat(key, kKeySeparator, table_.GroupOf(*row.row->GetSourceItem()))].push_back(
          &row);
    };
    for (const BillGrid::ReferenceRow& row : rows.earlier) add(row);
    add(rows.last);
  }
  const auto found = rowsByGroup_.find(groupKey);
  return found == rowsByGroup_.end() ? nullptr : &found->second;
}

// Only the view of shares gives the reference's empty rows a row of their own, a total row with
// nothing but its order among them. Elsewhere the bid's are no additions for that.
bool BidPlacement::IsHiddenEmptyRow(const IWorkItem& item) const {
  return grid_.analysis != PriceAnalysis::Unbalanced && IsEmptySubItemRow(item);
}

// Of a bid's items of a key that the reference lists on one row, the one that the comparison chose
// answers to that row, wherever the bid lists it; the others come after it. Where the reference
// repeats the key, each item keeps its place among the key's.
bool BidPlacement::YieldsToChosenItem(const IWorkItem& item, const CString& key,
                                      const BillGrid::ReferenceRow& reference) const {
  if (chosen_.empty()) return false;
  const auto chosen = chosen_.find(key);
  if (chosen == chosen_.end() || chosen->second == &item) return false;
  const bool filled = reference.rank < filledBy_.size() && filledBy_[reference.rank];
  return !filled && grid_.FindRows(key)->earlier.empty();
}

BidPlacement::Outcome BidPlacement::Take(const IWorkItem& item,
                                         const BillGrid::ReferenceRow& reference) {
  if (filledBy_.size() <= reference.rank) filledBy_.resize(reference.rank + 1);
  if (const IWorkItem* filler = filledBy_[reference.rank]) {
    const bool addsUp = table_.mergesMatched &&
                        table_.MaterialKeyOf(*reference.row, *filler) == table_.MaterialKeyOf(item);
    return addsUp ? Outcome::AddsUp : Outcome::Unplaced;
  }
  const IWorkItem* preferred = PickPreferredBidItem(item);
  if (preferred && preferred->GetKey(ItemKey::Match) != item.GetKey(ItemKey::Match))
    return Outcome::Unplaced;
  filledBy_[reference.rank] = &item;
  return Outcome::Fills;
}

// Items with one match key can differ in their own keys only through the suffix of a best match,
// so only keys that end in it are indexed.
void BidPlacement::IndexPreferredItems() {
  for (const IWorkItem* item : items_) {
    if (!IsBillItem(*item)) continue;
    if (table_.mergesMatched && item->GetField(field::kBestMatch) == field::kBestMatchChosen)
      chosen_.try_emplace(table_.MatchKeyOf(*item), item);
    CString key = GetRowMatchKey(*item);
    if (key.ends_with(field::kBestMatch) && !HasCompareChecks(item->GetErrorKeys())) {
      firstUnchanged_.try_emplace(std::move(key), item);
    }
  }
}

// Null when no other item is preferred.
const IWorkItem* BidPlacement::PickPreferredBidItem(const IWorkItem& item) const {
  if (firstUnchanged_.empty()) return nullptr;
  const auto found = firstUnchanged_.find(GetRowMatchKey(item));
  return found == firstUnchanged_.end() ? nullptr : found->second;
}

}  // namespace zentrix
