#pragma once

#include "checks/bills/checked_report.h"
#include "checks/bills/code_standard.h"
#include "checks/bills/row_kinds.h"
#include "checks/tallies.h"
#include "frame/rows.h"
#include "host/project.h"

namespace zentrix {

// Runs the configured check items over a bill table, marks the rows that fail and counts them. One
// checker may serve several tables in turn.
class CCheckBillRpt {
 public:
  // False once an item that is not tolerated has failed, in this table or an earlier one; failed
  // arithmetic shows in IsLogicOk only. A table without imported data always passes.
  bool CheckReport(IProject& project, IQuantityMgr& table, TextView reportName, ePrjPhaseType phase,
                   tagCHECKTALLY& tally);

  // Whether the numbers of the last table fit together.
  bool IsLogicOk() const { return logicOk_; }
  // False once any table had a duplicate that is not tolerated.
  bool IsCodeUnique() const { return codeUnique_; }

 private:
  // What one check item found, in rows or, for duplicates, in groups of equal rows.
  struct Findings {
    int failures = 0;
    int duplicates = 0;
    int logicErrors = 0;
    bool uncountedFailure = false;  // Fails the table like the others, but is in no tally.
  };

  const SortedRows& RowsFor(const CheckedReport& report, TextView key);
  Findings RunCheckItem(const CheckedReport& report, TextView key, tagCHECKTALLY& tally);
  static Findings CheckFields(const CheckedReport& report, TextView key, const SortedRows& rows);
  Findings CheckTotalPriceLogic(const CheckedReport& report) const;
  void Count(const Findings& findings, bool tolerated, tagCHECKTALLY& tally);

  RowList rows_;       // The rows that are still in the check.
  SortedRows sorted_;  // Those rows, for the current check item.
  CCheckCodeStandard codeStandard_;
  bool result_ = true;
  bool logicOk_ = true;
  bool codeUnique_ = true;
};

}  // namespace zentrix
