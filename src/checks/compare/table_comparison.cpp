#include "checks/compare/table_comparison.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

#include "checks/compare/fee_rate_rules.h"
#include "checks/compare/field_comparison.h"
#include "checks/compare/material_rows.h"
#include "checks/compare/other_item_totals.h"
#include "checks/compare/row_matching.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/configuration.h"
#include "host/foundation.h"
#include "host/names.h"

namespace zentrix {
namespace {

using ItemList = std::span<const tagLOGICITEMCFG>;

const IItemCCMgr* FindCompareItems(IProject& project, TextView tableName, ComparePurpose purpose) {
  const IRptChkCmpMgr& configuration = Tessalib::GetRptChkCmpMgr();
  if (purpose == ComparePurpose::PriceAnalysis) return configuration.GetItemMgrByName(tableName);
  const ItemMgrQuery query = {.compare = true};
  if (IsBidAsTender(project)) {
    const CString key = Concat(info_key::kBidAsTender, tableName);
    if (const IItemCCMgr* items = configuration.GetItemMgr(key, query)) return items;
  }
  return configuration.GetItemMgr(tableName, query);
}

// How the items treat rows that one side alone has.
struct UnmatchedRowRule {
  UnmatchedRowRule(ItemList items, TextView key) {
    for (const tagLOGICITEMCFG& item : items) {
      if (item.key != key) continue;
      reported = true;
      tolerated = tolerated || item.tolerated;
    }
  }

  bool reported = false;
  bool tolerated = false;
};

// One comparison of the rows of two tables.
class RowComparison {
 public:
  RowComparison(IProject& project, IQuantityMgr& reference, IQuantityMgr& checked, ItemList items,
                tagCMPCOUNTS& counts)
      : project_(project),
        reference_(reference),
        checked_(checked),
        counts_(counts),
        referenceMaterials_(ReferenceMaterialsOf(reference, checked.GetName())),
        referenceRows_(
            referenceMaterials_ ? referenceMaterials_->AnsweringRows() : RowsOf(&reference),
            checked.GetName(), edition_, RepeatsOf(checked.GetName()),
            [this](const IWorkItem& row) {
              return referenceMaterials_ ? referenceMaterials_->Answers(row) : IsBillItem(row);
            }),
        fields_(items, reference.GetName(), &project),
        newRows_(items, check_key::kNew),
        lackingRows_(items, check_key::kLack) {}

  Findings Run() {
    const CString& name = checked_.GetName();
    if (ComparesEstimatesByMaterial(name)) {
      CompareEstimateTable();
    } else if (ComparesByMaterial(name)) {
      CompareMaterialTable();
    } else {
      CompareOrdinaryTable();
    }
    CountLackingRows();
    return findings_;
  }

 private:
  bool ComparesByMaterial(TextView tableName) const {
    return IsOwnerMaterialTable(tableName) && MergesOwnerMaterials(edition_);
  }

  bool ComparesEstimatesByMaterial(TextView tableName) const {
    return tableName == table_name::kMaterialEstimates && MatchesEstimatesByMaterial(edition_);
  }

  // The rows of one material are merged on both sides alike. Where the reference has one row of a
  // key, the checked rows of that key are merged or one of them is chosen; where it has several,
  // they answer in their order, as in any other table, and within their section in the tables that
  // keep sections apart.
  RepeatedKeys RepeatsOf(TextView tableName) const {
    if (!ComparesByMaterial(tableName)) return RepeatedKeys::PairInOrder;
    return KeepsSectionsApart(tableName) ? RepeatedKeys::OnlyRowAnswersAllSectionsApart
                                         : RepeatedKeys::OnlyRowAnswersAll;
  }

  // The estimates tell the materials of each section apart, and the rows of one material answer
  // as one on both sides, as does a material that only rows of other kinds than bill items list.
  std::optional<ReferenceMaterials> ReferenceMaterialsOf(const IQuantityMgr& reference,
                                                         TextView tableName) const {
    if (ComparesEstimatesByMaterial(tableName))
      return ReferenceMaterials(reference, /*withSection=*/true, /*withOtherKinds=*/true);
    if (!ComparesByMaterial(tableName)) return std::nullopt;
    return ReferenceMaterials(reference, KeepsSectionsApart(reference.GetName()));
  }

  void CompareOrdinaryTable() {
    for (IWorkItem* row : ComparedRowsOf(checked_, edition_)) {
      const Counterpart counterpart = referenceRows_.Match(*row);
      if (counterpart.excluded) continue;
      if (counterpart.row) {
        CompareFields(*counterpart.row, *row);
      } else {
        ReportNew(*row);
      }
    }
  }

  void CompareEstimateTable() {
    for (const auto& [row, mergedAmount] : CollectDistinctMaterialRows(checked_)) {
      const Counterpart counterpart = referenceRows_.Match(*row);
      if (counterpart.excluded) continue;
      if (counterpart.row) {
        const MergedAmountInPlace checkedAmount(*row, mergedAmount);
        const MergedAmountInPlace referenceAmount(*counterpart.row,
                                                  MergedReferenceAmount(*counterpart.row));
        CompareFields(*counterpart.row, *row);
      } else {
        ReportNew(*row);
      }
    }
  }

  void CompareMaterialTable() {
    MaterialRows materials(checked_);
    reference_.PrepareCompare();
    for (IWorkItem* row : ComparedRowsOf(checked_, edition_)) {
      if (materials.IsTaken(*row)) continue;
      const Counterpart counterpart = referenceRows_.Match(*row);
      if (counterpart.row) {
        CompareMaterial(counterpart, *row, materials);
      } else if (newRows_.reported && !counterpart.excluded) {
        materials.TakeSameMaterialRows(*row);
        ReportNew(*row);
      }
    }
  }

  // A best match is chosen only for a key of one reference row. The other rows of the key are then
  // rows that the tender lacks, whatever their place or spelling, and reported as any such row is;
  // so is each row of the key after the rows, merged or chosen, that answered to it.
  void CompareMaterial(const Counterpart& counterpart, IWorkItem& row, MaterialRows& materials) {
    IWorkItem& reference = *counterpart.row;
    if (counterpart.alone && answeredReferences_.contains(&reference)) {
      ReportNew(row);
      return;
    }
    const std::optional<double> sum = materials.MergeSameMaterialRows(row);
    const auto takeAsNew = [this](IWorkItem& other) { ReportNew(other); };
    if (!sum && counterpart.alone && !materials.ResolveBestMatch(reference, row, takeAsNew)) return;
    if (MaterialRows::IsPassedOver(reference, row)) return;
    const MergedAmountInPlace checkedAmount(row, sum);
    const MergedAmountInPlace referenceAmount(reference, MergedReferenceAmount(reference));
    answeredReferences_.insert(&reference);
    CompareFields(reference, row);
  }

  void CompareFields(const IWorkItem& counterpart, IWorkItem& row) {
    Record(fields_.CompareRowFields(counterpart, row), counts_.mismatch);
  }

  std::optional<double> MergedReferenceAmount(const IWorkItem& row) const {
    return referenceMaterials_ ? referenceMaterials_->MergedAmount(row) : std::nullopt;
  }

  void ReportNew(IWorkItem& row) {
    if (!newRows_.reported) return;
    Mark(row, eQuanCheckType::Compare, check_key::kNew);
    Record(Findings::Of(1, newRows_.tolerated), counts_.added);
  }

  void CountLackingRows() {
    IQuantityMgr* bill = GetCompanionBillTable(project_, checked_);
    if (bill) bill->LoadItems();
    if (!lackingRows_.reported) return;
    for (const IWorkItem* row : referenceRows_.Unmatched()) {
      // A bid is held to the tender's bill items alone; the tender's estimate of a material on a
      // row of another kind answers to the bid's row of it, but a bid may leave it out.
      if (!IsBillItem(*row)) continue;
      if (!IsZeroPricedInBill(bill, *row))
        Record(Findings::Of(1, lackingRows_.tolerated), counts_.lack);
    }
  }

  void Record(const Findings& found, int& counter) {
    findings_ += found;
    counter += found.differences;
  }

  IProject& project_;
  IQuantityMgr& reference_;
  IQuantityMgr& checked_;
  tagCMPCOUNTS& counts_;
  Edition edition_ = CurrentEdition();
  // In the tables compared by material and the estimates compared so.
  std::optional<ReferenceMaterials> referenceMaterials_;
  ReferenceRows referenceRows_;
  // The reference rows that a checked row or group was compared with, in the tables compared by
  // material.
  std::unordered_set<const IWorkItem*> answeredReferences_;
  FieldComparison fields_;
  UnmatchedRowRule newRows_;
  UnmatchedRowRule lackingRows_;
  Findings findings_;
};

// The item that has the other items compared by their totals in place of their rows, or the end.
ItemList::iterator FindTotalsItem(ItemList items, TextView tableName) {
  if (!Contains(tableName, table_name::kOtherItems)) return items.end();
  return std::ranges::find(items, TextView(L"totalprice-diff"), &tagLOGICITEMCFG::key);
}

Findings CheckRates(IProject& project, const IQuantityMgr& table, ItemList items) {
  Findings findings;
  for (const tagLOGICITEMCFG& item : items) {
    if (!IsFeeRateKey(item.key)) continue;
    findings += Findings::Of(CFeeRateRules(project).CheckFeeRates(table, item), item.tolerated);
  }
  return findings;
}

}  // namespace

Findings CompareReportTable(IProject& project, IQuantityMgr* reference, IQuantityMgr* checked,
                            tagCMPCOUNTS& counts, ComparePurpose purpose) {
  if (!reference || !checked) return {};
  checked->SetCompareMode(CompareMode::Compared);
  const IItemCCMgr* configured = FindCompareItems(project, checked->GetName(), purpose);
  if (!configured) return {};
  const ItemList items = configured->GetCheckItems();
  // Items run in their order, and none runs after the totals item.
  const auto totals = FindTotalsItem(items, checked->GetName());
  Findings findings = CheckRates(project, *checked, {items.begin(), totals});
  counts.mismatch += findings.differences;
  findings += totals == items.end()
                  ? RowComparison(project, *reference, *checked, items, counts).Run()
                  : CompareOtherItemTotals(*reference, *checked, totals->tolerated);
  return findings;
}

}  // namespace zentrix
