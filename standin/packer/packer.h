// Whole packages, as the estimating software writes them:
//
//   WriteBytes("bid.vzk9", PackTenderBill({.fileType = L"投标报价", .reports = {bill}}));
#pragma once

#include <vector>

#include "host/text.h"
#include "packer/archives.h"
#include "packer/bytes.h"
#include "packer/documents.h"
#include "packer/report_data.h"

namespace standin {

struct Report {
  CString name;  // Without an extension; may start with a folder.
  ReportData data;
  std::vector<ReportColumn> columns;  // None stands for ColumnsOf(data.fields).
};

// The data file and the description of each report, for PackZip.
Entries EntriesOf(const std::vector<Report>& reports);

struct TenderBill {
  CString fileType = L"工程量清单";  // Or 投标报价, or 招标控制价.
  CString projectName;
  CString style = L"变电站工程";
  CString pricingMode = L"综合单价";
  NamedValues otherAttributes;
  std::vector<Report> reports;
  Entries otherEntries;  // Of the package, beside Project.xmdx and 报表附件.zip.
};

Bytes PackTenderBill(const TenderBill& bill);

// A package of 工程属性.xmdx and 报表模板.zip, whose report configuration shows every report.
Bytes PackProjectFile(const NamedValues& attributes, const std::vector<Report>& reports);

}  // namespace standin
