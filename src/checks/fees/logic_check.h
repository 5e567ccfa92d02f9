#pragma once

#include "checks/fees/findings.h"
#include "checks/tallies.h"
#include "host/project.h"
#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

// Checks and compares the tables that are no bills: summaries, fee tables and the other items.
// An object serves one run. A missing table holds no data: nothing is checked or compared.
class CRptLogicCheck {
 public:
  // Runs the check items configured for `tableName`, writes their failures into the table's result
  // entries and counts them. `unitId` is empty for the project's own tables. False when an item
  // that is not tolerated failed; sums that do not add up show in IsCheckOk only.
  bool CheckTable(IProject& project, IQuantityMgr* table, TextView tableName, ePrjPhaseType phase,
                  tagCHECKTALLY& tally, TextView unitId);

  // Runs the compare items configured for the reference table, and writes the differences into the
  // checked table's result entries.
  void CompareFeeTable(IProject& project, IQuantityMgr* reference, IQuantityMgr* checked,
                       TextView unitKey, tagCMPCOUNTS& counts);

  // Compares the provisional sums and provisional prices row by row, and marks the rows.
  void CompareOtherItems(IQuantityMgr* reference, IQuantityMgr* checked, tagCMPCOUNTS& counts);

  // Marks those rows of the first table that the second lacks; all of them when it is missing.
  static void MarkLackingOtherItems(IQuantityMgr* first, IQuantityMgr* second);

  // Both cover every table that this object has seen.
  bool IsCheckOk() const { return verdict_.checkOk; }
  bool IsCompareOk() const { return verdict_.compareOk; }

 private:
  FeeVerdict verdict_;
};

}  // namespace zentrix
