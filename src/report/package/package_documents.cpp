#include "report/package/package_documents.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/names.h"
#include "host/streams.h"
#include "host/xml.h"
#include "report/package/package_family.h"

namespace zentrix {
namespace {

using karbel::access::CXmdxDocumentReader;
using karbel::access::CXmdxElmFind;
using karbel::access::CXmdxElmReader;

// 名称 and 值, in GBK.
constexpr std::string_view kNameAttribute = "\xC3\xFB\xB3\xC6";
constexpr std::string_view kValueAttribute = "\xD6\xB5";

struct AttributeRecord {
  TextView name;
  CString PackageAttributes::* field;
};

// Where an attribute document keeps its records and its report variables.
struct DocumentLayout {
  TextView entryName;
  std::span<const std::string_view> containerElements;
  std::string_view recordElement;
  std::span<const AttributeRecord> records;
  // The children of an element whose attribute has this value are variables.
  std::string_view variablesAttribute;
  TextView variablesValue;
};

constexpr std::string_view kProjectFileContainers[] = {"dataset", "table", "records"};
constexpr AttributeRecord kProjectFileRecords[] = {
    {L"工程类型", &PackageAttributes::fileType},
    {L"预算类型", &PackageAttributes::budgetType},
    {L"工程性质", &PackageAttributes::nature},
    {L"项目划分", &PackageAttributes::division},
    {L"工程名称", &PackageAttributes::projectName},
    {L"地区插件", &PackageAttributes::regionPlugin},
    {L"拆除编制方式", &PackageAttributes::dismantlingMode},
    {L"工程阶段", &PackageAttributes::phase},
    {L"电压等级", &PackageAttributes::voltage},
    {L"组价方式", &PackageAttributes::pricingMode},
    {L"编制人", &PackageAttributes::compiledBy},
    {L"新建工程时间", &PackageAttributes::compiledAt},
    {L"新建时间", &PackageAttributes::compiledAt},
};
constexpr DocumentLayout kProjectFileLayout = {.entryName = kAttributeDocument,
                                               .containerElements = kProjectFileContainers,
                                               .recordElement = "record",
                                               .records = kProjectFileRecords,
                                               .variablesAttribute = "name",
                                               .variablesValue = L"工程属性"};

constexpr std::string_view kTenderBillContainers[] = {"Project", "Parameter"};
constexpr AttributeRecord kTenderBillRecords[] = {
    {L"清单规范", &PackageAttributes::billStandard}, {L"项目类型", &PackageAttributes::projectType},
    {L"工程类型", &PackageAttributes::fileType},     {L"工程名称", &PackageAttributes::projectName},
    {L"组价方式", &PackageAttributes::pricingMode},  {L"软件名称", &PackageAttributes::software},
    {L"电压等级", &PackageAttributes::voltage},      {L"编制单位", &PackageAttributes::compiledBy},
    {L"编制时间", &PackageAttributes::compiledAt},
};
constexpr DocumentLayout kTenderBillLayout = {.entryName = file_name::kProjectDocument,
                                              .containerElements = kTenderBillContainers,
                                              .recordElement = "Item",
                                              .records = kTenderBillRecords,
                                              .variablesAttribute = "Type",
                                              .variablesValue = L"报表变量"};

struct FeeDocument {
  TextView entryName;
  TextView keyPrefix;
};

constexpr FeeDocument kBuildingFees = {L"标准_规费建筑费用.xmdx", L"建筑"};
constexpr FeeDocument kInstallationFees = {L"标准_规费安装费用.xmdx", L"安装"};
constexpr FeeDocument kLineFees = {L"标准_规费线路费用.xmdx", L"建筑"};

std::vector<CXmdxElmReader> ChildrenOf(CXmdxElmReader parent) {
  std::vector<CXmdxElmReader> children;
  for (CXmdxElmFind find(parent); find.FindNext();) children.push_back(find.DetachReader());
  return children;
}

tagREPORTVAR PairOf(CXmdxElmReader element) {
  return {element.GetTextAttr(kNameAttribute), element.GetTextAttr(kValueAttribute)};
}

struct AttributeReader {
  void ReadFrom(const PackageFile& package) const {
    if (const auto document = package.ReadDocument(layout.entryName)) {
      ReadElement(document->rootNode());
    }
  }

  void ReadElement(CXmdxElmReader element) const {
    if (element.GetTextAttr(layout.variablesAttribute) == layout.variablesValue) {
      for (const CXmdxElmReader child : ChildrenOf(element)) variables.push_back(PairOf(child));
    }
    const std::string name = element.GetName();
    if (std::ranges::count(layout.containerElements, name) > 0) {
      for (const CXmdxElmReader child : ChildrenOf(element)) ReadElement(child);
    } else if (name == layout.recordElement) {
      Store(PairOf(element));
    }
  }

  void Store(tagREPORTVAR pair) const {
    const auto record = std::ranges::find(layout.records, pair.name, &AttributeRecord::name);
    if (record != layout.records.end()) attributes.*record->field = std::move(pair.value);
  }

  const DocumentLayout& layout;
  PackageAttributes& attributes;
  VariableList& variables;
};

std::vector<FeeDocument> FeeDocumentsOf(const PackageFile& package) {
  std::vector<FeeDocument> documents;
  for (const FeeDocument& document : {kBuildingFees, kInstallationFees}) {
    if (package.Holds(document.entryName)) documents.push_back(document);
  }
  if (documents.empty()) documents.push_back(kLineFees);
  return documents;
}

void ReadFeeRateElement(CXmdxElmReader element, TextView keyPrefix, TextMap<CString>& feeRates) {
  if (const CString name = element.GetTextAttr("CostName"); !name.empty()) {
    feeRates[Concat(keyPrefix, name)] = CStringToolkit::DblToStr(element.GetDoubleAttr("CostRate"));
  }
  for (const CXmdxElmReader child : ChildrenOf(element)) {
    ReadFeeRateElement(child, keyPrefix, feeRates);
  }
}

// Nothing when the file cannot be opened.
std::optional<CXmdxDocumentReader> LoadDocument(TextView path) {
  win32::FileHandle file = win32::CreateFileW(path, win32::FileAccess::Read);
  if (!file) return std::nullopt;
  karbel::access::CFileDataReadStream stream(std::move(file));
  return CXmdxDocumentReader(stream);
}

}  // namespace

void ReadProjectAttributes(const PackageFile& package, bool takeRegionPlugin,
                           PackageAttributes& attributes, VariableList& variables) {
  const CString earlierPlugin = attributes.regionPlugin;
  AttributeReader{kProjectFileLayout, attributes, variables}.ReadFrom(package);
  if (!takeRegionPlugin) attributes.regionPlugin = earlierPlugin;
}

void ReadProjectXmdx(const PackageFile& package, PackageAttributes& attributes,
                     VariableList& variables) {
  AttributeReader{kTenderBillLayout, attributes, variables}.ReadFrom(package);
}

void ReadFeeRates(const PackageFile& package, TextMap<CString>& feeRates) {
  for (const auto& [entryName, keyPrefix] : FeeDocumentsOf(package)) {
    const auto document = package.ReadDocument(entryName);
    if (!document) return;
    ReadFeeRateElement(document->rootNode(), keyPrefix, feeRates);
  }
}

std::set<CString> ReadFilterConfig(TextView path) try {
  std::set<CString> records;
  if (const auto document = LoadDocument(path)) {
    for (const CXmdxElmReader child : ChildrenOf(document->rootNode())) {
      records.insert(child.GetTextAttr("filterRecord"));
    }
  }
  return records;
} catch (const karbel::Exception&) {
  return {};
}

TextMap<CString> ReadReportNameMap(TextView path) {
  TextMap<CString> names;
  if (const auto document = LoadDocument(path)) {
    for (const CXmdxElmReader child : ChildrenOf(document->rootNode())) {
      names[child.GetTextAttr("decName")] = HalfWidthBrackets(child.GetTextAttr("currentName"));
    }
  }
  return names;
}

}  // namespace zentrix
