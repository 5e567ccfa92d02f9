/*
 * Decides from a table's name and the current edition how its items are keyed, grouped and merged,
 * and offers the small tests and cell sums that go with it. BillTableRules settles its flags once
 * in the constructor, and the key methods only read them. Keys can be compared only if both sides
 * come from the same kind of key method, since match keys, bill keys and material keys are
 * composed differently.
 */
#include "builders/bills/bill_table.h"

#include <algorithm>

#include "builders/core/builder.h"
#include "frame/bill_rules.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kSubItemTables[] = {
    table_name::kBill,
    table_name::kBuildingBill,
    table_name::kInstallationBill,
    table_name::kDismantling,
    L"拆除分部分项工程量清单",
    L"建筑修缮分部分项工程（单价措施项目）清单",
    L"设备检修分部分项工程（单价措施项目）清单",
    L"建筑修缮分部分项工程量清单",
    L"设备检修分部分项工程量清单",
};

constexpr TextView kFieldComparisons[] = {
    check_key::kName,     check_key::kCharacter,  check_key::kUnit,    check_key::kAmount,
    check_key::kAvePrice, check_key::kTotalPrice, check_key::kContent,
};

// The name of the material group that an item stands in.
CString MaterialNameOf(const IWorkItem* item) {
  if (!item) return {};
  const IQuantityMgr& table = item->GetQuantityMgr();
  const IWorkItem* heading = table.GetAt(table.IndexOf(*item));
  return heading ? CString(Trim(heading->GetMaterialCode())) : CString();
}

CString SectionOf(const IWorkItem& item) {
  return CCommToolkit::GetMatItemIndex(item.GetQuantityMgr(), item);
}

// Both overloads of MaterialKeyOf end here, so that an item and a row get the same layout. With an
// empty prefix, name Pipe, type DN20, unit m and price 5 give Pipe, the separator and DN20m5,
// which is then normalised. Trimming keeps stray blanks from parting equal materials.
CString JoinMaterialKey(TextView prefix, const auto& valueOf) {
  return NormaliseMaterialKey(Concat(prefix, Trim(valueOf(field::kMaterialName)), kKeySeparator,
                                     Trim(valueOf(field::kMaterialType)),
                                     Trim(valueOf(field::kUnit)), Trim(valueOf(field::kAvePrice))));
}

KeySet KeysOfBillItems(const IQuantityMgr* table,
                       CString (BillTableRules::*keyOf)(const IWorkItem&) const) {
  if (!table) return {};
  const BillTableRules rules(*table);
  KeySet keys;
  for (const IWorkItem* item : RowsOf(table)) {
    // Repeats raise the count: three bill items of one key leave one entry with the value 3. Rows
    // that are not bill items are left out.
    if (IsBillItem(*item)) ++keys[(rules.*keyOf)(*item)];
  }
  return keys;
}

void AddToCell(CQuanRow& row, const IWorkItem& item, TextView bidPrefix, TextView fieldName,
               bool flag) {
  const CString column = Concat(bidPrefix, fieldName);
  // The running sum lives in the cell's text: a cell that shows 2 and gets an item of 3.5 then
  // holds 5.5, which the next repeat reads back. Merging an item twice would therefore count it
  // twice.
  const double sum = ToNumber(row.GetText(column)) + ToNumber(item.GetField(fieldName));
  row.SetCell(column, CStringToolkit::DblToStr(sum), flag);
}

}  // namespace

BillTableRules::BillTableRules(const IQuantityMgr& table) {
  using namespace table_name;
  const CString& name = table.GetName();
  const Edition edition = CurrentEdition();
  const bool supplies = IsOneOf(name, {kOwnerMaterials, kOwnerEquipment});
  const bool purchases = MergesOwnerMaterials(edition) &&
                         IsOneOf(name, {kOwnerPurchases, kOwnerPurchasesMerged, kOwnerParts});

  estimates = name == kMaterialEstimates && MatchesEstimatesByMaterial(edition);
  ignoresMarkers = name == kUnitPriceMeasures && IgnoresMarkersOnMeasures(edition);
  hasSections =
      purchases || (MergesOwnerMaterials(edition) && name == kIndustryOwnerPurchasesMerged);
  // The flags have no initial values, so estimates and hasSections must be set before this line
  // reads them. An owner material table, for example, merges matched and added items in any
  // edition, but merges the tender's repeats only where the edition merges owner materials.
  mergesMatched = hasSections || supplies || estimates;
  mergesRepeats = hasSections || estimates || (supplies && MergesOwnerMaterials(edition));
  mergesAdded = purchases || supplies;
  unmarked =
      IsOneOf(name, {kBidderMaterials, kBidderEquipment}) && LeavesBidderPurchasesUnmarked(edition);
  allowsAdditions = name == kUnitPriceMeasures && AllowsBidderAddedMeasures(edition);
}

CString BillTableRules::MatchKeyOf(const IWorkItem& item) const {
  if (mergesMatched) return BillKeyOf(item);
  return ignoresMarkers ? RemoveCodeMarkers(GetRowMatchKey(item)) : GetRowMatchKey(item);
}

CString BillTableRules::BillKeyOf(const IWorkItem& item) const {
  CString key = item.GetKey(ItemKey::Match);
  // The first rule that applies decides, so a key of an estimates table is converted but keeps its
  // markers.
  if (estimates) return CCommToolkit::CharacterC2S(key);
  if (ignoresMarkers) return RemoveCodeMarkers(key);
  return key;
}

CString BillTableRules::MaterialKeyOf(const IWorkItem& item) const {
  return JoinMaterialKey(GroupOf(item),
                         [&](TextView name) -> TextView { return item.GetField(name); });
}

CString BillTableRules::GroupOf(const IWorkItem& item) const {
  return estimates ? MaterialNameOf(&item) : hasSections ? SectionOf(item) : L"";
}

CString BillTableRules::MaterialKeyOf(const CQuanRow& row, const IWorkItem& filledBy) const {
  // An item's own key takes the group from its own heading, but here an estimates row takes it
  // from the heading of the row's source item. A row without a source gets an empty group, while
  // the other fields still come from filledBy.
  const CString prefix = estimates     ? MaterialNameOf(row.GetSourceItem())
                         : hasSections ? SectionOf(filledBy)
                                       : L"";
  return JoinMaterialKey(prefix,
                         [&](TextView name) -> TextView { return filledBy.GetField(name); });
}

KeySet CollectBillKeys(const IQuantityMgr* table) {
  return KeysOfBillItems(table, &BillTableRules::BillKeyOf);
}

KeySet IndexBidderKeys(const IQuantityMgr* table) {
  // BidderDifferences::KeyOf uses MatchKeyOf for the reference's items too. If only one of the two
  // changed its kind of key, items that a bidder does have would be filed as lacking.
  return KeysOfBillItems(table, &BillTableRules::MatchKeyOf);
}

bool IsEmptySubItemRow(const IWorkItem& item) {
  // One filled field is enough to keep the row, and a row of a table outside kSubItemTables never
  // counts as empty.
  return item.GetCode().empty() && item.GetName().empty() && item.GetCharacter().empty() &&
         IsOneOf(item.GetQuantityMgr().GetName(), kSubItemTables);
}

bool IsCompareCheck(TextView errorKey) { return IsOneOf(errorKey, kFieldComparisons); }

bool HasCompareChecks(const CTextArray& errorKeys) {
  return std::ranges::any_of(errorKeys, IsCompareCheck);
}

bool IsComparableField(TextView fieldName, const CTextArray& errorKeys) {
  return IsFieldClean(eQuanCheckType::Compare, fieldName, errorKeys) ||
         IsOneOf(fieldName, {field::kCode, field::kOrder, field::kMaterialName});
}

void MergeInto(CQuanRow& row, const IWorkItem& item, bool amountFlag, bool totalFlag,
               TextView bidPrefix) {
  // Only these two cells add up; the unit price and the rest of the row stay as they were. The
  // flags passed in replace those of the cells, so the last merge decides them.
  AddToCell(row, item, bidPrefix, field::kAmount, amountFlag);
  AddToCell(row, item, bidPrefix, field::kTotalPrice, totalFlag);
}

}  // namespace zentrix
