/*
 * Fetches the configured message texts for a wrong total and spells that total's inequality from
 * price texts. Both functions branch on whether the style is line works, and both signal absence
 * through the return value, as an empty array or nullopt.
 */
#include "checks/fees/summary_messages.h"

#include "host/configuration.h"
#include "host/files.h"
#include "host/names.h"
#include "host/regional_rules.h"
#include "host/xml.h"

namespace zentrix {
namespace {

constexpr TextView kNameAttribute = L"名称";

CString MessageFilePath(bool priceLimit) {
  return Concat(CFileToolkit::FormatDirectory(Tessalib::GetPathMgr().GetPath(folder::kPhase)),
                priceLimit ? L"工程项目最高投标限价逻辑检测错误配置.xml"
                           : L"工程项目投标报价逻辑检测错误配置.xml");
}

// One entry per child element, in document order, so a message keeps the position it has in the
// XML.
CTextArray MessagesOf(const karbel::access::CXmlElement& category) {
  CTextArray messages;
  for (const auto& element : category.GetChildElements()) {
    messages.push_back(element.GetAttrValue(kNameAttribute));
  }
  return messages;
}

}  // namespace

CTextArray ReadSummaryMessages(bool priceLimit, Style style) {
  karbel::access::CXmlDocument document;
  if (!document.LoadFile(MessageFilePath(priceLimit))) return {};
  const TextView wanted = IsLineWorks(style) ? L"线路类" : L"变电类";
  for (const auto& category : document.GetElementRoot().GetChildElements()) {
    if (category.GetAttrValue(kNameAttribute) == wanted) return MessagesOf(category);
  }
  return {};
}

std::optional<CString> SpellInequality(const CTextArray& prices, Style style) {
  if (prices.size() == 3 && IsLineWorks(style)) {
    return Concat(prices[0], L"+", prices[1], L"≠", prices[2]);
  }
  // The style is not consulted here, so four prices give a text for line works too.
  if (prices.size() == 4) {
    return Concat(prices[0], L"+", prices[1], L"+", prices[2], L"≠", prices[3]);
  }
  return std::nullopt;
}

}  // namespace zentrix
