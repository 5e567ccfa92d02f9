#pragma once

#include "checks/fees/fee_table.h"
#include "checks/fees/findings.h"
#include "checks/fees/rule_checks.h"
#include "checks/fees/summary_checks.h"
#include "host/configuration.h"

namespace zentrix {

// The check of one table: hands each configured item to the check that its key or its rules name.
class FeeTableCheck {
 public:
  FeeTableCheck(const FeeTable& table, FeeVerdict& verdict, tagCHECKTALLY& tally);

  void Run(ePrjPhaseType phase);

 private:
  const IItemCCMgr* FindItems(bool priceLogic, ePrjPhaseType phase) const;
  FeeItemReport ReportFor(const tagLOGICITEMCFG& item) const;
  void RunFeeItems(const IItemCCMgr& items);
  void RunRule(const tagLOGICERROR& rule, FeeRuleChecks& ruleChecks, FeeItemReport& report);
  bool IsCheckedByRow(TextView itemKey) const;
  void RunSums(const IItemCCMgr& items);

  const FeeTable& table_;
  FeeVerdict& verdict_;
  tagCHECKTALLY& tally_;
  FeeSummaryChecks summaryChecks_;
  // The table's items all come from its list of arithmetic checks, and count as logic errors.
  bool summaryMode_;
};

}  // namespace zentrix
