/*
 * Fills a report's column list from the Column elements directly under the root of an XML
 * description, in document order. The old list is cleared before the file is opened, so a load
 * that fails leaves no columns behind.
 */
#include "host/foundation.h"
#include "host/report_library.h"
#include "host/xml.h"

namespace lumivane::report {

void CReportConfigFile::loadConfigFile(TextView path) {
  columns_.clear();
  karbel::access::CXmlDocument document;
  if (!document.LoadFile(path)) throw karbel::Exception(CLibToolkit::GetWin32LastError());

  for (const auto& element : document.GetElementRoot().GetChildElements()) {
    if (element.GetElementName() != L"Column") continue;
    columns_.push_back({
        .name = element.GetAttrValue(L"name"),
        .field = element.GetAttrValue(L"field"),
        .kind = ColumnKind{CStringToolkit::StrToIntW(element.GetAttrValue(L"kind"))},
        .precision = CStringToolkit::StrToIntW(element.GetAttrValue(L"precision")),
    });
  }
}

}  // namespace lumivane::report
