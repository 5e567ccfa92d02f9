#include "frame/settings.h"
#include "host/files.h"
#include "host/names.h"
#include "report/package/package_file.h"
#include "report/package/package_import.h"
#include "report/package/report_archive.h"
#include "report/package/report_choice.h"
#include "report/package/report_config.h"

namespace zentrix {
namespace {

constexpr TextView kCompositePricing = L"综合单价";
constexpr TextView kFullCostPricing = L"全费用综合单价";

// Its archives hold every report that it knows, and a configuration of those that are in use.
constexpr TextView kSiblingSoftware = L"VelkorQuotrix软件";

CString OnlyPricingMode(TextView mode) {
  return Concat(L"软件严格依照Norvel清单计价规范进行校验，不支持非“", mode, L"”的组价方式！");
}

class TenderBillImport : private PackageImport {
 public:
  explicit TenderBillImport(const PackageImport& request) : PackageImport(request) {}

  Refusal Run() {
    if (auto refusal = ReadPackage()) return refusal;
    if (auto refusal = ApplyBatchProperties()) return refusal;
    if (auto refusal = CheckName()) return refusal;
    RecordProjectName();
    if (auto refusal = CheckPhase()) return refusal;
    if (auto refusal = CheckPricingMode()) return refusal;
    if (auto refusal = CheckProjectType()) return refusal;
    return UnpackReports();
  }

 private:
  Refusal ReadPackage() {
    PackageFile package;
    if (!package.ExtractPackageEntries(projectFile, folder)) {
      return L"导入的招标工程量清单文件格式不符，请确认后重新导入！";
    }
    if (family.entries.empty() || !package.Holds(file_name::kProjectDocument)) {
      return L"请导入相应标准格式的招标工程清单文件！";
    }
    ReadProjectXmdx(package, file_, reader.variables);
    if (file_.pricingMode != kFullCostPricing) ReadFeeRates(package, reader.feeRates);
    return {};
  }

  Refusal CheckName() const {
    if (reader.skipNamePrompt) return {};
    if (Info(project, ePrjInfoEnum::ProjectName) == file_.projectName) return {};
    const win32::Answer answer = win32::MessageBoxW(
        win32::GetActiveWindow(), L"当前导入招标工程量清单与该单项工程名称存在差异，是否继续导入？",
        L"提示");
    if (answer == win32::Answer::No) return L"名称不一致提示";
    return {};
  }

  Refusal CheckPhase() const {
    const ePrjPhaseType phase = PhaseOf(project);
    if (phase == ePrjPhaseType::Tender) return CheckTenderPhase();
    if (file_.fileType == file_type::kBid) return {};
    if (phase == ePrjPhaseType::Bid) return L"请导入工程阶段为“投标报价”编制的工程文件！";
    if (phase == ePrjPhaseType::Evaluation && EvaluatesBidFilesOnly(edition_)) {
      return L"请导入后缀名为.kjvy/.vhk17/投标工程量清单文件！";
    }
    return {};
  }

  Refusal CheckTenderPhase() const {
    const CString& type = file_.fileType;
    if (AcceptsBidAsTender(edition_)) RecordBidAsTender(type == file_type::kBid);
    if (asPriceLimit) {
      if (type != file_type::kPriceLimit) return L"请导入工程类型为“招标控制价”编制的工程文件！";
    } else if (AcceptsBidAsTender(edition_)) {
      if (type == file_type::kPriceLimit) {
        return L"请导入工程阶段为“工程量清单”或“投标报价”编制的工程文件！";
      }
    } else if (type != file_type::kTenderBill) {
      return L"请导入工程阶段为“工程量清单”编制的工程文件！";
    }
    return {};
  }

  Refusal CheckPricingMode() const {
    const CString mode = Info(project, ePrjInfoEnum::PricingMode);
    if (!mode.empty() && !file_.pricingMode.empty()) {
      if (mode == file_.pricingMode) return {};
      return Concat(L"请导入组价方式为“", mode, L"”的文件!");
    }
    // The exemption goes by the extension's exact spelling.
    const bool isExempt = CFileToolkit::GetFileExtendName(projectFile) == L".gvx2" ||
                          RequiresFullCostPricing(edition_);
    if (isExempt || file_.pricingMode == kCompositePricing) return {};
    return OnlyPricingMode(kCompositePricing);
  }

  Refusal CheckProjectType() {
    if (RequiresFullCostPricing(edition_)) return CheckPricingAndDivision();
    CString style = Info(project, ePrjInfoEnum::Style);
    if (style.empty() && TakesStyleFromFile(edition_)) {
      style = file_.projectType;
      SetInfo(ePrjInfoEnum::Style, style);
    }
    const CString generalLine = bpBillPrjStyleEnumToText(kGeneralLineStyle);
    const CString alsoAccepted =
        style == generalLine ? bpBillPrjStyleEnumToText(kCableLineStyle) : generalLine;
    if (!IsOneOf(file_.projectType, {style, alsoAccepted})) return refusal::kOtherProjectType;
    file_.projectType = style;
    return {};
  }

  Refusal CheckPricingAndDivision() const {
    if (file_.pricingMode != kFullCostPricing) return OnlyPricingMode(kFullCostPricing);
    const TextView division = FullCostDivisionOf(StyleOf(project));
    if (division.empty() || file_.projectType == division) return {};
    return Concat(L"请导入项目划分为“", division, L"”的清单计价工程文件");
  }

  Refusal UnpackReports() {
    ReportArchive archive(folder, file_name::kReportArchive);
    if (file_.software == kSiblingSoftware) return UnzipConfiguredReports(archive);
    return UnzipTenderReports(archive, ReportChoice(edition_, file_.projectType));
  }

  Refusal UnzipConfiguredReports(ReportArchive& archive) const {
    const ReportSelection selection = ReadReportConfig(archive, reader.skipOverview);
    return UnzipTenderReports(archive, [&selection](const ReportArchive::Entry& entry) {
      return selection.reportSet.contains(entry.path) || selection.previewSet.contains(entry.path);
    });
  }

  template <class Predicate>
  static Refusal UnzipTenderReports(ReportArchive& archive, Predicate isWanted) {
    bool hasData = false;
    for (const ReportArchive::Entry& entry : archive.GetEntries()) {
      if (!isWanted(entry)) continue;
      archive.Unzip(entry, RenameCompositionReport(entry.fileName));
      hasData = hasData || ExtensionOf(entry.fileName) == kDataExtension;
    }
    if (!hasData) return refusal::kNoReportData;
    return {};
  }

  PackageAttributes& file_ = reader.attributes;
  const Edition edition_ = CurrentEdition();
};

}  // namespace

Refusal ImportTenderBillFile(const PackageImport& request) {
  return TenderBillImport(request).Run();
}

}  // namespace zentrix
