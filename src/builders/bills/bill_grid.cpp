#include "builders/bills/bill_grid.h"

#include <iterator>
#include <utility>

#include "frame/rows.h"

namespace zentrix {

CQuanRow& BillGrid::AppendReference(IWorkItem& item) {
  CQuanRow& row = Append(&item);
  if (IsHeading(item)) {
    firstHeadingOf_.try_emplace(item.GetMaterialCode(), headings_.size());
    headings_.push_back(std::prev(rows_.end()));
  }
  return row;
}

void BillGrid::MapLastRow(const CString& key) { byKey_[key] = {rows_.back().get(), rows_.size()}; }

const BillGrid::ReferenceRow* BillGrid::Find(TextView key) const { return byKey_.Find(key); }

std::vector<CQuanRow*> BillGrid::MappedRows() const {
  std::vector<CQuanRow*> rows(rows_.size() + 1);
  for (const auto& [key, reference] : byKey_.Entries()) rows[reference.rank] = reference.row;
  std::erase(rows, nullptr);
  return rows;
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
  if (group == firstHeadingOf_.end() || group->second + 1 == headings_.size()) return Append(&item);
  return **rows_.insert(headings_[group->second + 1], std::make_unique<CQuanRow>(&item));
}

void BillGrid::HandOver(IQuanInfoList& output) {
  for (std::unique_ptr<CQuanRow>& row : rows_) output.InsertAt(output.GetCount(), std::move(row));
}

}  // namespace zentrix
