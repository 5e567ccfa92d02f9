// The XML and XMDX documents of a package, in UTF-8.
#pragma once

#include <utility>
#include <vector>

#include "host/report_library.h"
#include "host/text.h"
#include "packer/bytes.h"
#include "packer/report_data.h"

namespace standin {

using ReportColumn = lumivane::report::CReportConfigFile::ConfigColumn;
using ColumnKind = lumivane::report::CReportConfigFile::ColumnKind;
using NamedValues = std::vector<std::pair<CString, CString>>;

// One column per field, under the field's name, with six places.
std::vector<ReportColumn> ColumnsOf(const std::vector<ReportField>& fields);
// A report's description, the .xml file beside its data file.
Bytes PackDescription(const std::vector<ReportColumn>& columns);

// Project.xmdx, of a tender-bill file.
Bytes PackProjectXmdx(const NamedValues& attributes, const NamedValues& variables = {});
// 工程属性.xmdx, of a project file. Each attribute is a report variable too.
Bytes PackProjectAttributes(const NamedValues& attributes);
// 报表生成配置.xml, showing these reports from the top folder of their archive.
Bytes PackReportConfig(const std::vector<CString>& reportNames);

}  // namespace standin
