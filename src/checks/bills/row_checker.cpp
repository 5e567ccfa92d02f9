/*
 * Applies a table of rules to rows, for one check item at a time. The constructor picks the rules
 * whose key and use fit the item, and CheckField puts each row to each of them through Breaks.
 * There the type held in the variant selects the Fails overload, and a failed test counts unless
 * the row is excluded or exempt. Failed products are counted as logic, all other failures as
 * fields.
 */
#include "checks/bills/row_checker.h"

#include <algorithm>
#include <variant>

#include "checks/bills/bill_codes.h"
#include "checks/bills/price_logic.h"
#include "frame/numbers.h"
#include "host/names.h"

namespace zentrix {
namespace {

// Whether a key works as the whole key of a check item, as a word of a list, or either way.
enum KeyUse { kAlone, kListed, kEither };

// The rows that a rule lets pass whatever they hold. A deleted item stays in a bill only to show
// that it was struck out.
enum Exemption { kNone, kDeletedInBid, kTenderOrDeleted };

struct FieldTest {
  TextView field;
  bool (*fails)(TextView text);
};

using RowTest = bool (*)(const IWorkItem& row, const CheckedReport& report);

}  // namespace

// Stands outside the unnamed namespace because the header declares it in zentrix, where
// CCheckBillRow keeps pointers to it.
struct RowRule {
  TextView key;
  KeyUse use;
  Exemption exemption;
  std::variant<FieldTest, RowTest, Product> test;
};

namespace {

bool IsEmpty(TextView text) { return text.empty(); }
// Compares the text and not the number: "0.00" passes here, though IsNoQuantity takes it for zero.
bool IsEmptyOrPlainZero(TextView text) { return text.empty() || text == L"0"; }
bool IsNoQuantity(TextView text) { return ToNumber(text) == 0; }
bool IsQuantity(TextView text) { return !IsNoQuantity(text); }
bool IsZeroValue(TextView text) { return IsZero(ToNumber(text)); }

bool IsNoPrice(TextView text) {
  constexpr int kPricePlaces = 3;
  return DataConvert::FloatEqual(ToNumber(text), 0, kPricePlaces);
}

bool HasMalformedCode(const IWorkItem& row, const CheckedReport& report) {
  return !HasBillCode(row, report);
}

// There is nothing further to test: to be of this kind is the failure.
bool IsDetail(const IWorkItem& row, const CheckedReport& /*report*/) {
  return row.GetItemType() == ItemType::Detail;
}

constexpr TextView kCodeBill = L"code-bill";

// The constructor finds the first entry with a key and then looks at its use, so a key must not
// appear twice. From "comprice,totalprice" only the total is checked, as "comprice" works alone,
// and "HStotalprice" by itself checks nothing.
constexpr RowRule kRules[] = {
    {kCodeBill, kAlone, kNone, HasMalformedCode},
    {L"matname", kAlone, kNone, IsDetail},

    {L"amount", kAlone, kDeletedInBid, FieldTest{field::kAmount, IsNoQuantity}},
    {check_key::kAmountOpposed, kAlone, kDeletedInBid, FieldTest{field::kAmount, IsQuantity}},
    {L"jg_amount", kAlone, kDeletedInBid, FieldTest{field::kAmount, IsEmptyOrPlainZero}},
    {L"character", kAlone, kNone, FieldTest{field::kCharacter, IsEmpty}},
    {L"unit", kAlone, kNone, FieldTest{field::kUnit, IsEmpty}},
    {L"jg_unit", kAlone, kNone, FieldTest{field::kUnit, IsEmpty}},
    {L"comprice", kAlone, kTenderOrDeleted, FieldTest{field::kComPrice, IsNoPrice}},
    {L"totalprice", kEither, kTenderOrDeleted, FieldTest{field::kTotalPrice, IsNoPrice}},
    {L"HStotalprice", kListed, kTenderOrDeleted, FieldTest{L"HStotalprice", IsNoPrice}},
    {L"aveprice", kEither, kNone, FieldTest{field::kAvePrice, IsZeroValue}},
    {L"HSaveprice", kListed, kNone, FieldTest{field::kHSAvePrice, IsZeroValue}},
    {L"singlepeople", kListed, kNone, FieldTest{L"singlepeople", IsZeroValue}},
    {L"singlede", kListed, kNone, FieldTest{L"singlede", IsZeroValue}},
    {L"totalpeople", kListed, kNone, FieldTest{L"totalpeople", IsZeroValue}},
    {L"totalde", kListed, kNone, FieldTest{L"totalde", IsZeroValue}},

    {check_key::kRowLogic, kEither, kTenderOrDeleted,
     Product{field::kComPrice, field::kTotalPrice, Quantity::Scaled}},
    {L"singlesb-logic", kAlone, kTenderOrDeleted,
     Product{L"singlesb", L"totalsb", Quantity::Scaled}},
    {L"singlezc-logic", kAlone, kTenderOrDeleted,
     Product{L"singlezc", L"totalzc", Quantity::Scaled}},
    {L"singlepeople-logic", kListed, kTenderOrDeleted,
     Product{L"singlepeople", L"totalpeople", Quantity::Scaled}},
    {L"singlede-logic", kListed, kTenderOrDeleted,
     Product{L"singlede", L"totalde", Quantity::Scaled}},
    {L"ratesh-logic", kAlone, kTenderOrDeleted,
     Product{field::kAvePrice, field::kTotalPrice, Quantity::ScaledWithWastage}},
    {L"singleweight-logic", kAlone, kTenderOrDeleted,
     Product{L"singleweight", L"totalweight", Quantity::ScaledWithWastage}},
    {L"HStotalprice-logic", kListed, kTenderOrDeleted,
     Product{field::kHSAvePrice, L"HStotalprice"}},
    {L"labour-logic", kListed, kNone, Product{L"unit_labour", L"com_labour"}},
    {L"material_tb_logic", kListed, kNone, Product{L"unit_material_tb", L"com_material_tb"}},
    {L"material_zb_logic", kListed, kNone, Product{L"unit_material_zb", L"com_material_zb"}},
    {L"material_temp_logic", kListed, kNone, Product{L"unit_temporary", L"com_temporary"}},
    {L"machine_logic", kListed, kNone, Product{L"unit_machine", L"com_machine"}},
};

bool Fails(const FieldTest& test, const IWorkItem& row, const CheckedReport& /*report*/) {
  return test.fails(row.GetField(test.field));
}

bool Fails(RowTest test, const IWorkItem& row, const CheckedReport& report) {
  return test(row, report);
}

bool Fails(const Product& product, const IWorkItem& row, const CheckedReport& report) {
  return !MultipliesOut(product, row, report.style);
}

// In a tender the row's text does not count: every row is exempt from a kTenderOrDeleted rule and
// none from a kDeletedInBid rule, struck out or not. Otherwise both exempt just the rows whose
// character has the deletion mark.
bool IsExempt(Exemption exemption, const IWorkItem& row, bool tender) {
  if (exemption == kNone) return false;
  return tender ? exemption == kTenderOrDeleted : Contains(row.GetCharacter(), L"删减项");
}

bool IsPriceLogic(const RowRule& rule) { return std::holds_alternative<Product>(rule.test); }

void TrimCodes(const RowList& rows) {
  for (IWorkItem* row : rows) {
    if (!row->IsExcluded()) TrimField(*row, field::kCode);
  }
}

}  // namespace

// The report is kept by reference and has to outlive the checker. The chosen rules are pointers
// into the constant table and stay valid.
CCheckBillRow::CCheckBillRow(const CheckedReport& report, TextView key) : report_(report) {
  const CTextArray words = SplitWords(key, L',');
  const KeyUse use = words.size() > 1 ? kListed : kAlone;
  for (const CString& word : words) {
    const auto rule = std::ranges::find(kRules, word, &RowRule::key);
    if (rule != std::end(kRules) && (rule->use == use || rule->use == kEither))
      rules_.push_back(rule);
  }
}

CCheckBillRow::Failures CCheckBillRow::CheckField(const RowList& rows) const {
  Failures failures;
  // Below this line rules_ has a front. The code rule is kAlone, so when it was chosen it is the
  // only one, and looking at the front is enough to find it.
  if (rules_.empty()) return failures;
  // In a pass of its own, because the code rule looks up headings and a changed code costs the
  // table its index.
  if (rules_.front()->key == kCodeBill) TrimCodes(rows);

  for (IWorkItem* row : rows) {
    // The loop goes on after a failure, so that the row is marked with each key it breaks, while
    // the flags hold it to one count of each sort. Breaking "totalprice", "aveprice" and
    // "labour-logic" adds 1 to fields and 1 to logic.
    bool ok = true;
    bool logicOk = true;
    for (const RowRule* rule : rules_) {
      if (!Breaks(*rule, *row)) continue;
      const bool logic = IsPriceLogic(*rule);
      Mark(*row, logic ? eQuanCheckType::PriceLogic : eQuanCheckType::Field, rule->key);
      (logic ? logicOk : ok) = false;
    }
    if (!ok) ++failures.fields;
    if (!logicOk) ++failures.logic;
  }
  return failures;
}

bool CCheckBillRow::Breaks(const RowRule& rule, const IWorkItem& row) const {
  const auto fails = [&](const auto& test) { return Fails(test, row, report_); };
  // The test runs before the exclusion is looked at, so it must cope with excluded rows too. Only
  // its result is dropped for them.
  return std::visit(fails, rule.test) && !row.IsExcluded() &&
         !IsExempt(rule.exemption, row, report_.tender);
}

}  // namespace zentrix
