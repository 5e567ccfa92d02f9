#include "report/package/report_choice.h"

#include "host/regional_rules.h"

namespace zentrix {
namespace {

constexpr TextView kUltraHighVoltage = L"特高压";
constexpr TextView kCommunicationStation = L"通信站工程";

constexpr TextView kKeyReports[] = {L"封面.xml",
                                    L"填表须知.xml",
                                    L"投标报价编制说明.xml",
                                    L"工程项目投标报价汇总表.xml",
                                    L"工程项目投标报价汇总表.trpt",
                                    L"招标人采购材料（设备）计价表.trpt"};

}  // namespace

bool IsBlankForm(const ReportArchive::Entry& entry) { return Contains(entry.name, L"完整模板"); }

ReportChoice::ReportChoice(Edition edition, TextView projectType)
    : keyReportsOnly_(UnpacksKeyReportsOnly(edition)),
      isCommunicationStation_(projectType == kCommunicationStation) {}

bool ReportChoice::operator()(const ReportArchive::Entry& entry) const {
  if (IsBlankForm(entry)) return false;
  if (keyReportsOnly_) return IsKeyReport(entry);
  return !ContainsAny(entry.name, {L"全费用综合单价", kUltraHighVoltage});
}

bool ReportChoice::IsKeyReport(const ReportArchive::Entry& entry) const {
  if (IsOneOf(entry.fileName, kKeyReports)) return true;
  return Contains(entry.name, kUltraHighVoltage) &&
         (isCommunicationStation_ || !Contains(entry.name, kCommunicationStation));
}

}  // namespace zentrix
