/*
 * Holds fee items without rules to a value found elsewhere: the total of their own table, a cell
 * of another table in the unit, or a standard rate of the host's model. CheckFeeItem picks one of
 * the three ways and, except for the total, repeats it for each part that has data. The check
 * methods only return a Finding, which is empty both when the fee agrees and when there is nothing
 * to compare. FailItem alone turns a Finding into a written line and cleared flags, so the checks
 * themselves can stay const.
 */
#include "checks/fees/standard_checks.h"

#include <algorithm>
#include <utility>

#include "checks/fees/fee_rules.h"
#include "checks/fees/summary_checks.h"
#include "frame/activator.h"
#include "frame/numbers.h"

namespace zentrix {
namespace {

// "(table)(field-text)(result)": the result field of the table's first row whose field holds the
// text.
struct CellReference {
  TextView table;
  TextView field;
  TextView text;
  TextView result;
};

// For "(A)(F-x)(R)" this gives table A, field F, text x and result R. The views point into the
// argument, so its text must outlive the result.
std::optional<CellReference> ParseReference(TextView reference) {
  TextView parts[3];
  // Three opening brackets are required, but nested ones can still leave too few for the loop. The
  // search for the closing bracket then starts at npos and fails, which ends the parse before
  // substr gets a bad position.
  if (std::ranges::count(reference, L'(') != std::ssize(parts)) return std::nullopt;
  for (TextView& part : parts) {
    const auto open = reference.find(L'(');
    const auto close = reference.find(L')', open);
    if (close == TextView::npos) return std::nullopt;
    part = reference.substr(open + 1, close - open - 1);
    reference.remove_prefix(close + 1);
  }
  // The first dash divides the part, so the text may contain further dashes but the field name may
  // not.
  const auto dash = parts[1].find(L'-');
  if (dash == TextView::npos) return std::nullopt;
  return CellReference{parts[0], parts[1].substr(0, dash), parts[1].substr(dash + 1), parts[2]};
}

// A summary may write 费用 for 费, and that of line works names its bill after the line.
tagFEEITEMVAL FindSummaryRow(const FeePart& part, TextView key) {
  // The name of the line works is tried only if the part has no row under the bill's own name.
  const bool renamed = key == L"分部分项工程量清单部分费用" && !part.Find(key);
  for (const TextView name : {renamed ? L"架线线路工程费" : key, TextView(L"架空线路工程费")}) {
    if (const auto fee = part.Find(name)) return fee;
    // The plain spelling goes first, so 架线线路工程费 wins over 架线线路工程费用 if a part has both.
    if (const auto fee = part.Find(ReplaceAll(name, L"费", L"费用"))) return fee;
  }
  return {};
}

}  // namespace

FeeStandardChecks::FeeStandardChecks(const FeeTable& table, const FeeItemMaps& maps,
                                     TextView unitKey, FeeVerdict& verdict)
    : table_(table), maps_(maps), unitKey_(unitKey), verdict_(verdict), model_(FindModelData()) {}

int FeeStandardChecks::CheckFeeItem(FeeItemReport& report) {
  const tagLOGICITEMCFG& item = report.Item();
  // The total covers the whole table, so it is checked once and not by part.
  if (item.key == kFeeTotalKey) return CheckTotal(report);
  const bool byReference = table_.table.GetName() == table_name::kBidSummary &&
                           ChecksSummaryAgainstTables(table_.edition);
  int mismatches = 0;
  for (const FeePart& part : maps_.GetParts()) {
    // The tax is levied once, on both parts together.
    const bool skipped = item.key == kTaxName && part.type == eProjectItemType::Installation;
    if (!part.hasData || skipped) continue;
    Finding line = byReference ? CheckReference(item, part) : CheckRate(item, part);
    // Each failing part can add one mismatch, so an item may count more than once.
    if (line) mismatches += FailItem(report, std::move(*line));
  }
  return mismatches;
}

int FeeStandardChecks::CheckTotal(FeeItemReport& report) {
  if (CheckFeeSummaryTotal(table_.rows, report)) return 0;
  // CheckFeeSummaryTotal has already written the line. Unlike FailItem, this clears checkOk,
  // leaves tableOk alone and counts the failure even if it is tolerated.
  verdict_.checkOk = verdict_.compareOk = false;
  return 1;
}

int FeeStandardChecks::FailItem(FeeItemReport& report, tagLOGICERROR line) {
  report.Write(std::move(line));
  verdict_.compareOk = false;
  if (report.IsTolerated()) return 0;
  verdict_.tableOk = false;
  return 1;
}

FeeStandardChecks::Finding FeeStandardChecks::CheckReference(const tagLOGICITEMCFG& item,
                                                             const FeePart& part) const {
  const tagFEEITEMVAL fee = FindSummaryRow(part, item.key);
  const CTextArray fields = CFeeRuleExpr(table_.project, item.expression).Fields();
  // The expression must name two fields: one of the fee's own row, then a bracketed reference to a
  // cell.
  if (!fee || fields.size() != 2) return std::nullopt;
  // The values are compared as text, so 100 and 100.00 do not agree. A reference that leads to no
  // cell gives an empty text, which only an empty fee matches.
  if (fee.Value(fields[0]) == LookupReferenceValue(fields[1])) return std::nullopt;
  return tagLOGICERROR{.message = item.mismatchMessage,
                       .field = field::kTotalPrice,
                       .secondField = field::kTotalPrice,
                       .row = fee.index,
                       .secondRow = fee.index};
}

// The first row that contains the text decides, even if its result field is empty.
CString FeeStandardChecks::LookupReferenceValue(TextView reference) const {
  const auto cell = ParseReference(reference);
  if (!cell) return {};
  const bool headingsOnly = cell->table == table_name::kOtherItems;
  for (const IWorkItem* row : RowsOf(table_.project.GetQuantityMgr(unitKey_, cell->table))) {
    if (headingsOnly && !IsHeading(*row)) continue;
    if (Contains(row->GetField(cell->field), cell->text)) return row->GetField(cell->result);
  }
  return {};
}

FeeStandardChecks::Finding FeeStandardChecks::CheckRate(const tagLOGICITEMCFG& item,
                                                        const FeePart& part) const {
  const tagFEEITEMVAL fee = part.Find(item.key);
  CFeeRuleExpr expression(table_.project, item.expression, &table_.table);
  // This comes before the test for a missing row, so that a fee is reported as missing only where
  // the model sets a rate for it. It also loads both values that Check needs further down.
  if (!PrepareRateRule(expression, part, fee)) return std::nullopt;
  if (!fee) {
    // A missing row is no fault if the item is listed once for the whole table, or if the part has
    // no bill in this unit.
    if (maps_.ListsOnce(item.key) || !part.HasBill(table_.project, unitKey_)) return std::nullopt;
    return tagLOGICERROR{.message =
                             WithItemName(item.missingMessage, Concat(part.prefix, item.key))};
  }
  if (expression.Check()) return std::nullopt;
  return tagLOGICERROR{
      .message = BuildRateMessage(item, part), .field = expression.FirstField(), .row = fee.index};
}

// False when the model sets no rate for this fee.
bool FeeStandardChecks::PrepareRateRule(CFeeRuleExpr& expression, const FeePart& part,
                                        tagFEEITEMVAL fee) const {
  if (expression.Fields().size() < 2) return false;
  const CString rateField = expression.FirstField();
  const CString rate(fee.Value(rateField));
  const CString standard = StandardValue(FillPlaceholders(expression.FieldAt(1), part));
  // When the rule reads the name column, the rate has to be extracted from the wording of the
  // name.
  expression.SetValue(0, rateField == field::kName ? ExtractRate(rate) : rate);
  expression.SetValue(1, standard);
  return ToNumber(standard) > 0;
}

// The configured message ends in the standard's key, in brackets, which gives way to its value.
CString FeeStandardChecks::BuildRateMessage(const tagLOGICITEMCFG& item,
                                            const FeePart& part) const {
  const CString message = FillPlaceholders(item.mismatchMessage, part);
  // Without a bracket, find gives npos, which would make substr throw. The size of the message
  // yields an empty key instead.
  const auto open = std::min(message.find(L'['), message.size());
  // Everything from the bracket to the end becomes the key, so text after the closing bracket
  // would spoil the lookup.
  const CString key = RemoveEach(TextView(message).substr(open), {L"[", L"]"});
  // Only the key is replaced, so with a standard of 5 a message ending in "[K]" ends in "[5]". The
  // tax gets no prefix because it belongs to both parts.
  return Concat(Contains(key, kTaxName) ? TextView() : part.prefix, item.displayText, L",",
                ReplaceAll(message, key, StandardValue(key)));
}

// Serves both the keys of standards and the messages, so the key inside a message is filled in
// just like the one that was looked up.
CString FeeStandardChecks::FillPlaceholders(TextView text, const FeePart& part) const {
  return ReplaceAll(ReplaceAll(text, L"JAXType", part.prefix), L"PrjType", table_.styleText);
}

CString FeeStandardChecks::StandardValue(TextView key) const {
  return model_ ? model_->GetRoot().GetValue(key) : CString();
}

}  // namespace zentrix
