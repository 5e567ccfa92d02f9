#include "report/package/package_import.h"

#include <algorithm>
#include <cstddef>

#include "frame/activator.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/services.h"

namespace zentrix {
namespace {

constexpr std::size_t kYearLength = 4;

CString ProgramTypeKey() { return eProgramEnumToText(eProgramEnum::ProgramType); }

CString AdoptIndustryNetwork(const PackageImport& request, eHyPwTypeEnum rules) {
  const CString style = bpBillPrjStyleEnumToText(kIndustryNetworkStyle);
  request.SetInfo(ePrjInfoEnum::Style, style);
  request.SetInfo(ePrjInfoEnum::IndustryNetworkType, RemoveAll(eHyPwTypeEnumToText(rules), style));
  return eBaoPrjTypeEnumToText(eBaoPrjTypeEnum::IndustryNetwork);
}

CString AdoptBillPricing(const PackageImport& request, const PackageAttributes& file) {
  const bool isCableLine = file.projectType == bpBillPrjStyleEnumToText(kCableLineStyle);
  request.SetInfo(ePrjInfoEnum::PricingMode, file.pricingMode);
  request.SetInfo(ePrjInfoEnum::Style,
                  isCableLine ? bpBillPrjStyleEnumToText(kGeneralLineStyle) : file.projectType);
  return eBaoPrjTypeEnumToText(eBaoPrjTypeEnum::BillPriced);
}

CString AdoptQinghaiRenovation(const PackageImport& request, const PackageAttributes& file) {
  request.SetInfo(ePrjInfoEnum::Style, file.division);
  request.SetInfo(ePrjInfoEnum::RenovationDataType,
                  eJGDataTypeEnumToText(eJGDataTypeEnum::Qinghai));
  return Concat(L"青海", file.nature, L"工程");
}

// Gives the project the style that the file calls for. The result is the file's program type, which
// is empty for most families.
CString AdoptStyle(const PackageImport& request, const PackageAttributes& file) {
  const PackageFamily& family = request.family;
  if (family.industryRules) return AdoptIndustryNetwork(request, *family.industryRules);
  if (family.extension == L".kjvy") return AdoptBillPricing(request, file);
  if (family.extension == L".jz2") return AdoptQinghaiRenovation(request, file);
  return {};
}

IProjectModel* FindProgramOf(IProject& project) {
  IModelData* model = FindModelData();
  return model ? model->GetProjectModel(ProgramInfo(project, eProgramEnum::ProgramId)) : nullptr;
}

// False when the project's program is of another type than the file, or cannot be found.
bool ApplyProjectProperties(const PackageImport& request, const PackageAttributes& file) {
  IProjectModel* model = FindProgramOf(request.project);
  if (!model) return false;
  IPrjInfo& program = model->GetInfo();
  const CString programType = program.GetValue(ProgramTypeKey());

  const CString type = AdoptStyle(request, file);
  if (!type.empty()) request.SetInfo(ProgramTypeKey(), type);
  if (!programType.empty() && programType != type) return false;

  const CString year = file.compiledAt.substr(0, kYearLength);
  request.SetInfo(ePrjInfoEnum::CompiledBy, file.compiledBy);
  request.SetInfo(ePrjInfoEnum::Year, year);
  request.journal.SetValue(program, ProgramTypeKey(), type);
  request.journal.SetValue(program, ePrjInfoEnumToText(ePrjInfoEnum::Year), year);
  request.journal.SetValue(program, eProgramEnumToText(eProgramEnum::Voltage), file.voltage);
  return true;
}

}  // namespace

void InfoJournal::SetValue(IPrjInfo& info, TextView key, TextView value) {
  const bool seen = std::ranges::any_of(overwritten_, [&](const Overwritten& entry) {
    return entry.info == &info && entry.key == key;
  });
  if (!seen) overwritten_.push_back({&info, CString(key), info.GetValue(key)});
  info.SetValue(key, value);
}

void InfoJournal::SetValue(IProject& project, ePrjInfoEnum key, TextView value) {
  SetValue(project.GetPrjInfo(), ePrjInfoEnumToText(key), value);
}

void InfoJournal::Undo() {
  for (const auto& [info, key, value] : overwritten_) info->SetValue(key, value);
  overwritten_.clear();
}

bool PackageImport::IsBatch() const {
  return AllowsBatchImport(CurrentEdition()) && PhaseOf(project) == ePrjPhaseType::Tender &&
         project.GetPrjInfo().GetValue(L"导入方式") == L"招标批量";
}

Refusal PackageImport::ApplyBatchProperties() const {
  if (!IsBatch() || ApplyProjectProperties(*this, reader.attributes)) return {};
  return L"当前工程不可导入，请导入相同工程性质的文件！";
}

// A price limit belongs to the tender already in the project: it leaves the tender's name, and what
// the tender's bill was made from, alone.
void PackageImport::RecordProjectName() const {
  if (!asPriceLimit) SetInfo(L"报表工程名称", reader.attributes.projectName);
}

void PackageImport::RecordBidAsTender(bool isBid) const {
  if (!asPriceLimit) SetInfo(info_key::kBidAsTender, isBid ? L"1" : L"");
}

}  // namespace zentrix
