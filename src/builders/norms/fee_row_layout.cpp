#include "builders/norms/fee_row_layout.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "builders/core/columns.h"
#include "host/toolkit.h"

namespace zentrix {

FeeRowLayout::FeeRowLayout(NewRows tenderRows) {
  for (auto& owned : tenderRows) {
    CQuanRow* row = owned.get();
    const int index = static_cast<int>(tenderRows_.size());
    const CString name = CCommToolkit::FilterSpecialChar(row->GetText(column_key::kTenderName));
    tenderIndexesByName_[name].push_back(index);
    tenderRows_.push_back(row);
    places_[row] = {rows_.insert(rows_.end(), std::move(owned)), index};
  }
}

CQuanRow* FeeRowLayout::TenderRow(int index) const {
  return index >= 0 && index < std::ssize(tenderRows_) ? tenderRows_[index] : nullptr;
}

CQuanRow* FeeRowLayout::FindRowByName(TextView name, const CQuanRow* last,
                                      const CQuanRow* bound) const {
  constexpr int kUnboundedReach = 3;
  CQuanRow* row = NextTenderRowNamed(name, last);
  if (!row || (name.empty() && !Follows(row, last, 1))) return nullptr;
  const bool bounded = bound && bound != rows_.front().get();
  const bool isNear =
      bounded ? TenderIndexAt(row) < TenderIndexAt(bound) : Follows(row, last, kUnboundedReach);
  return isNear ? row : nullptr;
}

CQuanRow& FeeRowLayout::InsertInfoRowAfter(const CQuanRow* last, IWorkItem& item) {
  const auto at = rows_.insert(After(last), std::make_unique<CQuanRow>(&item));
  places_[at->get()] = {at, TenderIndexAt(last)};
  return **at;
}

void FeeRowLayout::HandOver(IQuanInfoList& output) && {
  for (auto& row : rows_) output.InsertAt(output.GetCount(), std::move(row));
}

FeeRowLayout::Sequence::const_iterator FeeRowLayout::After(const CQuanRow* row) const {
  return row ? std::next(places_.at(row).at) : rows_.begin();
}

int FeeRowLayout::TenderIndexAt(const CQuanRow* row) const {
  return row ? places_.at(row).tenderIndex : -1;
}

CQuanRow* FeeRowLayout::NextTenderRowNamed(TextView name, const CQuanRow* last) const {
  const auto named = tenderIndexesByName_.find(CCommToolkit::FilterSpecialChar(name));
  if (named == tenderIndexesByName_.end()) return nullptr;
  const auto next = std::ranges::upper_bound(named->second, TenderIndexAt(last));
  return next == named->second.end() ? nullptr : tenderRows_[*next];
}

bool FeeRowLayout::Follows(const CQuanRow* row, const CQuanRow* last, int maxDistance) const {
  for (auto at = After(last); at != rows_.end() && maxDistance > 0; ++at, --maxDistance) {
    if (at->get() == row) return true;
  }
  return false;
}

RowPositions::RowPositions(const IQuanInfoList& list) {
  for (int i = 0; i < list.GetCount(); ++i) indexes_.emplace(list.GetAt(i), i);
}

int RowPositions::IndexOfRow(const CQuanRow* row) const {
  const auto found = indexes_.find(row);
  return found == indexes_.end() ? -1 : found->second;
}

}  // namespace zentrix
