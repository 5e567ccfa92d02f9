#include "packer/packer.h"

#include <string>

#include "platform/encoding.h"

namespace standin {

Entries EntriesOf(const std::vector<Report>& reports) {
  Entries entries;
  for (const auto& [name, data, columns] : reports) {
    entries.push_back({ToUtf8(name) + ".trpt", PackReportData(data)});
    entries.push_back({ToUtf8(name) + ".xml",
                       PackDescription(columns.empty() ? ColumnsOf(data.fields) : columns)});
  }
  return entries;
}

Bytes PackTenderBill(const TenderBill& bill) {
  NamedValues attributes = {{L"工程类型", bill.fileType},
                            {L"工程名称", bill.projectName},
                            {L"项目类型", bill.style},
                            {L"组价方式", bill.pricingMode}};
  attributes.insert(attributes.end(), bill.otherAttributes.begin(), bill.otherAttributes.end());

  Entries entries = {{"Project.xmdx", PackProjectXmdx(attributes)},
                     {"报表附件.zip", PackZip(EntriesOf(bill.reports))}};
  entries.insert(entries.end(), bill.otherEntries.begin(), bill.otherEntries.end());
  return PackTar(entries);
}

Bytes PackProjectFile(const NamedValues& attributes, const std::vector<Report>& reports) {
  std::vector<CString> names;
  for (const Report& report : reports) names.push_back(report.name);

  Entries templates = EntriesOf(reports);
  templates.push_back({"报表生成配置.xml", PackReportConfig(names)});
  return PackTar(
      {{"工程属性.xmdx", PackProjectAttributes(attributes)}, {"报表模板.zip", PackZip(templates)}});
}

}  // namespace standin
