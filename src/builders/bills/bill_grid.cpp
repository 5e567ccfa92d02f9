/*
 * Collects the rows of a view in a list, with an index from match keys to rows, until HandOver
 * moves them to the host. A row is appended first and mapped afterwards, because the mapping calls
 * take the last row of the list. The list keeps iterators to headings valid while rows are
 * inserted between them.
 */
#include "builders/bills/bill_grid.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "frame/rows.h"

namespace zentrix {

CQuanRow& BillGrid::AppendReference(IWorkItem& item) {
  CQuanRow& row = Append(&item);
  if (IsHeading(item)) {
    // The index is taken before the push and so names the heading stored next. If a material has
    // several headings, the first keeps the entry.
    firstHeadingOf_.try_emplace(item.GetMaterialCode(), headings_.size());
    headings_.push_back(std::prev(rows_.end()));
  }
  return row;
}

void BillGrid::MapLastRow(const CString& key) {
  // Replaces the whole entry, so earlier repeats of the key are forgotten. The rank is the row
  // count after appending: the first row has rank 1, and rank 0 stays free.
  byKey_[key] = {.last = {rows_.back().get(), rows_.size()}};
}

// A key's first row keeps no list, so that a table without repeats costs no more than one entry
// per key.
void BillGrid::MapRepeatedRow(const CString& key) {
  // For rows A, B and C mapped in turn under a new key, last becomes A, then B with A in earlier,
  // then C with A and B in earlier. Place 0 then finds A, and place 2 or beyond finds C.
  KeyRows& rows = byKey_[key];
  if (rows.lastRepeats) {
    rows.earlier.push_back(rows.last);
    hasRepeatedKeys_ = true;
  }
  rows.last = {rows_.back().get(), rows_.size()};
  rows.lastRepeats = true;
}

const BillGrid::ReferenceRow* BillGrid::Find(TextView key) const {
  const KeyRows* rows = FindRows(key);
  return rows ? &rows->last : nullptr;
}

std::vector<BillGrid::ReferenceRow> BillGrid::MappedReferences() const {
  std::vector<ReferenceRow> byRank(RankCount(), ReferenceRow{.row = nullptr, .rank = 0});
  for (const auto& [key, keyRows] : byKey_.Entries()) {
    // Ranks serve as slots, which restores the grid's order without sorting; a row mapped under
    // two keys fills one slot and is returned once.
    byRank[keyRows.last.rank] = keyRows.last;
    for (const ReferenceRow& repeat : keyRows.earlier) byRank[repeat.rank] = repeat;
  }
  std::erase_if(byRank, [](const ReferenceRow& reference) { return !reference.row; });
  return byRank;
}

std::vector<const BillGrid::KeyRows*> BillGrid::RepeatedKeys() const {
  std::vector<const KeyRows*> repeated;
  if (!hasRepeatedKeys_) return repeated;
  for (const auto& [key, keyRows] : byKey_.Entries()) {
    if (!keyRows.earlier.empty()) repeated.push_back(&keyRows);
  }
  return repeated;
}

CQuanRow& BillGrid::Append(IWorkItem* source) {
  return *rows_.emplace_back(std::make_unique<CQuanRow>(source));
}

void BillGrid::AppendTitle(std::size_t column, TextView title) {
  CQuanRow& row = Append(nullptr);
  if (column < columns.columns.size())
    row.SetCell(columns.columns[column].key, CString(title), kNormal);
}

CQuanRow& BillGrid::AddToMaterialGroup(IWorkItem& item) {
  const IQuantityMgr& table = item.GetQuantityMgr();
  const IWorkItem* heading = table.GetAt(table.IndexOf(item));
  const auto group =
      heading ? firstHeadingOf_.find(heading->GetMaterialCode()) : firstHeadingOf_.end();
  // A group ends where the next heading starts, so the last group has no such place and its items
  // are appended. With three headings, an item of the second goes right before the third, behind
  // those inserted earlier.
  if (group == firstHeadingOf_.end() || group->second + 1 == headings_.size()) return Append(&item);
  return **rows_.insert(headings_[group->second + 1], std::make_unique<CQuanRow>(&item));
}

FilledItems BillGrid::TakeFilledItems() {
  std::ranges::sort(filledBy_, std::ranges::less(), &FilledItems::value_type::first);
  return std::move(filledBy_);
}

LackedRepeats BillGrid::TakeLackedRepeats() {
  std::ranges::sort(lackedRepeats_);
  return std::move(lackedRepeats_);
}

void BillGrid::HandOver(IQuanInfoList& output) {
  // Leaves empty pointers in rows_, so no row may be mapped or read through the grid afterwards.
  for (std::unique_ptr<CQuanRow>& row : rows_) output.InsertAt(output.GetCount(), std::move(row));
}

}  // namespace zentrix
