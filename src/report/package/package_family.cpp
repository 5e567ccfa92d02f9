#include "report/package/package_family.h"

#include <algorithm>
#include <iterator>

#include "host/files.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kBillEntries[] = {file_name::kReportArchive, file_name::kProjectDocument};
constexpr TextView kProjectEntries[] = {file_name::kTemplateArchive, kAttributeDocument};
constexpr TextView kProjectAndMeasureEntries[] = {file_name::kTemplateArchive, kAttributeDocument,
                                                  L"建筑措施项目.xmdx", L"安装措施项目.xmdx"};

constexpr TextView kNetworkText = L"配网造价工程";
constexpr TextView kRenovationText = L"招标技改工程";

constexpr PackageFamily TenderBill(TextView extension) {
  return {.extension = extension, .entries = kBillEntries, .hasVariableFile = true};
}

constexpr PackageFamily EarlierTenderBill(TextView extension) {
  return {.extension = extension, .entries = kBillEntries};
}

constexpr PackageFamily Renovation(TextView extension, bool checkNature) {
  return {.extension = extension,
          .route = ImportRoute::ProjectFile,
          .entries = kProjectEntries,
          .hasVariableFile = true,
          .kind = {.text = kRenovationText, .isRenovation = checkNature}};
}

constexpr PackageFamily IndustryNetwork(TextView extension, eHyPwTypeEnum rules) {
  return {.extension = extension,
          .route = ImportRoute::ProjectFile,
          .entries = kProjectEntries,
          .hasVariableFile = true,
          .kind = {.text = kNetworkText},
          .takeRegionPlugin = true,
          .skipOverview = true,
          .industryRules = rules};
}

constexpr PackageFamily kFamilies[] = {
    TenderBill(L".vzk9"),
    TenderBill(L".vzk9w"),
    TenderBill(L".vzk9y"),
    TenderBill(L".fjx9"),
    TenderBill(L".fjx9w"),
    TenderBill(L".fjx9y"),
    TenderBill(L".hwp2"),
    TenderBill(L".cyk2"),
    TenderBill(L".gvx2"),
    TenderBill(L".kjvy"),
    EarlierTenderBill(L".vzk8"),
    EarlierTenderBill(L".fjx8"),
    EarlierTenderBill(L".hwp"),
    EarlierTenderBill(L".cyk"),
    EarlierTenderBill(L".gvx"),
    Renovation(L".wyrn", /*checkNature=*/true),
    Renovation(L".wyrp", /*checkNature=*/true),
    Renovation(L".jz2", /*checkNature=*/false),
    IndustryNetwork(L".xvmr18", eHyPwTypeEnum::Rules2018),
    IndustryNetwork(L".yvmr20", eHyPwTypeEnum::Rules2020),
    {.extension = L".vhk17",
     .route = ImportRoute::ProjectFile,
     .entries = kProjectAndMeasureEntries,
     .hasVariableFile = true,
     .kind = {.text = kNetworkText, .checkRegion = true},
     .takeRegionPlugin = true},
    {.extension = L".vzk",
     .route = ImportRoute::ProjectFile,
     .entries = kProjectEntries,
     .kind = {.text = kNetworkText, .checkRegion = true}},
};

constexpr PackageFamily kUnknownFamily;

}  // namespace

CString ExtensionOf(TextView path) { return ToLower(CFileToolkit::GetFileExtendName(path)); }

const PackageFamily& FamilyOf(TextView path) {
  const auto found = std::ranges::find(kFamilies, ExtensionOf(path), &PackageFamily::extension);
  return found == std::end(kFamilies) ? kUnknownFamily : *found;
}

}  // namespace zentrix
