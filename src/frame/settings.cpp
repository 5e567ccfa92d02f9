/*
 * Translates between the enums that the components use and the texts under which the host stores
 * its settings. Nothing is kept here: reads and writes go straight to the host's managers, the
 * project or the unit. The project-level questions further down are built on the same few
 * accessors.
 */
#include "frame/settings.h"

#include "host/configuration.h"
#include "host/names.h"

namespace zentrix {

CString CurrentEditionText() { return Tessalib::GetPathMgr().GetProvinceSoft(); }

Edition CurrentEdition() { return TextToeProviceSoft(CurrentEditionText()); }

ePrjPhaseType CurrentPhase() { return TextToePrjPhaseType(Tessalib::GetPathMgr().GetPrjPhase()); }

CString GridProvinceText() { return Tessalib::GetBaseConfigMgr().GetValue(L"网省"); }

CString Info(IProject& project, ePrjInfoEnum key) {
  return project.GetPrjInfo().GetValue(ePrjInfoEnumToText(key));
}

CString Info(const IPrjUnit& unit, ePrjInfoEnum key) {
  return unit.GetInfo(ePrjInfoEnumToText(key));
}

CString ProgramInfo(IProject& project, eProgramEnum key) {
  return project.GetProgramInfo().GetValue(eProgramEnumToText(key));
}

void SetInfo(IProject& project, ePrjInfoEnum key, TextView value) {
  // Uses the same key text as Info, so a value set here is the one that Info asks for.
  project.GetPrjInfo().SetValue(ePrjInfoEnumToText(key), value);
}

void SetInfo(IPrjUnit& unit, ePrjInfoEnum key, TextView value) {
  unit.SetInfo(ePrjInfoEnumToText(key), value);
}

CString UnitIdOf(const IPrjUnit& unit) { return Info(unit, ePrjInfoEnum::UnitId); }

Style StyleOf(IProject& project) {
  return TextTobpBillPrjStyleEnum(Info(project, ePrjInfoEnum::Style));
}

ePrjPhaseType PhaseOf(IProject& project) {
  return TextToePrjPhaseType(Info(project, ePrjInfoEnum::Phase));
}

CString ProgramTypeTextOf(IProject& project) {
  // The key comes from the program enum, but the value is read from the project's info.
  // ProgramInfo with the same key would ask a different store.
  return project.GetPrjInfo().GetValue(eProgramEnumToText(eProgramEnum::ProgramType));
}

eBaoPrjTypeEnum ProgramTypeOf(IProject& project) {
  return TextToeBaoPrjTypeEnum(ProgramTypeTextOf(project));
}

bool HasDataType(IProject& project, ePwDataTypeEnum type) {
  return Info(project, ePrjInfoEnum::DataType) == ePwDataTypeEnumToText(type);
}

bool IsFullCostPriced(IProject& project) {
  return Info(project, ePrjInfoEnum::PricingMode) == ePriceModeEnumToText(ePriceModeEnum::FullCost);
}

bool IsBidAsTender(IProject& project) {
  // The edition decides first: where it does not accept this, a stored 1 counts for nothing.
  // Elsewhere only the exact text 1 means yes.
  return AcceptsBidAsTender(CurrentEdition()) &&
         project.GetPrjInfo().GetValue(info_key::kBidAsTender) == L"1";
}

CString RelationKeyOf(IProject& project) {
  const CString style = Info(project, ePrjInfoEnum::Style);
  // A program type A and a style B give A_B, and without a program type the key is just B.
  return project.HasProgramType() ? Concat(ProgramTypeTextOf(project), L"_", style) : style;
}

}  // namespace zentrix
