#pragma once

#include <memory>

#include "checks/fees/fee_item_maps.h"
#include "checks/fees/fee_table.h"
#include "checks/fees/findings.h"
#include "host/services.h"

namespace zentrix {

// Checks one table by the rules of its configured items.
class FeeRuleChecks {
 public:
  FeeRuleChecks(const FeeTable& table, const FeeItemMaps& maps, FeeFailureCounter counter);

  // Runs the rule on the fee item that the report's key names, in each part of the works.
  void CheckFeeItemRule(const tagLOGICERROR& rule, FeeItemReport& report);
  // Runs the rule on every row that has the key as its name, or that holds the tax.
  void CheckTaxRule(const tagLOGICERROR& rule, FeeItemReport& report);

 private:
  bool Applies(const tagLOGICERROR& rule, const FeePart& part) const;
  void CheckInPart(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);
  bool IsTakenOver(IWorkItem& row, TextView itemKey) const;
  CString NameInMessages(const FeePart& part, TextView itemKey) const;
  void CheckFilled(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);
  void CheckExpression(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);
  void ReportMissing(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);

  void CheckFeeItemsPresent(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);
  void ReportAllFeeItemsMissing(const tagLOGICERROR& rule, FeeItemReport& report);
  void AdviseOfMissing(const tagLOGICERROR& rule, TextView name, FeeItemReport& report);
  void CheckEmptyField(const tagLOGICERROR& rule, const FeePart& part, FeeItemReport& report);

  void CheckTaxRow(const tagLOGICERROR& rule, int index, FeeItemReport& report);

  const FeeTable& table_;
  const FeeItemMaps& maps_;
  FeeFailureCounter counter_;
  std::unique_ptr<ISpeDeal> dealer_;  // May be null.
};

}  // namespace zentrix
