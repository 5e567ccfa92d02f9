#include "frame/bill_rules.h"

#include "frame/numbers.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/spelling.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kPurchaseTables[] = {
    table_name::kOwnerPurchases, table_name::kOwnerMaterials, table_name::kOwnerEquipment,
    table_name::kOwnerParts,     L"行业配网招标人采购设备表", L"行业配网招标人采购材料表",
};

TextView CompanionBillName(TextView tableName) {
  if (!ContainsAny(tableName, {table_name::kPriceAnalysis, table_name::kComposition})) return {};
  if (Contains(tableName, L"建筑")) return table_name::kBuildingBill;
  if (Contains(tableName, L"安装")) return table_name::kInstallationBill;
  return table_name::kBill;
}

}  // namespace

CString RemoveCodeMarkers(TextView code) {
  return RemoveEach(code, {L"(费)", L"(补)", L"(费、补)"});
}

bool IsRenovationFeeName(TextView name) {
  return ContainsAny(name, {L"设备运杂费", L"设备配送费", L"地形增加系数", L"人力运输", L"汽车运输",
                            L"船舶运输", L"拖拉机运输", L"索道运输"});
}

bool IsRenovationBill(TextView name) {
  return Contains(name, L"技改") && Contains(name, L"工程量清单");
}

TextView CanonicalFeeName(TextView name) {
  return name == L"施工机构转移费" ? L"施工机构迁移费" : name;
}

// Spelt as the comparison spells names before the units are, so that a blank within a unit's word
// goes too.
CString NormaliseMaterialKey(TextView key) {
  return CCommToolkit::ConvertWordByUnit(FoldedSpelling(CCommToolkit::CharacterC2S(key)));
}

IQuantityMgr* GetCompanionBillTable(IProject& project, const IQuantityMgr& table) {
  return project.GetQuantityMgr(table.GetUnitKey(), CompanionBillName(table.GetName()));
}

bool IsZeroPricedInBill(const IQuantityMgr* bill, const IWorkItem& row) {
  const IWorkItem* item = bill ? bill->FindItemByKey(row.GetKey(ItemKey::Match)) : nullptr;
  if (!item) return false;
  constexpr int kPricePlaces = 6;
  const double price = ToNumber(item->GetComPrice());
  return price < 0 || DataConvert::FloatEqual(price, 0, kPricePlaces);
}

CTextArray SplitMaterialAlternatives(TextView names) {
  return SplitWords(ReplaceAll(names, L"or", L"|"), L'|');
}

bool BidderAdditions::IncludeNext(const IWorkItem& row) {
  if (IsHeading(row))
    inside_ = (afterHeading_ && inside_) || row.GetName() == row_name::kAddedByBidder;
  afterHeading_ = IsHeading(row);
  return inside_;
}

TotalRule::TotalRule(IProject& project, const IQuantityMgr& table)
    : purchase_(IsOneOf(table.GetName(), kPurchaseTables)),
      mainMaterialFees_(AddsMainMaterialFees(CurrentEdition(), StyleOf(project))) {}

bool TotalRule::Counts(const IWorkItem& row) const {
  if (IsBillItem(row)) return true;
  if (!purchase_) return false;
  const CString& fee = row.GetMaterialCode();
  return IsOneOf(fee, {L"设备运杂费含税", L"设备配送费含税"}) ||
         (mainMaterialFees_ && IsOneOf(fee, {L"主材卸车费", L"主材保管费", L"主材配送费含税"}));
}

}  // namespace zentrix
