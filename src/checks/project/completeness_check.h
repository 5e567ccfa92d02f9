#pragma once

#include "frame/components.h"

namespace zentrix {

// Holds a file's report names against those that 报表齐全校验.xml requires of its style. Names are
// compared exactly, and each found name answers for one required name.
class CFullReportCheck final : public IFullReportCheck {
 public:
  // Reads the rule file, once. Without a readable one, no style is listed.
  CFullReportCheck();

  void SetReports(const CTextArray* presentNames, Style style) override;
  void Check() override;
  CString GetMissingMessage() const override;
  const CTextArray* GetExtraReports() const override { return &extra_; }

 private:
  void LoadConfig();

  Style style_{};
  TextMap<CTextArray> required_;         // By the style's text.
  const CTextArray* present_ = nullptr;  // Borrowed; null stands for no names.
  CTextArray extra_;
  CTextArray missing_;
};

}  // namespace zentrix
