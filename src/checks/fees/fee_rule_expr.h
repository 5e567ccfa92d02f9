#pragma once

#include <cstddef>
#include <optional>

#include "host/project.h"
#include "host/text.h"

namespace zentrix {

// A fee rule such as "[remark]>=2%", "[totalprice]=[totalprice]" or "[name]has税率".
//
// Its operands are its bracketed fields, for which the caller puts in values, followed by its
// literals: the text after "has", or else every run of digits, "." and "%", even within brackets.
// A rule that mentions 税金 has no literals. The one operator (>, <, =, >=, <=, != or has) must
// hold between each operand and the next. Two fields that each hold several rates are equal, for
// = and !=, only when they hold the same rates in the same order. Digits and the signs "％", "．",
// "＋", "－" and "／" read as their half-width forms.
class CFeeRuleExpr {
 public:
  // Only the name of `table` matters, and it may be null.
  CFeeRuleExpr(IProject& project, TextView expression, const IQuantityMgr* table = nullptr);

  // The bracketed names, in order.
  const CTextArray& Fields() const { return fields_; }
  // Empty where the rule has no such field.
  CString FieldAt(std::size_t index) const;
  CString FirstField() const { return FieldAt(0); }

  // Puts in the value of one field; does nothing where the rule has no such field.
  void SetValue(std::size_t index, TextView value);
  // Takes every field's value from the row, and gives the name of the last.
  CString ResolveRuleFields(const IWorkItem& row);

  // False with fewer than two operands; true without an operator.
  bool Check() const;
  // Whether the first two operands hold nothing but digits, "." and "%".
  bool OperandsNumeric() const;

 private:
  void ParseFields(TextView expression);
  void AddLiterals(TextView expression);
  void FindFractions(TextView expression, bool remarksArePercentages);
  // The operands with their digits and signs at half width, as they are read.
  CTextArray HalfWidthOperands() const;
  CString PickRateOf(TextView operand, TextView other) const;
  CTextArray NormalisedOperands(const CTextArray& read) const;
  // Whether the first two operands keep the rule rate by rate; none where they are not compared so.
  std::optional<bool> HoldsRateByRate(const CTextArray& read) const;
  bool AreEqual(TextView a, TextView b) const;
  bool Evaluate(TextView a, TextView b) const;

  CTextArray fields_;
  CTextArray operands_;
  CString operator_;
  bool normalisesRates_;
  // Whether a number without "%" on that side is a fraction of one.
  bool leftIsFraction_ = false;
  bool rightIsFraction_ = false;
};

}  // namespace zentrix
