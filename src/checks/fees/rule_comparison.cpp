/*
 * Applies a rule to the reference row and the checked row of a fee item, once for each part of the
 * works. Ordinary rules go through CompareRows, which settles the special cases before
 * CompareValues evaluates the expression; side rules go through CompareSides. The two paths meet
 * in the comparison results of the checked table, where a side rule looks for a difference written
 * earlier and may take it back. An ordinary rule therefore has to run before the side rule that
 * judges its item. countedMismatches_ carries over between calls and tells which mismatches a
 * withdrawal may take off the shared counts.
 */
#include "checks/fees/rule_comparison.h"

#include <algorithm>
#include <utility>

#include "checks/fees/fee_rules.h"
#include "frame/activator.h"
#include "frame/numbers.h"

namespace zentrix {
namespace {

constexpr TextView kPrefixPlaceholder = L"prefix";
// Rule messages are expected to contain this word. It is swapped for a more exact one when a row
// is missing on one side, and a message without it goes out unchanged.
constexpr TextView kDiffers = L"不一致";
constexpr TextView kTenderFile = L"招标文件";
constexpr TextView kBidFile = L"投标文件";

bool IsPriced(tagFEEITEMVAL item) { return ToNumber(item.Value(field::kTotalPrice)) > 0; }

// A measure for which the tender sets no value is left to the bidder.
bool SkipsEmptyReferences(const FeeTable& checked) {
  return checked.table.GetName() == table_name::kLumpSumMeasures &&
         !ComparesEmptyFeeValues(checked.edition);
}

// In these tables an empty checked value is a mismatch even if the expression accepts it.
bool RequiresValues(const FeeTable& checked) {
  using namespace table_name;
  return ComparesEmptyFeeValues(checked.edition) &&
         IsOneOf(checked.table.GetName(), {kFeesAndTax, kFeesAndTaxPlain, kStatutoryFees});
}

bool ReportsLackAndNew(const FeeTable& checked) {
  return checked.table.GetName() == table_name::kOtherItems &&
         HasUndividedOtherItems(checked.edition);
}

}  // namespace

// The reference row comes first and the checked row second. IsRecordedBy relies on the same order
// to recognise a line. With no message the line merely links the two rows.
tagLOGICERROR FeeRuleComparison::Match::Line(CString message) const {
  return {.message = std::move(message), .row = reference.index, .secondRow = checked.index};
}

// Linking lines carry the same pair of rows, so the test for a message is what keeps an agreement
// from being taken for a difference.
bool FeeRuleComparison::Match::IsRecordedBy(const tagLOGICERROR& line) const {
  return line.row == reference.index && line.secondRow == checked.index && !line.message.empty();
}

FeeRuleComparison::FeeRuleComparison(const FeeTablePair& tables, FeeVerdict& verdict,
                                     tagCMPCOUNTS& counts)
    : tables_(tables),
      checked_(tables.checked),
      verdict_(verdict),
      counts_(counts),
      dealer_(CreateDealer()) {}

void FeeRuleComparison::CompareFeeItemRule(const tagLOGICERROR& rule, FeeItemReport& report) {
  if (!AppliesToStyle(rule, checked_.style)) return;
  const FeeItemMaps::Parts& parts = tables_.checkedMaps.GetParts();
  // The reference parts are read by the index of the checked ones, so both maps must list the same
  // parts in the same order.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Match match{rule, report, parts[i],
                      tables_.referenceMaps.GetParts()[i].Find(report.Key()),
                      parts[i].Find(report.Key())};
    // From here on at least one row exists, so a missing checked row implies a reference row, and
    // the other way round.
    if (!match.reference && !match.checked) continue;
    if (rule.sideFlag) {
      CompareSides(match);
    } else {
      CompareRows(match);
    }
  }
}

void FeeRuleComparison::CompareSides(const Match& match) {
  const FeeRuleKind kind = KindOf(match.rule);
  const bool isEmpty = match.checked.Value(BracketedField(match.rule.kind)).empty();
  if (kind == FeeRuleKind::Expression) {
    // An empty field is not judged by an expression. CheckSideExpression dereferences the checked
    // row, so it must be reached only when that row exists.
    if (!isEmpty) CheckSideExpression(match);
    return;
  }
  // An Exist rule fails when the checked row is missing. The remaining kinds need both rows and
  // fail when the checked field is empty.
  const bool fails =
      kind == FeeRuleKind::Exist ? !match.checked : match.reference && match.checked && isEmpty;
  if (fails) AddSideLine(match, match.Line(WithItemName(match.rule.message, match.report.Key())));
}

// A bid that breaks the rule is at fault only if it also differs from the tender. If it differs and
// keeps the rule, the tender is at fault, and the difference is not held against the bid.
void FeeRuleComparison::CheckSideExpression(const Match& match) {
  // Of the four outcomes, only a rule that holds without a recorded difference stays silent. If it
  // fails and a difference is recorded, the bid is named; if it fails without one, both files
  // share the fault and the tender is named.
  CFeeRuleExpr expression(checked_.project, match.rule.kind);
  const CString field = expression.ResolveRuleFields(*match.checked.row);
  const bool holds = expression.Check();
  tagCHECKITEMRESULT* recorded = FindRecordedDifference(match);
  if (holds && !recorded) return;
  if (holds) WithdrawDifference(match, *recorded);
  const TextView culprit = recorded && !holds ? kBidFile : kTenderFile;
  tagLOGICERROR line = match.Line(Concat(culprit, match.rule.message));
  line.field = field;
  AddSideLine(match, std::move(line));
}

// Gives the entry itself, not a copy, so that WithdrawDifference can edit it in place. Tolerated
// entries are passed over because they were not counted as mismatches.
tagCHECKITEMRESULT* FeeRuleComparison::FindRecordedDifference(const Match& match) const {
  const auto records = [&](const tagLOGICERROR& line) { return match.IsRecordedBy(line); };
  for (tagCHECKITEMRESULT* entry : checked_.table.GetItemList(ResultKind::Comparison)) {
    if (entry->tolerated || entry->key != match.report.Key()) continue;
    if (std::ranges::any_of(entry->lines, records)) return entry;
  }
  return nullptr;
}

void FeeRuleComparison::WithdrawDifference(const Match& match, tagCHECKITEMRESULT& entry) {
  const auto records = [&](const tagLOGICERROR& line) { return match.IsRecordedBy(line); };
  // FindRecordedDifference matched the same predicate on this entry, so a line is sure to be
  // found. Erasing the end iterator would be undefined.
  entry.lines.erase(std::ranges::find_if(entry.lines, records));
  // The line may be one that never counted as a mismatch, such as another side rule's. Taking it
  // off the count would cancel the difference of some other item.
  if (!countedMismatches_.extract(match.Subject())) return;
  // The extraction removed one occurrence only. An item with two counted mismatches in this part
  // goes from 2 to 1 here and can be withdrawn once more.
  --counts_.mismatch;
  // With lack 1 and mismatch 1, a withdrawal leaves lack 1, and compareOk stays as it was. It is
  // set again only when all three counters are down to zero.
  if (counts_.lack == 0 && counts_.mismatch == 0 && counts_.added == 0) verdict_.compareOk = true;
}

void FeeRuleComparison::AddSideLine(const Match& match, tagLOGICERROR line) {
  match.report.Write(std::move(line));
  // Side lines have a counter of their own, which takes the tolerated ones, whereas AddDifference
  // counts those that are not tolerated.
  if (match.report.IsTolerated()) ++counts_.fourth;
}

// The order of the steps matters: each early exit keeps a later step from reporting the same pair
// again. Where no comparison is due, a line without a message still links the rows.
void FeeRuleComparison::CompareRows(const Match& match) {
  const bool partIsCompared = checked_.table.IsPartKind() || match.part.unitHasData;
  if (!partIsCompared || KindOf(match.rule) == FeeRuleKind::Exist) {
    return match.report.Write(match.Line());
  }
  CFeeRuleExpr expression(checked_.project, match.rule.kind, &checked_.table);
  // Field 0 of the expression belongs to the reference row and field 1 to the checked row. When
  // the dealer takes the row over, no line is written here.
  if (IsTakenOver(match, expression.FieldAt(1))) return;
  if (SkipsEmptyReferences(checked_) && match.reference.Value(expression.FieldAt(0)).empty()) {
    return match.report.Write(match.Line());
  }
  if (!ReportLackOrNew(match)) CompareValues(match, expression);
}

bool FeeRuleComparison::IsTakenOver(const Match& match, TextView checkedField) const {
  // The parameters are built from the reference row, so an item that only the checked table has
  // cannot be handed over.
  if (!match.reference || !dealer_) return false;
  CNamedValueList parameters =
      RowParameters(*match.reference.row, checked_.name, match.report.Key());
  parameters.SetText(deal_parameter::kCheck, checkedField);
  parameters.SetText(deal_parameter::kStyle, checked_.styleText);
  return dealer_->Deal(DealKind::TakeOverRow, parameters);
}

// True when the item has a price on one side and no row on the other.
bool FeeRuleComparison::ReportLackOrNew(const Match& match) {
  // An item without a price on its only side is neither lacking nor new, and goes on to
  // CompareValues.
  if (!ReportsLackAndNew(checked_)) return false;
  const bool lacking = !match.checked && IsPriced(match.reference);
  const bool added = !match.reference && IsPriced(match.checked);
  if (lacking) AddLackOrNewLine(match, L"缺失", mark::kLacking, counts_.lack);
  if (added) AddLackOrNewLine(match, L"新增", mark::kAdded, counts_.added);
  return lacking || added;
}

void FeeRuleComparison::AddLackOrNewLine(const Match& match, TextView word, TextView mark,
                                         int& counter) {
  // The placeholder is dropped here, while CompareValues fills it with the prefix of the part.
  const CString message = RemoveAll(match.rule.message, kPrefixPlaceholder);
  match.report.SetMark(mark);
  AddDifference(match, match.Line(ReplaceAll(message, kDiffers, word)), counter);
}

void FeeRuleComparison::CompareValues(const Match& match, CFeeRuleExpr& expression) {
  const TextView checkedValue = match.checked.Value(expression.FieldAt(1));
  expression.SetValue(0, match.reference.Value(expression.FieldAt(0)));
  expression.SetValue(1, checkedValue);
  // A missing checked row is left out of this test, as the expression decides that case and the
  // message then says 不存在.
  const bool leftEmpty = RequiresValues(checked_) && match.checked && checkedValue.empty();
  if (expression.Check() && !leftEmpty) return match.report.Write(match.Line());

  const CString message = ReplaceAll(match.rule.message, kPrefixPlaceholder, match.part.prefix);
  tagLOGICERROR line =
      match.Line(match.checked ? message : ReplaceAll(message, kDiffers, L"不存在"));
  line.field = expression.FieldAt(1);
  line.secondField = expression.FieldAt(0);
  AddDifference(match, std::move(line), counts_.mismatch);
  // Insertions mirror the increments of the mismatch counter. Lacking and new items are not
  // entered, so withdrawing a line cannot lower the mismatch count on their account.
  if (!match.report.IsTolerated()) countedMismatches_.insert(match.Subject());
}

void FeeRuleComparison::AddDifference(const Match& match, tagLOGICERROR line, int& counter) {
  match.report.Write(std::move(line));
  if (!match.report.IsTolerated()) ++counter;
}

}  // namespace zentrix
