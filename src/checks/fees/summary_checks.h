// Whether the rows of a summary add up to its total.
#pragma once

#include <vector>

#include "checks/fees/fee_table.h"
#include "checks/fees/findings.h"

namespace zentrix {

// A failure of one of these is a logic error, tolerated or not. It clears checkOk, leaves tableOk,
// and is recorded on the current unit.
class FeeSummaryChecks {
 public:
  FeeSummaryChecks(const FeeTable& table, FeeVerdict& verdict, tagCHECKTALLY& tally)
      : table_(table), verdict_(verdict), tally_(tally) {}

  // The first two or three numbered rows against the row that is named as the total. For the price
  // limit, also records the verdict of the run so far in the tally and in the project.
  void CheckTotalAgainstItems(FeeItemReport& report);
  // The fees against the bid price.
  void CheckFeeSummaryAgainstBid(FeeItemReport& report);
  // The rows without sub-items against the last row.
  void CheckSubItemSummary(FeeItemReport& report);

 private:
  bool IsPriceLimitSummary() const;
  void WriteConfiguredLines(const std::vector<int>& rows, FeeItemReport& report) const;
  void RecordLimitVerdict();
  void CheckPackageFeeSummary(FeeItemReport& report);
  void Fail(FeeItemReport& report, TextView message, int row);
  void CountFailure();

  const FeeTable& table_;
  FeeVerdict& verdict_;
  tagCHECKTALLY& tally_;
};

// The top-level rows against the row numbered 合计. On a failure, writes its line and gives false.
bool CheckFeeSummaryTotal(const RowList& rows, FeeItemReport& report);

}  // namespace zentrix
