#include <algorithm>

#include "frame/settings.h"
#include "host/configuration.h"
#include "host/files.h"
#include "host/names.h"
#include "report/import_filter.h"
#include "report/package/package_file.h"
#include "report/package/package_import.h"
#include "report/package/report_archive.h"
#include "report/package/report_config.h"

namespace zentrix {
namespace {

// Empty where any nature will do.
constexpr TextView NatureOf(eBaoPrjTypeEnum programType) {
  switch (programType) {
    case eBaoPrjTypeEnum::QinghaiRenovation:
    case eBaoPrjTypeEnum::GridRenovation:
    case eBaoPrjTypeEnum::NetworkRenovation:
      return L"技改";
    case eBaoPrjTypeEnum::QinghaiOverhaul:
    case eBaoPrjTypeEnum::GridOverhaul:
    case eBaoPrjTypeEnum::NetworkOverhaul:
      return L"检修";
    default:
      return {};
  }
}

constexpr eHyPwTypeEnum OtherThan(eHyPwTypeEnum rules) {
  return rules == eHyPwTypeEnum::Rules2018 ? eHyPwTypeEnum::Rules2020 : eHyPwTypeEnum::Rules2018;
}

bool CheckTemplateZip(const ReportArchive& archive) {
  return std::ranges::any_of(archive.GetEntries(), [](const ReportArchive::Entry& entry) {
    return CFileToolkit::GetFileExtendName(entry.fileName) == kDataExtension;
  });
}

class ProjectFileImport : private PackageImport {
 public:
  explicit ProjectFileImport(const PackageImport& request) : PackageImport(request) {}

  Refusal Run() {
    reader.takeRegionPlugin = reader.takeRegionPlugin || family.takeRegionPlugin;
    reader.skipOverview = family.skipOverview;
    if (auto refusal = CheckIndustryNetworkType()) return refusal;
    if (auto refusal = ReadPackage()) return refusal;
    if (auto refusal = ApplyBatchProperties()) return refusal;
    RecordProjectName();
    // The report names go by the style that the project had before the region check.
    const CString style = Info(project, ePrjInfoEnum::Style);
    if (auto refusal = CheckRenovation(style)) return refusal;
    if (auto refusal = CheckRegion()) return refusal;
    return UnpackReports(style);
  }

 private:
  Refusal CheckIndustryNetworkType() const {
    if (!family.industryRules || !ChecksIndustryNetworkType(CurrentEditionText()) ||
        StyleOf(project) != kIndustryNetworkStyle) {
      return {};
    }
    const CString chosen =
        Info(project, ePrjInfoEnum::IndustryNetworkType) + Info(project, ePrjInfoEnum::Style);
    if (chosen != eHyPwTypeEnumToText(OtherThan(*family.industryRules))) return {};
    return L"导入工程失败，请导入与选择的行业配网类型相匹配的文件";
  }

  Refusal ReadPackage() {
    PackageFile package;
    if (!package.ExtractPackageEntries(projectFile, folder)) {
      return Concat(L"导入工程失败，请导入", kind_.text, L"文件！");
    }
    if (!package.Holds(kAttributeDocument)) {
      return Concat(L"请导入后缀名为.xls/.xlsx/", family.extension, L"文件！");
    }
    ReadProjectAttributes(package, reader.takeRegionPlugin, reader.attributes, reader.variables);
    return {};
  }

  Refusal CheckRenovation(TextView style) const {
    if (!kind_.isRenovation) return {};
    if (!CheckProjectNature(style)) return refusal::kOtherProjectType;
    if (project.HasProgramType() || IsOneOf(file_.budgetType, {L"初设概算", L"施工图预算"}))
      return {};
    return L"招、投标版软件只支持初设概算/施工图预算";
  }

  bool CheckProjectNature(TextView style) const {
    const TextView nature = NatureOf(ProgramTypeOf(project));
    return (nature.empty() || file_.nature == nature) && file_.division == style;
  }

  Refusal CheckRegion() const {
    if (!kind_.checkRegion) return {};
    const CString installedPlugin = RemoveAll(CurrentEditionText(), L"Norvel") + L"版";
    if (file_.regionPlugin != installedPlugin && !AcceptsFilesOfAnyRegion(edition_)) {
      return L"请导入由当前插件版Tavrel编制的Tavrel2017工程文件!";
    }
    SetInfo(L"拆除编制方式", file_.dismantlingMode);
    return TakesStyleFromFile(edition_) ? AdoptNetworkStyle() : Refusal();
  }

  Refusal AdoptNetworkStyle() const {
    const bool isBid = file_.phase == file_type::kBid;
    if (PhaseOf(project) == ePrjPhaseType::Tender) {
      RecordBidAsTender(isBid);
      if (!isBid && file_.phase != file_type::kPriceLimit) {
        return L"请导入后缀名为.vhk17/招标工程量清单文件！";
      }
    } else if (!isBid) {
      return L"请导入后缀名为.vhk17/投标工程量清单文件！";
    }
    // A price limit belongs to the tender already in the project, whose style it keeps.
    if (!asPriceLimit || Info(project, ePrjInfoEnum::Style).empty()) {
      SetInfo(ePrjInfoEnum::Style, bpBillPrjStyleEnumToText(kNetworkStyle));
    }
    return {};
  }

  Refusal UnpackReports(TextView style) {
    ReportArchive archive(folder, file_name::kTemplateArchive);
    if (!CheckTemplateZip(archive)) return refusal::kNoReportData;
    const TextMap<CString> names = ReportNamesOf(style);
    const ReportSelection selection = ReadReportConfig(archive, reader.skipOverview);
    const bool hasReports = UnzipReports(archive, selection.reportSet, names);
    // Last, so that a preview description takes the place of the one beside the data.
    UnzipReports(archive, selection.previewSet, names);
    CImportFilter().Run(folder.GetPath(), project);
    // There is no message for a configuration that names none of the archive's reports.
    return hasReports ? Refusal() : CString();
  }

  TextMap<CString> ReportNamesOf(TextView style) const {
    if (reader.takeRegionPlugin || project.HasProgramType()) return {};
    return ReadReportNameMap(Concat(Tessalib::GetPathMgr().GetPath(folder::kReportLists), L"\\",
                                    style, L"\\", Info(project, ePrjInfoEnum::Phase),
                                    L"_技改工程文件报表名称匹配.xmdx"));
  }

  // False when the archive holds none of the paths.
  bool UnzipReports(ReportArchive& archive, const TextSet& paths,
                    const TextMap<CString>& names) const {
    bool found = false;
    for (const ReportArchive::Entry& entry : archive.GetEntries()) {
      if (!paths.contains(entry.path)) continue;
      archive.Unzip(entry, TargetNameOf(entry, names));
      found = true;
    }
    return found;
  }

  CString TargetNameOf(const ReportArchive::Entry& entry, const TextMap<CString>& names) const {
    const CString fileName = FullWidthBrackets(entry.fileName);
    const CString extension = CFileToolkit::GetFileExtendName(fileName);
    const auto mapped = names.find(RemoveAll(fileName, extension));
    if (mapped != names.end() && !mapped->second.empty()) return mapped->second + extension;
    return RenamesCompositionReport(edition_) ? RenameCompositionReport(fileName) : fileName;
  }

  const PackageAttributes& file_ = reader.attributes;
  const tagFILEKIND kind_ = IsBatch() ? tagFILEKIND() : family.kind;
  const Edition edition_ = CurrentEdition();
};

}  // namespace

Refusal ImportProjectPackage(const PackageImport& request) {
  return ProjectFileImport(request).Run();
}

}  // namespace zentrix
