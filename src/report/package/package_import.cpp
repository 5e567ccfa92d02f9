#include "report/package/package_import.h"

#include <cstddef>

#include "frame/activator.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/services.h"

namespace zentrix {
namespace {

constexpr std::size_t kYearLength = 4;

CString ProgramTypeKey() { return eProgramEnumToText(eProgramEnum::ProgramType); }

CString AdoptIndustryNetwork(IProject& project, eHyPwTypeEnum rules) {
  const CString style = bpBillPrjStyleEnumToText(kIndustryNetworkStyle);
  SetInfo(project, ePrjInfoEnum::Style, style);
  SetInfo(project, ePrjInfoEnum::IndustryNetworkType, RemoveAll(eHyPwTypeEnumToText(rules), style));
  return eBaoPrjTypeEnumToText(eBaoPrjTypeEnum::IndustryNetwork);
}

CString AdoptBillPricing(IProject& project, const PackageAttributes& file) {
  const bool isCableLine = file.projectType == bpBillPrjStyleEnumToText(kCableLineStyle);
  SetInfo(project, ePrjInfoEnum::PricingMode, file.pricingMode);
  SetInfo(project, ePrjInfoEnum::Style,
          isCableLine ? bpBillPrjStyleEnumToText(kGeneralLineStyle) : file.projectType);
  return eBaoPrjTypeEnumToText(eBaoPrjTypeEnum::BillPriced);
}

CString AdoptQinghaiRenovation(IProject& project, const PackageAttributes& file) {
  SetInfo(project, ePrjInfoEnum::Style, file.division);
  SetInfo(project, ePrjInfoEnum::RenovationDataType,
          eJGDataTypeEnumToText(eJGDataTypeEnum::Qinghai));
  return Concat(L"青海", file.nature, L"工程");
}

// Gives the project the style that the file calls for. The result is the file's program type, which
// is empty for most families.
CString AdoptStyle(IProject& project, const PackageFamily& family, const PackageAttributes& file) {
  if (family.industryRules) return AdoptIndustryNetwork(project, *family.industryRules);
  if (family.extension == L".kjvy") return AdoptBillPricing(project, file);
  if (family.extension == L".jz2") return AdoptQinghaiRenovation(project, file);
  return {};
}

IProjectModel* FindProgramOf(IProject& project) {
  IModelData* model = FindModelData();
  return model ? model->GetProjectModel(ProgramInfo(project, eProgramEnum::ProgramId)) : nullptr;
}

// False when the project's program is of another type than the file, or cannot be found.
bool ApplyProjectProperties(IProject& project, const PackageFamily& family,
                            const PackageAttributes& file) {
  IProjectModel* model = FindProgramOf(project);
  if (!model) return false;
  IPrjInfo& program = model->GetInfo();
  const CString programType = program.GetValue(ProgramTypeKey());

  const CString type = AdoptStyle(project, family, file);
  if (!type.empty()) project.GetPrjInfo().SetValue(ProgramTypeKey(), type);
  if (!programType.empty() && programType != type) return false;

  const CString year = file.compiledAt.substr(0, kYearLength);
  SetInfo(project, ePrjInfoEnum::CompiledBy, file.compiledBy);
  SetInfo(project, ePrjInfoEnum::Year, year);
  program.SetValue(ProgramTypeKey(), type);
  program.SetValue(ePrjInfoEnumToText(ePrjInfoEnum::Year), year);
  program.SetValue(eProgramEnumToText(eProgramEnum::Voltage), file.voltage);
  return true;
}

}  // namespace

bool PackageImport::IsBatch() const {
  return AllowsBatchImport(CurrentEdition()) && PhaseOf(project) == ePrjPhaseType::Tender &&
         project.GetPrjInfo().GetValue(L"导入方式") == L"招标批量";
}

Refusal PackageImport::ApplyBatchProperties() const {
  if (!IsBatch() || ApplyProjectProperties(project, family, reader.attributes)) return {};
  return L"当前工程不可导入，请导入相同工程性质的文件！";
}

void PackageImport::RecordProjectName() const {
  if (!asPriceLimit) project.GetPrjInfo().SetValue(L"报表工程名称", reader.attributes.projectName);
}

void PackageImport::RecordBidAsTender(bool isBid) const {
  project.GetPrjInfo().SetValue(info_key::kBidAsTender, isBid ? L"1" : L"");
}

}  // namespace zentrix
