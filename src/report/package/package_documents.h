// The XMDX documents that an import reads: those of the package, and two of the host's.
#pragma once

#include <set>

#include "host/text.h"
#include "report/package/package_file.h"
#include "report/package/report_variables.h"

namespace zentrix {

// What a package says about itself.
struct PackageAttributes {
  CString projectName;
  CString fileType;  // 工程量清单, 投标报价, 招标控制价 and the like.
  CString pricingMode;
  CString voltage;
  CString compiledBy;
  CString compiledAt;

  // Of a tender-bill file.
  CString billStandard;
  CString projectType;  // The text of a style.
  CString software;

  // Of a project file.
  CString division;  // The text of a style.
  CString phase;     // One of the file types.
  CString nature;    // 技改, 检修 and the like.
  CString budgetType;
  CString regionPlugin;
  CString dismantlingMode;
};

// The next three only add to what is there, or overwrite it. None of them reports a missing or
// malformed document: the import's checks refuse the texts that result.

// 工程属性.xmdx. The regional plug-in is read only when `takeRegionPlugin`.
void ReadProjectAttributes(const PackageFile& package, bool takeRegionPlugin,
                           PackageAttributes& attributes, VariableList& variables);
void ReadProjectXmdx(const PackageFile& package, PackageAttributes& attributes,
                     VariableList& variables);
// The statutory fee rates, keyed 建筑 or 安装 followed by the fee's name.
void ReadFeeRates(const PackageFile& package, TextMap<CString>& feeRates);

// The records of a renovation filter document; none when it is missing or malformed.
std::set<CString> ReadFilterConfig(TextView path);
// The host's names for reports, by the names that they have in a package; none when the file is
// missing. Throws karbel::Exception when it is malformed.
TextMap<CString> ReadReportNameMap(TextView path);

}  // namespace zentrix
