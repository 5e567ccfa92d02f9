#pragma once

#include <vector>

#include "checks/fees/fee_table_pair.h"
#include "checks/fees/findings.h"

namespace zentrix {

// In some editions, the items 增, 缺 and 项目费用项金额不一致项 compare all rows of the other items
// by name. What they find is counted whether it is tolerated or not.
class OtherFeeItemComparison {
 public:
  OtherFeeItemComparison(const FeeTablePair& tables, tagCMPCOUNTS& counts);

  // Whether the item with this key is compared here.
  bool Handles(TextView itemKey) const;
  void CompareOtherFeeItems(const tagLOGICERROR& rule, FeeItemReport& report);

 private:
  struct NamedRow {
    CString name;  // Without white space.
    const IWorkItem* row;
    int index;  // In its table.
    bool addedByBidder;
  };

  bool IsCompared(const NamedRow& row) const;
  std::vector<NamedRow> RowsToCompare(const FeeTable& table, bool mayAddRows) const;
  void IndexRows();
  tagLOGICERROR LineFor(const tagLOGICERROR& rule, TextView name, TextView shownName) const;
  void ReportAdded(const tagLOGICERROR& rule, FeeItemReport& report);
  void ReportLacking(const tagLOGICERROR& rule, FeeItemReport& report);
  bool LeavesRowsOpen(TextView amountField) const;
  void ReportDifferingAmounts(const tagLOGICERROR& rule, FeeItemReport& report);

  const FeeTablePair& tables_;
  tagCMPCOUNTS& counts_;
  bool inBids_;        // The host is in the bid or the evaluation phase.
  bool bidderMayAdd_;  // The checked table has a section for the bidder's own items.
  std::vector<NamedRow> referenceRows_;
  std::vector<NamedRow> checkedRows_;
  TextMap<std::vector<int>> referenceByName_;  // The indexes of each name's rows, in order.
  TextSet listedByReference_;                  // The names of all its items, compared or not.
};

}  // namespace zentrix
