/*
 * Finds the mapping for a table by forming a table name and a style key and asking the host's
 * configuration for them with the table's side. The name gains the program's text first, then the
 * prefix for a bid used as a tender, then the one for full-cost pricing. The last two count only
 * if a mapping exists under them; otherwise the lookup falls back to the name without.
 */
#include "report/report_mapping.h"

#include "frame/settings.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kBidAsTenderPrefix = L"投标转招标";
constexpr TextView kFullCostPrefix = L"全费用综合单价";
constexpr TextView kBidNetworkTypeKey = L"投标配网类型";

constexpr TextView kBillsOfEveryProgram[] = {
    table_name::kBill,         table_name::kBuildingBill,     table_name::kInstallationBill,
    L"拆除分部分项工程量清单", L"建筑修缮分部分项工程量清单", L"设备检修分部分项工程量清单",
};

// Outside the tender phase the two sides differ: the first reads the project's information, the
// second that of the table's own unit. A table without a unit gives the empty text.
CString DataTypeOf(IProject& project, const IQuantityMgr& table) {
  if (CurrentPhase() == ePrjPhaseType::Tender) return Info(project, ePrjInfoEnum::DataType);
  if (!table.IsSecondSide()) return project.GetPrjInfo().GetValue(info_key::kTenderNetworkType);
  const IPrjUnit* unit = project.GetUnitMgr().FindUnit(table.GetUnitKey());
  return unit ? unit->GetInfo(kBidNetworkTypeKey) : CString();
}

CString StyleKeyOf(IProject& project, const IQuantityMgr& table) {
  const CString style = Info(project, ePrjInfoEnum::Style);
  const bool rules2017 =
      DataTypeOf(project, table) == ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017);
  // Under the 2017 rules the style "技改" becomes the key "技改2017".
  return rules2017 ? style + L"2017" : style;
}

bool HasOwnLayout(eBaoPrjTypeEnum program, TextView name) {
  using namespace table_name;
  if (program == eBaoPrjTypeEnum::QinghaiOverhaul) {
    return IsOneOf(name, {kOwnerParts, kDismantling, kBidSummary});
  }
  return program == eBaoPrjTypeEnum::QinghaiRenovation &&
         IsOneOf(name, {kOwnerPurchases, kBidSummary});
}

// The name under which a program's own layout of the table is configured.
CString AdjustTableName(IProject& project, const CString& name) {
  const CString program = ProgramTypeTextOf(project);
  if (HasOwnLayout(ProgramTypeOf(project), name) || IsOneOf(name, kBillsOfEveryProgram)) {
    return program + name;
  }
  // Here the program's text loses "工程": a text of "技改工程" would put "技改" before the name.
  return name == table_name::kOwnerPurchases ? RemoveAll(program, L"工程") + name : name;
}

}  // namespace

const MappingList* FindMapping(IProject& project, const IQuantityMgr& table) {
  const TableSide side = table.IsSecondSide() ? TableSide::Second : TableSide::First;
  const CString styleKey = StyleKeyOf(project, table);
  const auto find = [&](TextView name) {
    return Tessalib::GetTrptAnalysisCfgMgr().GetMapping(name, styleKey, side);
  };

  CString name = table.GetName();
  if (project.HasProgramType()) name = AdjustTableName(project, name);
  if (side == TableSide::First && IsBidAsTender(project)) {
    name.insert(0, kBidAsTenderPrefix);
    // The prefix was a trial and comes off again.
    if (!find(name)) name = RemoveAll(name, kBidAsTenderPrefix);
  }
  const MappingList* fullCost =
      IsFullCostPriced(project) ? find(Concat(kFullCostPrefix, name)) : nullptr;
  return fullCost ? fullCost : find(name);
}

}  // namespace zentrix
