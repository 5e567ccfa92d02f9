#include "report/package/report_variables.h"

#include <utility>

#include "host/files.h"
#include "host/foundation.h"
#include "host/xml.h"

namespace zentrix {
namespace {

using karbel::access::CXmlDocument;
using karbel::access::CXmlElement;

constexpr TextView kListFile = L"变量列表.xml";
constexpr TextView kName = L"名称";
constexpr TextView kValue = L"值";

bool AppendIfNamed(const CXmlElement& item, VariableList& variables) {
  CString name = item.GetAttrValue(kName);
  if (name.empty()) return false;
  variables.push_back({std::move(name), item.GetAttrValue(kValue)});
  return true;
}

void ReadVariableItems(const CXmlElement& item, VariableList& variables) {
  for (const CXmlElement& subItem : item.GetChildElements()) AppendIfNamed(subItem, variables);
}

CXmlElement ElementOf(const tagREPORTVAR& variable) {
  CXmlElement item;
  item.SetElementName(L"item");
  item.AddAttrValue(kName, variable.name);
  item.AddAttrValue(kValue, variable.value);
  return item;
}

}  // namespace

void ReadReportVariables(const WorkFolder& folder, VariableList& variables) {
  CXmlDocument file;
  if (!folder.WasUnzipped(kVariableFile) || !file.LoadFile(folder.PathOf(kVariableFile))) return;
  for (const CXmlElement& group : file.GetElementRoot().GetChildElements()) {
    for (const CXmlElement& item : group.GetChildElements()) {
      if (AppendIfNamed(item, variables)) ReadVariableItems(item, variables);
    }
  }
}

void WriteVariableList(const WorkFolder& folder, const VariableList& variables) {
  if (folder.IsSource(kListFile)) return;
  CXmlDocument list;
  CXmlElement& root = list.GetElementRoot();
  root.SetElementName(L"varList");
  for (const tagREPORTVAR& variable : variables) {
    root.GetChildElements().push_back(ElementOf(variable));
  }
  if (!list.SaveFile(folder.PathOf(kListFile))) {
    throw karbel::Exception(CLibToolkit::GetWin32LastError());
  }
}

}  // namespace zentrix
