/*
 * Keeps a fee grid's rows in a linked list while bid rows are placed among the tender's, and maps
 * each row's address to its place there. A list iterator stays valid when other rows are inserted,
 * so the stored places never need updating.
 */
#include "builders/norms/fee_row_layout.h"

#include <iterator>
#include <utility>

#include "builders/core/columns.h"
#include "host/toolkit.h"

namespace zentrix {

FeeRowLayout::FeeRowLayout(NewRows tenderRows) {
  for (auto& owned : tenderRows) {
    // The address is read before the move below empties `owned`; the row itself stays where it is.
    CQuanRow* row = owned.get();
    tenderRows_.push_back(row);
    places_[row] = {rows_.insert(rows_.end(), std::move(owned)), /*isTenderRow=*/true};
  }
}

CQuanRow* FeeRowLayout::TenderRow(int index) const {
  return index >= 0 && index < std::ssize(tenderRows_) ? tenderRows_[index] : nullptr;
}

CQuanRow* FeeRowLayout::NamelessTenderRowAfter(const CQuanRow* last) const {
  const auto next = After(last);
  if (next == rows_.end()) return nullptr;
  CQuanRow* row = next->get();
  const bool isNameless =
      CCommToolkit::FilterSpecialChar(row->GetText(column_key::kTenderName)).empty();
  return places_.at(row).isTenderRow && isNameless ? row : nullptr;
}

CQuanRow& FeeRowLayout::InsertInfoRowAfter(const CQuanRow* last, IWorkItem& item) {
  const auto at = rows_.insert(After(last), std::make_unique<CQuanRow>(&item));
  places_[at->get()] = {at, /*isTenderRow=*/false};
  return **at;
}

void FeeRowLayout::HandOver(IQuanInfoList& output) && {
  for (auto& row : rows_) output.InsertAt(output.GetCount(), std::move(row));
}

FeeRowLayout::Sequence::const_iterator FeeRowLayout::After(const CQuanRow* row) const {
  // `at` throws for a row that this layout does not hold, so a non-null `row` must come from it.
  return row ? std::next(places_.at(row).at) : rows_.begin();
}

RowPositions::RowPositions(const IQuanInfoList& list) {
  // A pointer met twice keeps its first index.
  for (int i = 0; i < list.GetCount(); ++i) indexes_.emplace(list.GetAt(i), i);
}

int RowPositions::IndexOfRow(const CQuanRow* row) const {
  const auto found = indexes_.find(row);
  return found == indexes_.end() ? -1 : found->second;
}

}  // namespace zentrix
