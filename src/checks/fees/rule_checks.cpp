#include "checks/fees/rule_checks.h"

#include <algorithm>

#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_rules.h"
#include "frame/activator.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kPresenceKey = L"项目费用项缺漏";
constexpr TextView kEmptyFieldKeys[] = {L"计量单位为空检测", L"数量为空检测"};
constexpr TextView kNightWorkKey = L"夜间施工增加费";

struct ExpectedFeeItem {
  TextView name;
  TextView alternative;
};

constexpr ExpectedFeeItem kExpectedFeeItems[] = {
    {row_name::kProvisionalSum},
    {row_name::kProvisionalPrice},
    {L"建筑物二次装修工程费用"},
    {L"招标代理服务费"},
    {L"材料、工程设备暂估单价"},
    {L"专业工程暂估价"},
    {L"计日工"},
    {L"施工总承包服务项目"},
    {L"其他"},
    {L"拆除工程项目清单"},
    {L"招标人供应设备、材料卸车保管费"},
    {L"设备保管费"},
    {L"材料保管费"},
    {L"建设场地征用及清理费", L"建设场地征占用及清理费"},
    {L"土地占用费", L"土地征占用费"},
    {L"施工场地租用费"},
    {L"迁移补偿费"},
    {L"房屋拆迁补偿费"},
    {L"余物清理费"},
    {L"输电线路走廊赔偿费"},
    {L"通信设施防输电线路干扰措施费"},
};

bool IsListed(const ExpectedFeeItem& item, const FeePart& part) {
  return part.Find(item.name) || (!item.alternative.empty() && part.Find(item.alternative));
}

bool HasDigits(TextView text) {
  return std::ranges::any_of(text, [](wchar_t c) { return IsDigit(c) || c == L'.'; });
}

bool IsNumbered(const IWorkItem& row) {
  const CString digits = RemoveAll(row.GetOrder(), L".");
  return !digits.empty() && CStringToolkit::CheckIsNumber(digits);
}

bool AppliesToProject(const tagLOGICERROR& rule, IProject& project) {
  const auto qualifies = [&](TextView qualifier, ePrjInfoEnum key) {
    return qualifier.empty() || qualifier == Info(project, key);
  };
  return VoltageMatches(rule.voltage, ProgramInfo(project, eProgramEnum::Voltage)) &&
         qualifies(rule.qualifierA, ePrjInfoEnum::RuleQualifierA) &&
         qualifies(rule.qualifierB, ePrjInfoEnum::RuleQualifierB);
}

bool TakesNumbersOnly(const FeeTable& table) {
  return RequiresNumericRates(table.edition) &&
         IsOneOf(table.name, {table_name::kLumpSumMeasures, table_name::kFeesAndTax});
}

}  // namespace

FeeRuleChecks::FeeRuleChecks(const FeeTable& table, const FeeItemMaps& maps,
                             FeeFailureCounter counter)
    : table_(table), maps_(maps), counter_(counter), dealer_(CreateDealer()) {}

void FeeRuleChecks::CheckFeeItemRule(const tagLOGICERROR& rule, FeeItemReport& report) {
  std::size_t emptyParts = 0;
  for (const FeePart& part : maps_.GetParts()) {
    if (!Applies(rule, part)) continue;
    if (report.Key() == kPresenceKey) {
      CheckFeeItemsPresent(rule, part, report);
      if (part.items.empty()) ++emptyParts;
    } else if (IsOneOf(report.Key(), kEmptyFieldKeys)) {
      CheckEmptyField(rule, part, report);
    } else if (part.hasData) {
      CheckInPart(rule, part, report);
    }
  }
  if (emptyParts == maps_.GetParts().size()) ReportAllFeeItemsMissing(rule, report);
}

bool FeeRuleChecks::Applies(const tagLOGICERROR& rule, const FeePart& part) const {
  const bool appliesToPart = KindOf(rule) == FeeRuleKind::Exist ||
                             rule.partFilter == eProjectItemType{} || rule.partFilter == part.type;
  return appliesToPart && AppliesToStyle(rule, table_.style) &&
         AppliesToProject(rule, table_.project);
}

void FeeRuleChecks::CheckInPart(const tagLOGICERROR& rule, const FeePart& part,
                                FeeItemReport& report) {
  const FeeRuleKind kind = KindOf(rule);
  const tagFEEITEMVAL item = part.Find(report.Key());
  if (!item) {
    if (kind == FeeRuleKind::Exist) ReportMissing(rule, part, report);
    return;
  }
  if (IsTakenOver(*item.row, report.Key())) return;
  if (kind == FeeRuleKind::Filled) CheckFilled(rule, part, report);
  if (kind == FeeRuleKind::Expression) CheckExpression(rule, part, report);
}

bool FeeRuleChecks::IsTakenOver(IWorkItem& row, TextView itemKey) const {
  if (itemKey != kNightWorkKey || !dealer_) return false;
  CNamedValueList parameters = RowParameters(row, table_.name, itemKey);
  parameters.SetText(deal_parameter::kStyle, bpBillPrjStyleEnumToText(table_.style));
  return dealer_->Deal(DealKind::TakeOverRow, parameters);
}

CString FeeRuleChecks::NameInMessages(const FeePart& part, TextView itemKey) const {
  const bool undivided =
      table_.name == table_name::kOtherItems && HasUndividedOtherItems(table_.edition);
  return undivided ? CString(itemKey) : Concat(part.prefix, itemKey);
}

void FeeRuleChecks::CheckFilled(const tagLOGICERROR& rule, const FeePart& part,
                                FeeItemReport& report) {
  const tagFEEITEMVAL item = part.Find(report.Key());
  const CString field(BracketedField(rule.kind));
  if (HasDigits(item.Value(field))) return;
  counter_.Fail(fee_failure::kEmptyField, report,
                {.message = WithItemName(rule.message, NameInMessages(part, report.Key())),
                 .field = field,
                 .row = item.index});
}

void FeeRuleChecks::CheckExpression(const tagLOGICERROR& rule, const FeePart& part,
                                    FeeItemReport& report) {
  const tagFEEITEMVAL item = part.Find(report.Key());
  if (report.HasLineFor(item.index)) return;
  CFeeRuleExpr expression(table_.project, rule.kind);
  const CString field = expression.ResolveRuleFields(*item.row);
  if (expression.Check() && (!TakesNumbersOnly(table_) || expression.OperandsNumeric())) return;
  counter_.Fail(fee_failure::kExpression, report,
                {.message = Concat(NameInMessages(part, report.Key()), L"\"", rule.message),
                 .field = field,
                 .row = item.index});
}

void FeeRuleChecks::ReportMissing(const tagLOGICERROR& rule, const FeePart& part,
                                  FeeItemReport& report) {
  if (maps_.ListsOnce(report.Key()) || !part.HasBill(table_.project, table_.unitKey)) return;
  counter_.Fail(fee_failure::kMissingItem, report,
                {.message = WithItemName(rule.message, Concat(part.prefix, report.Key()))});
}

void FeeRuleChecks::CheckFeeItemsPresent(const tagLOGICERROR& rule, const FeePart& part,
                                         FeeItemReport& report) {
  if (part.items.empty() || KindOf(rule) != FeeRuleKind::Exist) return;
  for (const ExpectedFeeItem& item : kExpectedFeeItems) {
    if (IsListed(item, part)) continue;
    AdviseOfMissing(rule, CCommToolkit::CharacterSBC2DBC(item.name), report);
  }
}

void FeeRuleChecks::ReportAllFeeItemsMissing(const tagLOGICERROR& rule, FeeItemReport& report) {
  for (const ExpectedFeeItem& item : kExpectedFeeItems) AdviseOfMissing(rule, item.name, report);
}

void FeeRuleChecks::AdviseOfMissing(const tagLOGICERROR& rule, TextView name,
                                    FeeItemReport& report) {
  counter_.Fail(fee_failure::kAdvice, report,
                {.message = WithItemName(rule.message, name), .field = rule.secondField});
}

void FeeRuleChecks::CheckEmptyField(const tagLOGICERROR& rule, const FeePart& part,
                                    FeeItemReport& report) {
  const CString field(KindOf(rule) == FeeRuleKind::Filled ? BracketedField(rule.kind) : L"");
  for (const tagFEEITEMVAL& item : part.InRowOrder()) {
    if (!IsNumbered(*item.row) || !item.Value(field).empty()) continue;
    counter_.Fail(fee_failure::kAdvice, report,
                  {.message = WithItemName(rule.message, item.row->GetName()),
                   .field = field,
                   .row = item.index});
  }
}

void FeeRuleChecks::CheckTaxRule(const tagLOGICERROR& rule, FeeItemReport& report) {
  const bool holdsTax = IsOneOf(table_.name, {table_name::kBidSummary, table_name::kFeesAndTax});
  bool found = false;
  for (int i = 0; i < table_.RowCount(); ++i) {
    const CString& name = table_.rows[i]->GetName();
    if (name != report.Key() && !(holdsTax && Contains(name, kTaxName))) continue;
    found = true;
    CheckTaxRow(rule, i, report);
  }
  if (!found && KindOf(rule) == FeeRuleKind::Exist) {
    counter_.Fail(fee_failure::kTax, report, {.message = rule.message});
  }
}

void FeeRuleChecks::CheckTaxRow(const tagLOGICERROR& rule, int index, FeeItemReport& report) {
  const IWorkItem& row = *table_.rows[index];
  const FeeRuleKind kind = KindOf(rule);
  if (kind == FeeRuleKind::Filled && row.GetField(BracketedField(rule.kind)).empty()) {
    counter_.Fail(fee_failure::kTax, report,
                  {.message = WithItemName(rule.message, report.Key()), .row = index});
  }
  if (kind != FeeRuleKind::Expression) return;
  CFeeRuleExpr expression(table_.project, rule.kind);
  const CString field = expression.ResolveRuleFields(row);
  if (expression.Check()) return;
  counter_.Fail(fee_failure::kTax, report,
                {.message = rule.message, .field = field, .secondField = field, .row = index});
}

}  // namespace zentrix
