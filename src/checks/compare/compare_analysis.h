#pragma once

#include <span>

#include "frame/components.h"

namespace zentrix {

// Decides which tables of a bid or of the price limit are compared with which reference, and
// records the outcome. A missing table fails no comparison. No project or relation list is null.
class CCompaertAnalysis final : public ICompaertAnalysis {
 public:
  void CompareCurrentUnit(IProject* project) override;
  void CompareUnits(IProject* project, const CString& unitFilter) override;
  void CompareUnitsByRelations(IProject* project, const CString& unitFilter,
                               const RelationList* relations) override;
  void CompareWithTenderBill(IProject* project) override;
  void CheckPriceLimitFile(IProject* project) override;
  void CompareWithPriceLimit(IProject* project) override;
  // Compares the fields of bill items with equal keys, the n-th checked item of a key with the n-th
  // reference item of it; either table may be null. A same-price item takes its threshold from the
  // project of the last operation, which must then still exist.
  void CompareBillRows(IQuantityMgr* reference, IQuantityMgr* checked,
                       std::span<const tagLOGICITEMCFG> items) override;

 private:
  IProject* project_ = nullptr;  // Of the last operation that was given one.
};

}  // namespace zentrix
