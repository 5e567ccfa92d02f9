// The two routes by which a package comes into a project, and what they share.
#pragma once

#include <optional>
#include <vector>

#include "host/project.h"
#include "host/text.h"
#include "host/vocabulary.h"
#include "report/package/package_documents.h"
#include "report/package/package_family.h"
#include "report/package/work_folder.h"

namespace zentrix {

// Why a package is refused; nothing when it passes.
using Refusal = std::optional<CString>;

namespace refusal {
inline constexpr wchar_t kNoReportData[] = L"当前工程无报表数据，请重新生成报表后导入！";
inline constexpr wchar_t kOtherProjectType[] = L"请导入与工程的工程类型相同的文件！";
}  // namespace refusal

namespace file_type {
inline constexpr TextView kTenderBill = L"工程量清单";
inline constexpr TextView kBid = L"投标报价";
inline constexpr TextView kPriceLimit = L"招标控制价";
}  // namespace file_type

// What a reader keeps from one import to the next.
struct ReaderState {
  PackageAttributes attributes;
  VariableList variables;
  TextMap<CString> feeRates;
  bool takeRegionPlugin = false;
  bool skipOverview = false;
  bool skipNamePrompt = false;
};

// Writes into the project's and the program's information, and puts back what was there when the
// file is refused after all. The information bags must outlive it.
class InfoJournal {
 public:
  void SetValue(IPrjInfo& info, TextView key, TextView value);
  void SetValue(IProject& project, ePrjInfoEnum key, TextView value);
  void Undo();

 private:
  struct Overwritten {
    IPrjInfo* info;
    CString key;
    CString value;
  };

  std::vector<Overwritten> overwritten_;  // The first value of each key written.
};

// One package on its way into a project.
struct PackageImport {
  // A batch import makes the project fit the file, where any other refuses a file that does not.
  bool IsBatch() const;
  Refusal ApplyBatchProperties() const;
  void RecordProjectName() const;
  void RecordBidAsTender(bool isBid) const;
  void SetInfo(TextView key, TextView value) const {
    journal.SetValue(project.GetPrjInfo(), key, value);
  }
  void SetInfo(ePrjInfoEnum key, TextView value) const { journal.SetValue(project, key, value); }

  const CString& projectFile;
  const PackageFamily& family;
  WorkFolder& folder;
  IProject& project;
  ReaderState& reader;
  InfoJournal& journal;
  bool asPriceLimit = false;
};

// Both check the package against the project and unpack its reports, and write into the project
// through the request's journal only. A report that cannot be unzipped or filtered throws
// karbel::Exception.
Refusal ImportTenderBillFile(const PackageImport& request);
Refusal ImportProjectPackage(const PackageImport& request);

}  // namespace zentrix
