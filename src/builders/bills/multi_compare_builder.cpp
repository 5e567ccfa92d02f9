/*
 * Builds the bill view that sets several bidders beside one reference table. Init must run first:
 * it resolves the reference and collects one table per compared unit. BuildRows then adds the
 * reference rows, matches each bidder's items against them and hands the grid over.
 */
#include "builders/bills/multi_compare_builder.h"

#include "builders/bills/bid_matching.h"
#include "builders/bills/reference_rows.h"
#include "frame/settings.h"

namespace zentrix {

CMultiCompareBillQuanInfoBuilder::CMultiCompareBillQuanInfoBuilder(IProject& project,
                                                                   CCmpResultNode* root,
                                                                   IQuanInfoList& output,
                                                                   const IBillItemCCMgr* itemMgr)
    : CBillQuanInfoBuilder(project, root, output, itemMgr) {
  // Init ignores its own multiBidder argument, so the flag is fixed here.
  multiBidder_ = true;
}

void CMultiCompareBillQuanInfoBuilder::Init(TextView /*unitKey*/, TextView tableName,
                                            BuilderKind /*kind*/, bool /*multiBidder*/) {
  const CString reference = Info(project_, ePrjInfoEnum::CompareReference);
  mainTable_ = reference == baseline::kTenderBill
                   ? project_.GetQuantityMgr(unit_key::kTender, tableName)
                   : FindTableOfUnitNamed(project_, reference, tableName);
  for (const IPrjUnit* unit : project_.GetUnitMgr().GetCompareUnits()) {
    // Keyed by name, so of two units with the same name the later one's table replaces the
    // earlier.
    bidders_[unit->GetName()] = project_.GetCompareQuantityMgr(UnitIdOf(*unit), tableName);
  }
}

void CMultiCompareBillQuanInfoBuilder::BuildRows(TextView /*unitKey*/, TextView /*tableName*/) {
  if (!mainTable_) return;
  BillGrid grid(project_, Columns(), multiBidder_, PriceAnalysis::Reasonableness);
  AddTenderRows(grid, project_, *mainTable_, nullptr, bidders_);
  for (const auto& [bidder, table] : bidders_) MatchBidItems(grid, table, bidder);
  HandOver(grid);
}

}  // namespace zentrix
