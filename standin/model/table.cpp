#include "model/table.h"

#include <algorithm>
#include <stdexcept>

#include "host/foundation.h"
#include "host/toolkit.h"

namespace standin {
namespace {

Item* Find(const TextIndex<Item*>& index, TextView key) {
  Item* const* found = index.Find(key);
  return found ? *found : nullptr;
}

void KeepFirst(Item*& kept, Item* item) {
  if (!kept) kept = item;
}

bool OpensGroup(const IWorkItem& row) {
  return row.GetItemType() == ItemType::Heading && !IsSubtotalRow(row) && !IsTotalRow(row);
}

}  // namespace

bool IsSubtotalRow(const IWorkItem& row) { return row.GetName().starts_with(row_name::kSubtotal); }

bool IsTotalRow(const IWorkItem& row) {
  return IsOneOf(row_name::kTotal, {row.GetName(), row.GetOrder(), row.GetMaterialCode()});
}

Item* Table::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? rows_[index].get() : nullptr;
}

int Table::IndexOf(const IItem& item) const {
  if (!parents_) {
    parents_.emplace().reserve(rows_.size());
    for (int i = 0, heading = -1; i < GetCount(); ++i) {
      parents_->emplace(rows_[i].get(), heading);
      if (OpensGroup(*rows_[i])) heading = i;
    }
  }
  const auto found = parents_->find(&item);
  return found == parents_->end() ? -1 : found->second;
}

IWorkItem* Table::FindItemByKey(TextView key) const {
  if (!byKey_) {
    auto& index = byKey_.emplace();
    for (const auto& row : rows_) KeepFirst(index[row->GetKey(ItemKey::Match)], row.get());
  }
  return Find(*byKey_, key);
}

IWorkItem* Table::FindNormItem(TextView key) const {
  if (!byNameOrOrder_) {
    auto& index = byNameOrOrder_.emplace();
    for (const auto& row : rows_) {
      KeepFirst(index[CCommToolkit::FilterSpecialChar(row->GetName())], row.get());
    }
    for (const auto& row : rows_) KeepFirst(index[row->GetOrder()], row.get());
  }
  return Find(*byNameOrOrder_, key);
}

const Table::TotalsIndex& Table::Totals() const {
  if (totals_) return *totals_;
  TotalsIndex totals;
  for (int i = 0; i < GetCount(); ++i) {
    const Item& row = *rows_[i];
    if (IsTotalRow(row)) totals.totalRow = i;
    if (row.GetItemType() != ItemType::Bill) continue;
    ++totals.billItems;
    totals.billSum += CStringToolkit::StrToDouble(row.GetTotalPrice());
  }
  return totals_.emplace(totals);
}

double Table::GetTotalValue() const {
  // A fee table's headings and total are items like its other rows, so their sum means nothing.
  const Item* totalRow = traits_.kind == TableKind::Fee ? GetAt(GetTotalIndex()) : nullptr;
  return totalRow ? CStringToolkit::StrToDouble(totalRow->GetTotalPrice()) : Totals().billSum;
}

void Table::BeginImport() {
  StructureChanged();
  rows_.clear();
  checkResults_.clear();
  comparisonResults_.clear();
}

Item& Table::InsertItem(int index) {
  if (index < 0 || index > GetCount()) throw std::out_of_range("no such place in the table");
  StructureChanged();
  return **rows_.insert(rows_.begin() + index, std::make_unique<Item>(*this));
}

void Table::RemoveAt(int index) {
  if (!GetAt(index)) throw std::out_of_range("no such row in the table");
  StructureChanged();
  rows_.erase(rows_.begin() + index);
}

TextView Table::KeepFieldName(TextView name) {
  const auto found = fieldNames_.find(name);
  return found != fieldNames_.end() ? *found : *fieldNames_.emplace(name).first;
}

void Table::FieldChanged(TextView name) {
  if (!parents_ && !byKey_ && !byNameOrOrder_ && !totals_) return;
  if (name == field::kTotalPrice) totals_.reset();
  if (IsOneOf(name, {field::kCode, field::kMaterialType})) byKey_.reset();
  if (IsOneOf(name, {field::kName, field::kOrder, field::kMaterialName})) StructureChanged();
}

void Table::StructureChanged() {
  parents_.reset();
  byKey_.reset();
  byNameOrOrder_.reset();
  totals_.reset();
}

void Table::ResetMarks() {
  for (const auto& row : rows_) {
    row->DropMarks(ResultKind::Comparison);
    row->SetField(field::kBestMatch, {});
  }
}

std::list<tagCHECKITEMRESULT>& Table::Results(ResultKind kind) {
  return kind == ResultKind::Check ? checkResults_ : comparisonResults_;
}

void Table::DropResults(ResultKind kind) {
  Results(kind).clear();
  for (const auto& row : rows_) row->DropMarks(kind);
}

tagCHECKITEMRESULT* Table::FindItemByName(TextView key, ResultKind kind) {
  auto& results = Results(kind);
  const auto found = std::ranges::find(results, key, &tagCHECKITEMRESULT::key);
  return found != results.end() ? &*found : FindItem2(key, {}, kind);
}

tagCHECKITEMRESULT* Table::FindItem2(TextView key, TextView displayText, ResultKind kind) {
  auto& results = Results(kind);
  for (tagCHECKITEMRESULT& entry : results) {
    if (entry.key == key && entry.displayText == displayText) return &entry;
  }
  results.push_back({.key = CString(key), .displayText = CString(displayText)});
  return &results.back();
}

std::vector<tagCHECKITEMRESULT*> Table::GetItemList(ResultKind kind) {
  std::vector<tagCHECKITEMRESULT*> entries;
  for (tagCHECKITEMRESULT& entry : Results(kind)) entries.push_back(&entry);
  return entries;
}

}  // namespace standin
