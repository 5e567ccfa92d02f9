#include "builders/bills/analysis_builders.h"

#include <utility>

#include "builders/bills/bid_matching.h"
#include "builders/bills/reference_rows.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {

BillAnalysisBuilder::BillAnalysisBuilder(IProject& project, CCmpResultNode* root,
                                         IQuanInfoList& output, const IBillItemCCMgr* itemMgr,
                                         PriceAnalysis analysis)
    : CBillQuanInfoBuilder(project, root, output, itemMgr), analysis_(analysis) {
  multiBidder_ = true;
}

void BillAnalysisBuilder::Init(TextView /*unitKey*/, TextView tableName, BuilderKind /*kind*/,
                               bool /*multiBidder*/) {
  AnalysisTables tables = FindAnalysisTables(project_, analysis_, tableName);
  mainTable_ = tables.baseline;
  bidders_ = std::move(tables.bidders);
  averaged_ = std::move(tables.averaged);
}

void BillAnalysisBuilder::BuildRows(TextView /*unitKey*/, TextView /*tableName*/) {
  if (!mainTable_) return;
  BillGrid grid(project_, Columns(), multiBidder_, analysis_);
  AddReferenceRows(grid, *mainTable_, KeySetsOf(bidders_));
  if (analysis_ != PriceAnalysis::SamePrice && IsAverageBaseline(project_, analysis_))
    ApplyAverageBaseline(grid);
  for (const auto& [bidder, table] : bidders_) MatchBidItems(grid, table, bidder);
  HandOver(grid);
}

void BillAnalysisBuilder::ApplyAverageBaseline(const BillGrid& grid) const {
  const bool unbalanced = analysis_ == PriceAnalysis::Unbalanced;
  const bool provisional = Contains(mainTable_->GetName(), kProvisionalWorks);
  const BidderAverages averages(averaged_, &IQuantityMgr::FindItemByKey);
  const std::vector<CQuanRow*> rows = grid.MappedRows();
  double total = 0;
  for (CQuanRow* row : rows) {
    const IWorkItem& item = *row->GetSourceItem();
    const CString key = item.GetKey(ItemKey::Match);
    const double mean = averages.Show(*row, key, field::kTotalPrice);
    if (!unbalanced) averages.Show(*row, key, field::kComPrice);
    if (provisional && IsOneOf(row_name::kTotal, {key, row->GetText(column_key::kTenderOrder)}))
      total = mean;
    if (!provisional && IsBillItem(item)) total += mean;
  }
  constexpr int kTotalPlaces = 2;
  if (provisional && (unbalanced || DataConvert::FloatEqual(total, 0, kTotalPlaces)))
    total = averages.AverageTotalRow(total);
  RecomputeTenderFeeRatios(rows, total);
}

}  // namespace zentrix
