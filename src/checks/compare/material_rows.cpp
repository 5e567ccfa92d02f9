#include "checks/compare/material_rows.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "frame/bill_rules.h"
#include "frame/numbers.h"
#include "host/foundation.h"
#include "host/names.h"
#include "host/text_index.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kMaterialFields[] = {field::kMaterialName, field::kMaterialType, field::kUnit,
                                        field::kAvePrice};

// All rows are trimmed before the first key is made, because a changed field costs the table the
// index in which a key's section is looked up.
template <class Predicate>
RowList TrimmedRows(const IQuantityMgr& table, Predicate isWanted) {
  RowList rows = RowsOf(&table);
  std::erase_if(rows, [&](const IWorkItem* row) { return !isWanted(*row); });
  for (IWorkItem* row : rows) {
    for (const TextView name : kMaterialFields) TrimField(*row, name);
  }
  return rows;
}

// A row that stands for an estimated material: all but headings, unchecked rows and measures, which
// are not compared.
bool IsEstimatedMaterial(const IWorkItem& row) {
  return !IsHeading(row) && row.GetItemType() != ItemType::Unchecked &&
         row.GetItemType() != ItemType::Measure;
}

// Reads the fields trimmed, so that the reference's rows, which are not trimmed in place, give the
// keys of the checked rows.
CString MakeMaterialKey(const IWorkItem& row, bool withSection) {
  CString key = NormaliseMaterialKey(Concat(Trim(row.GetMaterialCode()), kKeySeparator,
                                            Trim(row.GetMaterialName()), Trim(row.GetUnit()),
                                            Trim(row.GetAvePrice())));
  if (withSection) key += CCommToolkit::GetMatItemIndex(row.GetQuantityMgr(), row);
  return key;
}

double SumOfAmounts(const RowList& rows) {
  double sum = 0;
  for (const IWorkItem* row : rows) sum += ToNumber(row->GetAmount());
  return sum;
}

bool IsChosen(const IWorkItem& row) {
  return row.GetField(field::kBestMatch) == field::kBestMatchChosen;
}

RowList AgreeingIn(TextView field, const IWorkItem& reference, const RowList& rows) {
  RowList agreeing;
  std::ranges::copy_if(rows, std::back_inserter(agreeing), [&](const IWorkItem* row) {
    return row->GetField(field) == reference.GetField(field);
  });
  return agreeing;
}

// The one candidate that the unit, the unit and the price, or the price singles out; else the
// first.
IWorkItem& ChooseBestCandidate(const IWorkItem& reference, const RowList& candidates) {
  const RowList byUnit = AgreeingIn(field::kUnit, reference, candidates);
  if (byUnit.size() == 1) return *byUnit.front();
  RowList byPrice = AgreeingIn(field::kAvePrice, reference, byUnit);
  if (byPrice.empty()) byPrice = AgreeingIn(field::kAvePrice, reference, candidates);
  return byPrice.size() == 1 ? *byPrice.front() : *candidates.front();
}

}  // namespace

bool IsOwnerMaterialTable(TextView tableName) {
  return IsOneOf(tableName, {table_name::kOwnerPurchases, table_name::kOwnerMaterials,
                             table_name::kOwnerEquipment, table_name::kIndustryOwnerPurchasesMerged,
                             table_name::kOwnerPurchasesMerged, table_name::kOwnerParts});
}

bool KeepsSectionsApart(TextView tableName) {
  return IsOneOf(tableName, {table_name::kOwnerPurchases, table_name::kOwnerParts,
                             table_name::kOwnerPurchasesMerged});
}

std::vector<DistinctMaterial> CollectDistinctMaterialRows(const IQuantityMgr& table) {
  const auto isMaterial = [](const IWorkItem& row) {
    return !IsHeading(row) && row.GetItemType() != ItemType::Unchecked;
  };
  // A measure is not compared, and so does not stand for the rows of its material after it.
  TextIndex<RowList> byMaterial;
  for (IWorkItem* row : TrimmedRows(table, isMaterial)) {
    if (IsEstimatedMaterial(*row))
      byMaterial[MakeMaterialKey(*row, /*withSection=*/true)].push_back(row);
  }
  std::vector<DistinctMaterial> distinct;
  for (const auto& [key, rows] : byMaterial.Entries()) {
    distinct.push_back({.row = rows.front()});
    // The bill items alone make a material's quantity, as they do in the reference.
    RowList items;
    std::ranges::copy_if(rows, std::back_inserter(items),
                         [](const IWorkItem* row) { return IsBillItem(*row); });
    if (items.size() > 1 || (items.size() == 1 && items.front() != rows.front()))
      distinct.back().mergedAmount = SumOfAmounts(items);
  }
  return distinct;  // In the order of their first rows, as the index keeps its entries.
}

MaterialRows::MaterialRows(const IQuantityMgr& table)
    : withSection_(KeepsSectionsApart(table.GetName())) {
  for (IWorkItem* row : TrimmedRows(table, IsBillItem)) {
    byMaterial_[MakeMaterialKey(*row, withSection_)].push_back(row);
    byItemKey_[row->GetKey(ItemKey::Match)].push_back(row);
  }
}

void MaterialRows::TakeSameMaterialRows(const IWorkItem& row) {
  const RowList& rows = byMaterial_[MakeMaterialKey(row, withSection_)];
  taken_.insert(rows.begin(), rows.end());
}

std::optional<double> MaterialRows::MergeSameMaterialRows(const IWorkItem& row) {
  const RowList& rows =
      byMaterial_[MakeMaterialKey(row, KeepsSectionsApart(row.GetQuantityMgr().GetName()))];
  if (rows.size() <= 1) return std::nullopt;
  taken_.insert(rows.begin(), rows.end());
  return SumOfAmounts(rows);
}

bool MaterialRows::ResolveBestMatch(IWorkItem& reference, const IWorkItem& row,
                                    const NewRowSink& takeAsNew) {
  if (IsChosen(reference)) return true;
  RowList& candidates = byItemKey_[reference.GetKey(ItemKey::Match)];
  std::erase_if(candidates, [this](const IWorkItem* other) { return IsTaken(*other); });
  if (candidates.size() <= 1) return true;
  IWorkItem& best = ChooseBestCandidate(reference, candidates);
  best.SetField(field::kBestMatch, field::kBestMatchChosen);
  reference.SetField(field::kBestMatch, field::kBestMatchChosen);
  TakeOtherCandidates(best, candidates, takeAsNew);
  return &best == &row;
}

bool MaterialRows::IsPassedOver(const IWorkItem& reference, const IWorkItem& row) {
  return IsChosen(reference) && !IsChosen(row);
}

void MaterialRows::TakeOtherCandidates(const IWorkItem& best, const RowList& candidates,
                                       const NewRowSink& takeAsNew) {
  for (IWorkItem* candidate : candidates) {
    if (candidate == &best) continue;
    taken_.insert(candidate);
    takeAsNew(*candidate);
  }
}

ReferenceMaterials::ReferenceMaterials(const IQuantityMgr& reference, bool withSection,
                                       bool withOtherKinds) {
  TextIndex<RowList> byMaterial;
  TextSet billed;                  // The materials of the bill items, excluded ones too.
  TextIndex<IWorkItem*> unbilled;  // The first row of each material of another kind.
  for (IWorkItem* row : RowsOf(&reference)) {
    if (withOtherKinds && IsEstimatedMaterial(*row)) {
      CString material = MakeMaterialKey(*row, withSection);
      if (IsBillItem(*row)) {
        billed.insert(std::move(material));
      } else if (!unbilled.Find(material)) {
        unbilled[material] = row;
      }
    }
    if (IsBillItem(*row) && !row->IsExcluded()) {
      // Rows of one material answer as one only under one row key, as they do in a real table.
      RowList& rows = byMaterial[Concat(row->GetKey(ItemKey::Match), kKeySeparator,
                                        MakeMaterialKey(*row, withSection))];
      rows.push_back(row);
      if (rows.size() > 1) continue;
    }
    answering_.push_back(row);
  }
  for (const auto& [key, rows] : byMaterial.Entries()) {
    if (rows.size() > 1) merged_.emplace(rows.front(), SumOfAmounts(rows));
  }
  for (const auto& [material, row] : unbilled.Entries()) {
    if (!billed.contains(material)) withoutBillItem_.insert(row);
  }
}

std::optional<double> ReferenceMaterials::MergedAmount(const IWorkItem& row) const {
  const auto merged = merged_.find(&row);
  if (merged == merged_.end()) return std::nullopt;
  return merged->second;
}

MergedAmountInPlace::MergedAmountInPlace(IWorkItem& row, std::optional<double> amount) : row_(row) {
  if (!amount) return;
  own_ = row.GetAmount();
  row.SetField(field::kAmount, CStringToolkit::DblToStr(*amount));
}

MergedAmountInPlace::~MergedAmountInPlace() {
  if (own_) row_.SetField(field::kAmount, std::move(*own_));
}

}  // namespace zentrix
