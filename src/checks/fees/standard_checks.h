#pragma once

#include <optional>

#include "checks/fees/fee_item_maps.h"
#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_table.h"
#include "checks/fees/findings.h"
#include "host/services.h"

namespace zentrix {

// The key of the item that adds up a fee table.
inline constexpr TextView kFeeTotalKey = L"费用汇总与合计";

// Runs the items that have no rules, in checks and in comparisons alike. Such an item holds a fee
// to a standard rate of the host's model, or a summary's row to the table that it sums up.
class FeeStandardChecks {
 public:
  // Other tables are looked up in the unit `unitKey`.
  FeeStandardChecks(const FeeTable& table, const FeeItemMaps& maps, TextView unitKey,
                    FeeVerdict& verdict);

  // Gives the number of mismatches to count. Every failure clears compareOk, even a tolerated one.
  int CheckFeeItem(FeeItemReport& report);

 private:
  using Finding = std::optional<tagLOGICERROR>;

  int CheckTotal(FeeItemReport& report);
  int FailItem(FeeItemReport& report, tagLOGICERROR line);

  Finding CheckReference(const tagLOGICITEMCFG& item, const FeePart& part) const;
  CString LookupReferenceValue(TextView reference) const;

  Finding CheckRate(const tagLOGICITEMCFG& item, const FeePart& part) const;
  bool PrepareRateRule(CFeeRuleExpr& expression, const FeePart& part, tagFEEITEMVAL fee) const;
  CString BuildRateMessage(const tagLOGICITEMCFG& item, const FeePart& part) const;
  CString FillPlaceholders(TextView text, const FeePart& part) const;
  CString StandardValue(TextView key) const;

  const FeeTable& table_;
  const FeeItemMaps& maps_;
  CString unitKey_;
  FeeVerdict& verdict_;
  const IModelData* model_;  // May be null.
};

}  // namespace zentrix
