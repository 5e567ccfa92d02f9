#pragma once

#include <set>

#include "frame/components.h"
#include "report/package/package_import.h"

namespace zentrix {

// Opens the packages that estimating software writes. They come from bidders, so nothing in them is
// trusted. A reader may be used again: attributes, variables and rates then carry over.
class CTrptZipAnalysis final : public ITrptZipAnalysis {
 public:
  bool ImportProjectFile(const CString& projectFile, const CString& workFolder, IProject* project,
                         CString* message, bool asPriceLimit) override;
  bool UnzipReportAttachments(const CString&, IProject* project, const CString& folder) override;
  bool UnpackPackage(const CString& packageFile, const CString& folder) override;

  const std::set<CString>& GetFilterRecords() const override { return filterRecords_; }
  const TextMap<CString>& GetMeasureRates() const override { return measureRates_; }
  const TextMap<CString>& GetFeeRates() const override { return state_.feeRates; }
  void SetSkipNamePrompt(bool skip) override { state_.skipNamePrompt = skip; }

 private:
  // Writes into the project through the journal only.
  Refusal Import(const CString& projectFile, const CString& workFolder, IProject& project,
                 InfoJournal& journal, bool asPriceLimit);
  void LoadFilterRecords(TextView projectFile, IProject& project);

  ReaderState state_;
  std::set<CString> filterRecords_;
  TextMap<CString> measureRates_;  // No package carries any.
};

}  // namespace zentrix
