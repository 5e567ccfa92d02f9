/*
 * Works out which reports a style requires but a file lacks, and which it holds beyond them. The
 * constructor loads the required names by style, SetReports lends the names to test, and Check
 * rebuilds both result lists from them. The message and the extra names therefore reflect the
 * latest Check, not the latest SetReports.
 */
#include "checks/project/completeness_check.h"

#include <utility>

#include "host/foundation.h"
#include "host/names.h"
#include "host/xml.h"

namespace zentrix {

CFullReportCheck::CFullReportCheck() { LoadConfig(); }

void CFullReportCheck::LoadConfig() {
  const CString templates = Tessalib::GetPathMgr().GetPath(folder::kReportTemplates);
  karbel::access::CXmlDocument rules;
  if (!rules.LoadFile(templates + L"\\报表齐全校验.xml")) return;
  for (const auto& style : rules.GetElementRoot().GetChildElements()) {
    CTextArray names;
    for (const auto& report : style.GetChildElements())
      names.push_back(report.GetAttrValue(L"name"));
    required_[style.GetElementName()] = std::move(names);
  }
}

void CFullReportCheck::SetReports(const CTextArray* presentNames, Style style) {
  present_ = presentNames;
  style_ = style;
}

void CFullReportCheck::Check() {
  extra_.clear();
  missing_.clear();
  const auto rule = required_.find(bpBillPrjStyleEnumToText(style_));
  // Also reached when the rule file could not be loaded, with both result lists already emptied.
  if (rule == required_.end()) throw karbel::Exception(L"工程类型错误！");
  // Starts from a copy that shrinks with each name found. Required A, A, B against present A, C
  // leaves A, B missing and C extra.
  missing_ = rule->second;
  if (!present_) return;
  for (const CString& name : *present_) {
    if (const int index = missing_.Find(name); index >= 0) {
      missing_.erase(missing_.begin() + index);
    } else {
      extra_.push_back(name);
    }
  }
}

CString CFullReportCheck::GetMissingMessage() const {
  if (missing_.empty()) return {};
  CString message = L"      缺少报表：";
  for (const CString& name : missing_) {
    // Compares addresses, not texts, so a repeated name cannot end the sentence early.
    message.append(name).append(&name == &missing_.back() ? L"。\n" : L"、");
  }
  return message;
}

}  // namespace zentrix
