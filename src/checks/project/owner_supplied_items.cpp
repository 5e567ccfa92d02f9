// Marks what a bidder is to buy although the owner supplies it (甲材乙供).

#include <vector>

#include "checks/project/project_analysis.h"
#include "frame/activator.h"
#include "frame/bill_rules.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

struct PurchaseTables {
  TextView owner;
  TextView bidder;
};

// The data type decides first, with the 2017 rules ahead of the earlier ones; the style matters
// only when neither applies.
std::vector<PurchaseTables> GetPurchaseTablePairs(IProject& project) {
  using namespace table_name;
  if (HasDataType(project, ePwDataTypeEnum::Rules2017)) {
    return {{kOwnerMaterials, kBidderMaterials}, {kOwnerEquipment, kBidderEquipment}};
  }
  if (HasDataType(project, ePwDataTypeEnum::Earlier)) {
    // Both owner tables are held against the same bidder table, which is therefore walked twice. A
    // row marked in the first walk is skipped in the second, so it counts once.
    return {{kOwnerMaterials, kBidderPurchasesEarlier}, {kOwnerEquipment, kBidderPurchasesEarlier}};
  }
  if (StyleOf(project) == kIndustryNetworkStyle)
    return {{kIndustryOwnerPurchases, kIndustryBidderPurchases}};
  return {{kOwnerPurchases, kBidderPurchases}};
}

CString Filtered(TextView text) { return CCommToolkit::FilterSpecialChar(text); }

// The separator keeps the two parts distinct: without it, "AB" with "C" and "A" with "BC" would
// give the same key.
CString KeyOf(const IWorkItem& row) {
  return Concat(Filtered(row.GetMaterialCode()), L"和", Filtered(row.GetMaterialName()));
}

TextSet CollectOwnerMaterialKeys(const IQuantityMgr* ownerTable) {
  TextSet keys;
  for (const IWorkItem* row : RowsOf(ownerTable)) {
    if (IsBillItem(*row)) keys.insert(KeyOf(*row));
  }
  return keys;
}

MaterialLibrary LibraryOf(Style style) {
  if (UsesLineMaterialLibrary(style)) return MaterialLibrary::Line;
  return style == kNetworkStyle ? MaterialLibrary::Network : MaterialLibrary::General;
}

TextSet CollectModelMaterialNames(IProject& project) {
  IModelData* model = FindModelData();
  TextSet names;
  for (const IWorkItem* entry :
       RowsOf(model ? model->GetLibrary(LibraryOf(StyleOf(project))) : nullptr)) {
    const CString text = Filtered(entry->GetField(field::kLibraryMaterial));
    // A text that offers alternatives is entered whole as well as split, so a row may match either
    // form.
    names.insert(text);
    if (!Contains(text, L"or")) continue;
    for (const CString& alternative : SplitMaterialAlternatives(text)) names.insert(alternative);
  }
  // A blank library field would otherwise match any row that has just one of its two texts blank.
  names.erase(CString());
  return names;
}

// The owner's table must agree on both texts together, whereas the library is satisfied by either
// one alone. A row with both blank is refused first, since its key would be the bare separator and
// could equal that of a blank owner row.
bool IsOwnerSupplied(const IWorkItem& row, const TextSet& ownerKeys, const TextSet& libraryNames) {
  const CString name = Filtered(row.GetMaterialCode());
  const CString type = Filtered(row.GetMaterialName());
  if (name.empty() && type.empty()) return false;
  return ownerKeys.contains(KeyOf(row)) || libraryNames.contains(name) ||
         libraryNames.contains(type);
}

}  // namespace

void CtrptAnalysis::MarkOwnerSuppliedItems(IProject* project) {
  if (!project || project->HasProgramType()) return;
  const TextSet libraryNames = CollectModelMaterialNames(*project);
  int count = 0;
  for (const auto& [owner, bidder] : GetPurchaseTablePairs(*project)) {
    const TextSet ownerKeys =
        CollectOwnerMaterialKeys(project->GetQuantityMgr(unit_key::kTender, owner));
    for (IWorkItem* row : RowsOf(project->GetQuantityMgr(unit_key::kTender, bidder))) {
      // Rows that already bear the mark are passed over, so the count covers what this call marks.
      // If five rows qualify and two were marked before, the project records a count of 3 and the
      // flag "1".
      if (row->GetField(field::kSupplyMark) == kOwnerSupplied ||
          !IsOwnerSupplied(*row, ownerKeys, libraryNames))
        continue;
      row->SetField(field::kSupplyMark, kOwnerSupplied);
      ++count;
    }
  }
  // Written even when nothing was marked, which replaces the values of an earlier run. A project
  // with a program type returns before this and keeps what it had.
  project->GetPrjInfo().SetValue(L"甲材乙供对比", count > 0 ? L"1" : L"0");
  project->GetPrjInfo().SetValue(info_key::kOwnerSuppliedCount, CStringToolkit::IntToStr(count));
}

}  // namespace zentrix
