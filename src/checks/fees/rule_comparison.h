#pragma once

#include <memory>
#include <set>
#include <utility>

#include "checks/fees/fee_rule_expr.h"
#include "checks/fees/fee_table_pair.h"
#include "checks/fees/findings.h"
#include "host/services.h"

namespace zentrix {

// Compares the two rows of a fee item by a rule, in each part of the works where either side has
// it.
//
// An ordinary rule sets a field of the reference row against one of the checked row. It always
// writes a line, which only links the rows when they agree. A rule with the side flag looks at the
// checked row alone, and tells which of the two files is at fault.
class FeeRuleComparison {
 public:
  FeeRuleComparison(const FeeTablePair& tables, FeeVerdict& verdict, tagCMPCOUNTS& counts);

  void CompareFeeItemRule(const tagLOGICERROR& rule, FeeItemReport& report);

 private:
  // An item's key and a part of the works.
  using ItemInPart = std::pair<CString, eProjectItemType>;

  // One rule on the rows of one part.
  struct Match {
    tagLOGICERROR Line(CString message = {}) const;
    bool IsRecordedBy(const tagLOGICERROR& line) const;
    ItemInPart Subject() const { return {report.Key(), part.type}; }

    const tagLOGICERROR& rule;
    FeeItemReport& report;
    const FeePart& part;  // Of the checked table.
    tagFEEITEMVAL reference;
    tagFEEITEMVAL checked;
  };

  void CompareSides(const Match& match);
  void CheckSideExpression(const Match& match);
  tagCHECKITEMRESULT* FindRecordedDifference(const Match& match) const;
  void WithdrawDifference(const Match& match, tagCHECKITEMRESULT& entry);
  void AddSideLine(const Match& match, tagLOGICERROR line);

  void CompareRows(const Match& match);
  bool IsTakenOver(const Match& match, TextView checkedField) const;
  bool ReportLackOrNew(const Match& match);
  void AddLackOrNewLine(const Match& match, TextView word, TextView mark, int& counter);
  void CompareValues(const Match& match, CFeeRuleExpr& expression);
  static void AddDifference(const Match& match, tagLOGICERROR line, int& counter);

  const FeeTablePair& tables_;
  const FeeTable& checked_;
  FeeVerdict& verdict_;
  tagCMPCOUNTS& counts_;
  std::multiset<ItemInPart> countedMismatches_;
  std::unique_ptr<ISpeDeal> dealer_;  // May be null.
};

}  // namespace zentrix
