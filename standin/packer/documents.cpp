#include "packer/documents.h"

#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "platform/encoding.h"

namespace standin {
namespace {

constexpr int kDefaultPrecision = 6;

pugi::xml_node AddElement(pugi::xml_node parent, const char* name,
                          const NamedValues& attributes = {}) {
  pugi::xml_node element = parent.append_child(name);
  for (const auto& [key, value] : attributes) {
    element.append_attribute(ToUtf8(key).c_str()) = ToUtf8(value).c_str();
  }
  return element;
}

void AddRecords(pugi::xml_node parent, const char* elementName, const NamedValues& records) {
  for (const auto& [name, value] : records) {
    AddElement(parent, elementName, {{L"名称", name}, {L"值", value}});
  }
}

Bytes Print(const pugi::xml_document& document) {
  std::ostringstream text;
  document.save(text, "  ");
  return std::move(text).str();
}

}  // namespace

std::vector<ReportColumn> ColumnsOf(const std::vector<ReportField>& fields) {
  std::vector<ReportColumn> columns;
  for (const ReportField& field : fields) {
    columns.push_back({.name = field.name, .field = field.name, .precision = kDefaultPrecision});
  }
  return columns;
}

Bytes PackDescription(const std::vector<ReportColumn>& columns) {
  pugi::xml_document document;
  const pugi::xml_node report = AddElement(document, "Report");
  for (const ReportColumn& column : columns) {
    AddElement(report, "Column",
               {{L"name", column.name},
                {L"field", column.field},
                {L"kind", std::to_wstring(static_cast<int>(column.kind))},
                {L"precision", std::to_wstring(column.precision)}});
  }
  return Print(document);
}

Bytes PackProjectXmdx(const NamedValues& attributes, const NamedValues& variables) {
  pugi::xml_document document;
  const pugi::xml_node project = AddElement(document, "Project");
  AddRecords(AddElement(project, "Parameter", {{L"Type", L"工程信息"}}), "Item", attributes);
  AddRecords(AddElement(project, "Parameter", {{L"Type", L"报表变量"}}), "Variable", variables);
  return Print(document);
}

Bytes PackProjectAttributes(const NamedValues& attributes) {
  pugi::xml_document document;
  const pugi::xml_node table = AddElement(AddElement(document, "dataset"), "table");
  AddRecords(AddElement(table, "records", {{L"name", L"工程属性"}}), "record", attributes);
  return Print(document);
}

Bytes PackReportConfig(const std::vector<CString>& reportNames) {
  pugi::xml_document document;
  const pugi::xml_node reports = AddElement(document, "Reports");
  for (const CString& name : reportNames) {
    AddElement(reports, "Report",
               {{L"名称", name}, {L"显示名称", name}, {L"是否报表", L"True"}, {L"显示", L"True"}});
  }
  return Print(document);
}

}  // namespace standin
