#include "checks/fees/fee_rule_expr.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

#include "checks/fees/fee_rules.h"
#include "frame/numbers.h"
#include "frame/settings.h"

namespace zentrix {
namespace {

constexpr TextView kHas = L"has";
constexpr TextView kOperatorCharacters = L"><=!";
constexpr TextView kNumberCharacters = L"0123456789.";
constexpr TextView kLiteralCharacters = L"0123456789.%";
constexpr double kPercent = 100;
constexpr int kComparedPlaces = 7;

// The first run of these characters, as a position and a length.
std::pair<std::size_t, std::size_t> FindRun(TextView text, TextView characters) {
  const auto start = std::min(text.find_first_of(characters), text.size());
  const auto end = std::min(text.find_first_not_of(characters, start), text.size());
  return {start, end - start};
}

TextView GetOperator(TextView expression) {
  if (Contains(expression, kHas)) return kHas;
  const auto [start, length] = FindRun(expression, kOperatorCharacters);
  return expression.substr(start, length);
}

double ParseNumber(TextView text) {
  const auto [start, length] = FindRun(text, kNumberCharacters);
  const double number = ToNumber(text.substr(start, length));
  return start > 0 && text[start - 1] == L'-' ? -number : number;
}

double ParseOperand(TextView text, bool isFraction) {
  return ParseNumber(text) * (isFraction && !Contains(text, L"%") ? kPercent : 1);
}

// An input method writes digits and signs at full width: "１５％＋２．９％" is "15%+2.9%", and
// "２０１８／７／１" is the date "2018/7/1".
CString HalfWidthNumbers(TextView text) {
  constexpr TextView kFullWidth = L"０１２３４５６７８９％．＋－／";
  constexpr wchar_t kFullWidthOffset = L'０' - L'0';
  CString halfWidth(text);
  for (wchar_t& c : halfWidth) {
    if (kFullWidth.find(c) != TextView::npos) c = static_cast<wchar_t>(c - kFullWidthOffset);
  }
  return halfWidth;
}

// The character before `start`, or after `end`, past any blanks; 0 beyond the text.
wchar_t CharacterBefore(TextView text, std::size_t start) {
  while (start > 0 && IsWhiteSpace(text[start - 1])) --start;
  return start > 0 ? text[start - 1] : 0;
}

wchar_t CharacterAfter(TextView text, std::size_t end) {
  while (end < text.size() && IsWhiteSpace(text[end])) ++end;
  return end < text.size() ? text[end] : 0;
}

bool IsYear(TextView number) {
  return number.size() == 4 && (number.starts_with(L"19") || number.starts_with(L"20")) &&
         std::ranges::all_of(number, IsDigit);
}

bool IsMonthOrDay(TextView number) {
  return !number.empty() && number.size() <= 2 && std::ranges::all_of(number, IsDigit);
}

// Whether `number`, which starts at `start` of `text`, is the month or the day of a date such as
// "2018/7/1" or "2018/07".
bool IsMonthOrDayOfADate(TextView text, std::size_t start, TextView number) {
  constexpr int kMostPartsAfterTheYear = 2;
  if (!IsMonthOrDay(number)) return false;
  for (int part = 0; part < kMostPartsAfterTheYear; ++part) {
    if (start == 0 || text[start - 1] != L'/') return false;
    const std::size_t end = start - 1;
    start = end;
    while (start > 0 && IsDigit(text[start - 1])) --start;
    const TextView before = text.substr(start, end - start);
    if (IsYear(before)) return true;
    if (!IsMonthOrDay(before)) return false;
  }
  return false;
}

// The number at [start, end) of `text` names a document, a date, an edition or a turn, as in
// "国网〔2018〕3号", "第3号文", "2018年7月1日", "2018/7/1" or "2018版", and so is never a rate.
// Blanks may stand between the number and its word.
bool NamesNoRate(TextView text, std::size_t start, std::size_t end) {
  constexpr TextView kAfterReference = L"号年月日版〕";
  return CharacterBefore(text, start) == L'第' ||
         kAfterReference.find(CharacterAfter(text, end)) != TextView::npos ||
         IsMonthOrDayOfADate(text, start, text.substr(start, end - start));
}

// Each number of a text such as "人工费×3.5%", with its "%". Any other character ends a piece,
// which may be empty, as is each number that names something other than a rate.
CTextArray SplitNumbers(TextView text) {
  CTextArray pieces;
  CString run;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const bool inNumber = IsDigit(c) || c == L'.' || c == L'-';
    if (inNumber && run.empty()) start = i;
    if (inNumber || c == L'%') run += c;
    if (!inNumber) {
      if (c != L'%' && !run.empty() && NamesNoRate(text, start, i)) run.clear();
      pieces.push_back(std::exchange(run, {}));
    }
  }
  if (!run.empty() && !NamesNoRate(text, start, text.size())) pieces.push_back(run);
  return pieces;
}

double AsPercentage(TextView piece) {
  return ToNumber(piece) * (piece.ends_with(L'%') ? 1 : kPercent);
}

std::optional<CString> MatchExpected(const CTextArray& pieces, TextView expected) {
  for (const CString& piece : pieces) {
    // Words leave empty pieces, which are no zeros.
    if (piece.empty()) continue;
    if (DataConvert::FloatEqual(AsPercentage(piece), ToNumber(expected))) return piece;
  }
  return std::nullopt;
}

bool IsRate(TextView piece) {
  const double percentage = AsPercentage(piece);
  return percentage > 0 && percentage <= kPercent;
}

std::optional<CString> PickRate(const CTextArray& pieces) {
  const auto rate = std::ranges::find_if(pieces, IsRate);
  return rate == pieces.end() ? std::nullopt : std::optional(*rate);
}

// The rates of a sentence such as "按2018版，15%+2.9%", in their order: its numbers that, read as
// their side of the rule reads them, are percentages from 0 to 100, so that a year is none, and
// that name no document, date or edition.
CTextArray RatesOf(TextView text, bool isFraction) {
  const auto isRate = [isFraction](TextView piece) {
    const double percentage = ParseOperand(piece, isFraction);
    return std::ranges::any_of(piece, IsDigit) && percentage >= 0 && percentage <= kPercent;
  };
  CTextArray rates;
  std::ranges::copy_if(SplitNumbers(text), std::back_inserter(rates), isRate);
  return rates;
}

bool RemarksArePercentages(IProject& project, const IQuantityMgr* table) {
  return table && table->GetName() == table_name::kLumpSumMeasures &&
         TextToePwDataTypeEnum(project.GetPrjInfo().GetValue(info_key::kTenderNetworkType)) ==
             ePwDataTypeEnum::Rules2017;
}

}  // namespace

CFeeRuleExpr::CFeeRuleExpr(IProject& project, TextView expression, const IQuantityMgr* table)
    : operator_(GetOperator(expression)), normalisesRates_(NormalisesRates(CurrentEditionText())) {
  ParseFields(expression);
  AddLiterals(expression);
  FindFractions(expression, RemarksArePercentages(project, table));
}

CString CFeeRuleExpr::FieldAt(std::size_t index) const {
  return index < fields_.size() ? fields_[index] : CString();
}

void CFeeRuleExpr::SetValue(std::size_t index, TextView value) {
  if (index < fields_.size()) operands_[index] = value;
}

CString CFeeRuleExpr::ResolveRuleFields(const IWorkItem& row) {
  for (std::size_t i = 0; i < fields_.size(); ++i) SetValue(i, row.GetField(fields_[i]));
  return fields_.empty() ? CString() : fields_.back();
}

bool CFeeRuleExpr::Check() const {
  if (operands_.size() < 2) return false;
  if (operator_.empty()) return true;
  const CTextArray read = HalfWidthOperands();
  const CTextArray operands = normalisesRates_ ? NormalisedOperands(read) : read;
  const auto fails = [this](TextView a, TextView b) { return !Evaluate(a, b); };
  if (const auto holds = HoldsRateByRate(read)) {
    const auto rest = operands | std::views::drop(1);
    return *holds && std::ranges::adjacent_find(rest, fails) == rest.end();
  }
  return std::ranges::adjacent_find(operands, fails) == operands.end();
}

bool CFeeRuleExpr::OperandsNumeric() const {
  const auto isNumeric = [](TextView text) {
    return text.find_first_not_of(kLiteralCharacters) == TextView::npos;
  };
  if (operands_.size() < 2) return true;
  const CTextArray read = HalfWidthOperands();
  return isNumeric(read[0]) && isNumeric(read[1]);
}

CTextArray CFeeRuleExpr::HalfWidthOperands() const {
  CTextArray read;
  std::ranges::transform(operands_, std::back_inserter(read), HalfWidthNumbers);
  return read;
}

void CFeeRuleExpr::ParseFields(TextView expression) {
  while (Contains(expression, L"[") && Contains(expression, L"]")) {
    fields_.emplace_back(BracketedField(expression));
    expression.remove_prefix(expression.find(L']') + 1);
  }
  operands_ = fields_;
}

void CFeeRuleExpr::AddLiterals(TextView expression) {
  if (Contains(expression, kTaxName)) return;
  if (operator_ == kHas) {
    operands_.emplace_back(expression.substr(expression.find(kHas) + kHas.size()));
    return;
  }
  for (;;) {
    const auto [start, length] = FindRun(expression, kLiteralCharacters);
    if (length == 0) return;
    operands_.emplace_back(expression.substr(start, length));
    expression.remove_prefix(start + length);
  }
}

// A remark holds a rate, unless it is set against a total price.
void CFeeRuleExpr::FindFractions(TextView expression, bool remarksArePercentages) {
  if (operator_.empty()) return;
  const auto at = expression.find(operator_);
  const CString left = ToLower(expression.substr(0, at));
  // After an operator of two characters the right side keeps the second, and so is never a remark
  // or a total price. Configured rules may rely on that.
  const CString right = ToLower(expression.substr(at + 1));
  constexpr TextView kRemark = L"[remark]";
  constexpr TextView kTotalPrice = L"[totalprice]";
  leftIsFraction_ = left == kRemark && right != kTotalPrice && !remarksArePercentages;
  rightIsFraction_ = right == kRemark && left != kTotalPrice && !remarksArePercentages;
}

// The rate within a sentence such as "按2018版，2.93%": the piece that the other side expects,
// else the first that reads as a rate, else the whole text.
CString CFeeRuleExpr::PickRateOf(TextView operand, TextView other) const {
  const CTextArray pieces = SplitNumbers(operand);
  const auto expected = operator_ == L"=" ? MatchExpected(pieces, other) : std::nullopt;
  return expected ? *expected : PickRate(pieces).value_or(CString(operand));
}

// The first two operands are often sentences: the rate is picked out of each alike, unless the
// rule is about their words. A single number stays the number it was.
CTextArray CFeeRuleExpr::NormalisedOperands(const CTextArray& read) const {
  CTextArray operands = read;
  if (operator_ == kHas) return operands;
  operands[0] = PickRateOf(read[0], read[1]);
  operands[1] = PickRateOf(read[1], read[0]);
  return operands;
}

// Two fields that each hold several rates, such as "15%+2.9%" against "15%+3.5%", are equal only
// rate by rate; picking one rate out of each, or reading the first number of each, would call them
// equal. Whether one such list is above another is not for the rates to say, so the order operators
// keep to the single rates.
std::optional<bool> CFeeRuleExpr::HoldsRateByRate(const CTextArray& read) const {
  const bool comparesFields = fields_.size() >= 2;
  if (!comparesFields || !IsOneOf(operator_, {L"=", L"!="})) return std::nullopt;
  const CTextArray left = RatesOf(read[0], leftIsFraction_);
  const CTextArray right = RatesOf(read[1], rightIsFraction_);
  if (left.size() < 2 || right.size() < 2) return std::nullopt;
  const auto equal = [this](TextView a, TextView b) { return AreEqual(a, b); };
  return std::ranges::equal(left, right, equal) == (operator_ == L"=");
}

bool CFeeRuleExpr::AreEqual(TextView a, TextView b) const {
  return DataConvert::FloatEqual(ParseOperand(a, leftIsFraction_),
                                 ParseOperand(b, rightIsFraction_), kComparedPlaces);
}

bool CFeeRuleExpr::Evaluate(TextView a, TextView b) const {
  if (operator_ == kHas) return Contains(a, b);
  const double left = ParseOperand(a, leftIsFraction_);
  const double right = ParseOperand(b, rightIsFraction_);
  const bool equal = DataConvert::FloatEqual(left, right, kComparedPlaces);
  if (operator_ == L">") return IsBelow(right, left);
  if (operator_ == L"<") return IsBelow(left, right);
  if (operator_ == L"=") return equal;
  if (operator_ == L">=") return equal || left > right;
  if (operator_ == L"<=") return equal || left < right;
  return operator_ == L"!=" && !equal;
}

}  // namespace zentrix
