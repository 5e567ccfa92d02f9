/*
 * Reads the texts of configured fee rules and of fee rows, without keeping any state. CFeeRuleExpr
 * takes a rule's fields off one at a time through BracketedField.
 */
#include "checks/fees/fee_rules.h"

#include "host/foundation.h"
#include "host/services.h"

namespace zentrix {

FeeRuleKind KindOf(const tagLOGICERROR& rule) {
  if (rule.kind == L"exist") return FeeRuleKind::Exist;
  return Contains(rule.kind, L"空") ? FeeRuleKind::Filled : FeeRuleKind::Expression;
}

bool AppliesToStyle(const tagLOGICERROR& rule, Style style) {
  return KindOf(rule) == FeeRuleKind::Exist || rule.styleFilter == Style{} ||
         rule.styleFilter == style;
}

bool VoltageMatches(TextView ruleVoltage, TextView projectVoltage) {
  if (ruleVoltage.empty()) return true;
  if (!Contains(ruleVoltage, L"<=")) return ruleVoltage == projectVoltage;
  // "±" must agree before the numbers are compared: "<=110kV" covers "35kV" but not "±35kV",
  // though 35 is below 110.
  if (Contains(ruleVoltage, L"±") != Contains(projectVoltage, L"±")) return false;
  return CStringToolkit::StrToIntW(RemoveEach(projectVoltage, {L"kV", L"±"})) <=
         CStringToolkit::StrToIntW(RemoveEach(ruleVoltage, {L"<=", L"kV", L"±"}));
}

// The result is a view into the given text, which must outlive it.
TextView BracketedField(TextView text) {
  const auto open = text.find(L'[');
  const auto close = text.find(L']');
  if (close == TextView::npos || close < open) return {};
  return text.substr(open + 1, close - open - 1);
}

CString ExtractRate(TextView name) {
  const CString text = RemoveAll(ReplaceAll(name, L"：", L":"), L" ");
  const auto colon = text.find(L':');
  // Without a colon the result starts at the name's first character, so "税率9%" gives "税率9"; a "%"
  // before the colon gives nothing.
  const auto start = colon == CString::npos ? 0 : colon + 1;
  const auto percent = text.find(L'%');
  if (percent == CString::npos || percent < start) return {};
  return text.substr(start, percent - start);
}

CNamedValueList RowParameters(IWorkItem& row, TextView tableName, TextView itemKey) {
  CNamedValueList parameters;
  parameters.SetObject(deal_parameter::kRow, &row);
  parameters.SetText(deal_parameter::kReport, tableName);
  parameters.SetText(deal_parameter::kItemName, itemKey);
  return parameters;
}

}  // namespace zentrix
