#include "report/package/report_config.h"

#include <utility>

#include "frame/settings.h"
#include "host/files.h"
#include "host/xml.h"
#include "report/package/report_variables.h"

namespace zentrix {
namespace {

using karbel::access::CXmlDocument;
using karbel::access::CXmlElement;

constexpr TextView kConfigFile = L"报表生成配置.xml";
constexpr TextView kDisplayName = L"显示名称";

bool IsShownReport(const CXmlElement& element) {
  return element.GetAttrValue(L"是否报表") == L"True" && element.GetAttrValue(L"显示") == L"True";
}

bool IsOverview(const CXmlElement& element) {
  return element.GetElementName() == L"Report" && element.GetAttrValue(kDisplayName) == L"总览";
}

class ReportCollector {
 public:
  ReportCollector(const WorkFolder& folder, bool skipOverview)
      : folder_(folder), skipOverview_(skipOverview) {}

  ReportSelection Collect(const CXmlElement& root) && {
    CollectReportFiles(root);
    return std::move(selection_);
  }

 private:
  void CollectReportFiles(const CXmlElement& parent) {
    for (const CXmlElement& element : parent.GetChildElements()) {
      if (IsOneOf(element.GetElementName(), {L"Options", L"Group"})) continue;
      if (skipOverview_ && IsOverview(element)) continue;
      if (IsShownReport(element)) AddReport(element);
      CollectReportFiles(element);
    }
  }

  void AddReport(const CXmlElement& report) {
    const CString data = report.GetAttrValue(L"数据文件");
    const CString preview = report.GetAttrValue(L"报表预览格式文件");
    if (report.GetAttrValue(L"报表类型") == L"自由报表") {
      AddPaths(selection_.reportSet, report, preview, kDescriptionExtension);
      return;
    }
    AddPaths(selection_.reportSet, report, data, kDescriptionExtension);
    AddPaths(selection_.reportSet, report, data, kDataExtension);
    if (data != preview) AddPaths(selection_.previewSet, report, preview, kDescriptionExtension);
  }

  // A report's file may go by any of the report's three names.
  void AddPaths(TextSet& paths, const CXmlElement& report, TextView subfolder,
                TextView extension) const {
    for (const TextView attribute : {kDisplayName, TextView(L"文件名称"), TextView(L"名称")}) {
      const CString name = Concat(subfolder, report.GetAttrValue(attribute), extension);
      paths.insert(CFileToolkit::FormatFilename(folder_.PathOf(name)));
    }
  }

  const WorkFolder& folder_;
  bool skipOverview_;
  ReportSelection selection_;
};

}  // namespace

ReportSelection ReadReportConfig(ReportArchive& archive, bool skipOverview) {
  for (const ReportArchive::Entry& entry : archive.GetEntries()) {
    if (IsOneOf(entry.fileName, {kConfigFile, kVariableFile})) archive.Unzip(entry, entry.name);
  }
  const WorkFolder& folder = archive.GetFolder();
  CXmlDocument config;
  if (!folder.WasUnzipped(kConfigFile) || !config.LoadFile(folder.PathOf(kConfigFile))) return {};
  return ReportCollector(folder, skipOverview && CurrentPhase() == ePrjPhaseType::Tender)
      .Collect(config.GetElementRoot());
}

}  // namespace zentrix
