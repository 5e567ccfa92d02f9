// Reading the rules of fee items, for checks and comparisons alike.
#pragma once

#include "host/check_records.h"
#include "host/named_value_list.h"
#include "host/quantities.h"
#include "host/text.h"

namespace zentrix {

inline constexpr TextView kTaxName = L"税金";

enum class FeeRuleKind {
  Exist,       // The item must be there.
  Filled,      // The bracketed field must not be empty.
  Expression,  // A CFeeRuleExpr must hold.
};

FeeRuleKind KindOf(const tagLOGICERROR& rule);

// A rule of existence holds for every style.
bool AppliesToStyle(const tagLOGICERROR& rule, Style style);

// A rule's voltage is empty, one voltage, or a bound such as "<=110kV". A bound on alternating
// current does not cover direct current ("±"), nor the reverse.
bool VoltageMatches(TextView ruleVoltage, TextView projectVoltage);

// What stands between the first "[" and the first "]"; empty when they do not enclose anything.
TextView BracketedField(TextView text);

// The rate within a row's name: "税金（税率：9%）" gives "9". Empty without a "%".
CString ExtractRate(TextView name);

// The first parameters of every offer of a fee row to the host's dealer.
CNamedValueList RowParameters(IWorkItem& row, TextView tableName, TextView itemKey);

// A message template with its placeholder "name" filled in.
inline CString WithItemName(TextView message, TextView name) {
  return ReplaceAll(message, L"name", name);
}

}  // namespace zentrix
