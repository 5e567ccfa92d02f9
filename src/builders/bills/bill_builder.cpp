/*
 * Turns a bill table into rows for the host and then files the marked rows in the result tree.
 * BuildRows adds the tender's rows to a BillGrid before it matches bid items against them, and
 * HandOver passes the finished rows to output_ while keeping the two lists that the recording of
 * several bidders needs. The recordings read the rows back from output_, so they have to run after
 * the hand-over.
 */
#include "builders/bills/bill_builder.h"

#include "builders/bills/bid_matching.h"
#include "builders/bills/differences.h"
#include "builders/bills/reference_rows.h"
#include "frame/settings.h"

namespace zentrix {

CBillQuanInfoBuilder::CBillQuanInfoBuilder(IProject& project, CCmpResultNode* root,
                                           IQuanInfoList& output, const IBillItemCCMgr* itemMgr)
    : CQuanInfoBuilder(project, root, output), itemMgr_(itemMgr) {}

void CBillQuanInfoBuilder::BuildCheckInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  InitCompareTree();
  CheckRows();
}

void CBillQuanInfoBuilder::BuildCompareInfo(TextView unitKey, TextView tableName) {
  if (!mainTable_) return;
  BuildRows(unitKey, tableName);
  output_.EndUpdate();
  Record();
}

void CBillQuanInfoBuilder::BuildInfo(TextView unitKey, TextView tableName) {
  // The owner's material list passes without a main table, which is of use only to an overriding
  // BuildRows, as the one here returns at once. Record runs either way.
  if (!mainTable_ && unitKey != kOwnerMaterialList) return;
  BuildRows(unitKey, tableName);
  Record();
}

void CBillQuanInfoBuilder::BuildRows(TextView /*unitKey*/, TextView /*tableName*/) {
  if (!mainTable_) return;
  BillGrid grid(project_, Columns(), multiBidder_, PriceAnalysis::Reasonableness);
  AddTenderRows(grid, project_, *mainTable_, compareTable_, {{{}, compareTable_}});
  MatchBidItems(grid, compareTable_, {});
  HandOver(grid);
}

void CBillQuanInfoBuilder::HandOver(BillGrid& grid) {
  grid.HandOver(output_);
  // Both lists name rows by address, and the recording looks them up with the rows that output_
  // returns, so output_ has to keep the very objects it was given.
  filledItems_ = grid.TakeFilledItems();
  lackedRepeats_ = grid.TakeLackedRepeats();
}

void CBillQuanInfoBuilder::Record() {
  multiBidder_ ? RecordMultiDifferences() : RecordDifferences();
}

void CBillQuanInfoBuilder::InitCompareTree() {
  tree_.InitCompareTree(itemMgr_ ? itemMgr_->GetItemConfigs() : std::span<const tagCMPITEMCFG>());
}

// Runs without a tree too, which files nothing but clears the marks that carried a rate's key.
void CBillQuanInfoBuilder::RecordDifferences() {
  InitCompareTree();
  for (int i = 0; i < output_.GetCount(); ++i) RecordRowDifferences(tree_, *output_.GetAt(i), i);
}

void CBillQuanInfoBuilder::RecordMultiDifferences() {
  InitCompareTree();
  BidderDifferences differences(tree_, Columns(), mainTable_, bidders_, filledItems_,
                                lackedRepeats_, ViewRules(project_, Columns().gridName).limitMode);
  for (int i = 0; i < output_.GetCount(); ++i) differences.Record(*output_.GetAt(i), i);
  // Written whatever the result, so that a run without differences replaces the status of an
  // earlier one.
  SetInfo(project_, ePrjInfoEnum::BidderCompareStatus,
          eZbFileStatusToText(differences.FoundAny() ? eZbFileStatus::Differences
                                                     : eZbFileStatus::NoDifferences));
}

}  // namespace zentrix
