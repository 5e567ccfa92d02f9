#pragma once

#include "host/check_records.h"
#include "host/project.h"

namespace zentrix {

// Holds the rates in a fee table against the rules of a compare item. A rule is chosen by the
// project's style and voltage and by the part of the works that the row belongs to.
class CFeeRateRules {
 public:
  explicit CFeeRateRules(IProject& project);

  // Marks each rate row of the item's fee that breaks its rule, notes the expected and the actual
  // rate on it, and gives the number of such rows.
  int CheckFeeRates(const IQuantityMgr& table, const tagLOGICITEMCFG& item) const;

 private:
  // Null when none applies.
  const tagRATERULE* ChooseRule(const tagLOGICITEMCFG& item, eProjectItemType section) const;

  Style style_;
  CString voltage_;  // Without its unit.
};

}  // namespace zentrix
