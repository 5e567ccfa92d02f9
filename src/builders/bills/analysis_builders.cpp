#include "builders/bills/analysis_builders.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "builders/bills/bid_matching.h"
#include "builders/bills/bid_placement.h"
#include "builders/bills/bill_table.h"
#include "builders/bills/reference_rows.h"
#include "builders/core/columns.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {
namespace {

// The prices of the reference that a column may divide a bidder's by or set it against.
constexpr TextView kPriceFields[] = {field::kTotalPrice, field::kComPrice, field::kAvePrice};

// The reference's fields that the bidders' means replace, the total first: the total and, where
// the analysis weighs unit prices, the unit price; and every price that a column divides a
// bidder's by or sets it against, since a tender need not give it.
std::vector<CString> AveragedFields(const CGridColumnSet& columns, PriceAnalysis analysis) {
  std::vector<CString> fields = {field::kTotalPrice};
  if (analysis != PriceAnalysis::Unbalanced) fields.emplace_back(field::kComPrice);
  for (const BidColumn& column : ParseBidColumns(columns, L"")) {
    if (column.kind != BidColumn::Kind::Difference && column.kind != BidColumn::Kind::Percentage)
      continue;
    if (!column.referenceKey.starts_with(side::kTenderPrefix)) continue;
    CString fieldName = column.referenceKey.substr(std::size(side::kTenderPrefix) - 1);
    if (IsOneOf(fieldName, kPriceFields) && std::ranges::find(fields, fieldName) == fields.end())
      fields.push_back(std::move(fieldName));
  }
  return fields;
}

// The averaged bidders' means of each reference row. A bidder's values of a row are those of the
// item that its bid places there, placed as the matcher places it, so that the mean is taken over
// the items that the row shows and that its percentages read.
class PlacedAverages {
 public:
  // `fields` begins with the total.
  PlacedAverages(const BillGrid& grid, const BidderTables& bidders, std::vector<CString> fields)
      : fields_(std::move(fields)),
        means_(fields_.size(), std::vector<PositiveMean>(grid.RankCount())) {
    for (const auto& [bidder, table] : bidders) {
      if (table) Add(grid, *table);
    }
  }

  // Writes the means into the row, as ShowMean does, and gives that of the total.
  double Show(const BillGrid::ReferenceRow& reference) const {
    for (std::size_t i = 1; i < fields_.size(); ++i)
      ShowMean(*reference.row, fields_[i], means_[i][reference.rank].Value());
    return ShowMean(*reference.row, fields_.front(), means_.front()[reference.rank].Value());
  }

 private:
  void Add(const BillGrid& grid, const IQuantityMgr& table) {
    BidPlacement placement(grid, table);
    std::vector<bool> added(grid.RankCount());
    for (const IWorkItem* item : placement.Items()) {
      const BidPlacement::Place place = placement.PlaceNext(*item);
      using enum BidPlacement::Outcome;
      const BillGrid::ReferenceRow* reference = place.outcome == Fills ? place.reference : nullptr;
      if (place.outcome == Skipped) reference = UnmatchedTotalRow(grid, placement.Rules(), *item);
      if (!reference || added[reference->rank]) continue;
      added[reference->rank] = true;
      for (std::size_t i = 0; i < fields_.size(); ++i)
        means_[i][reference->rank].Add(ToNumber(item->GetField(fields_[i])));
    }
  }

  // Outside the analyses a bid's total row is matched with no row, yet the reference's total is
  // the mean of the bidders' all the same.
  static const BillGrid::ReferenceRow* UnmatchedTotalRow(const BillGrid& grid,
                                                         const BillTableRules& rules,
                                                         const IWorkItem& item) {
    if (!item.GetOrder().starts_with(row_name::kTotal)) return nullptr;
    return grid.Find(rules.MatchKeyOf(item));
  }

  std::vector<CString> fields_;
  std::vector<std::vector<PositiveMean>> means_;  // By field, then by rank.
};

}  // namespace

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
  AddReferenceRows(grid, *mainTable_, bidders_);
  if (analysis_ != PriceAnalysis::SamePrice && IsAverageBaseline(project_, analysis_))
    ApplyAverageBaseline(grid);
  for (const auto& [bidder, table] : bidders_) MatchBidItems(grid, table, bidder);
  HandOver(grid);
}

void BillAnalysisBuilder::ApplyAverageBaseline(const BillGrid& grid) const {
  const bool unbalanced = analysis_ == PriceAnalysis::Unbalanced;
  const bool provisional = Contains(mainTable_->GetName(), kProvisionalWorks);
  const PlacedAverages averages(grid, averaged_, AveragedFields(grid.columns, analysis_));
  std::vector<CQuanRow*> rows;
  double total = 0;
  for (const BillGrid::ReferenceRow& reference : grid.MappedReferences()) {
    const CQuanRow& row = *rows.emplace_back(reference.row);
    const IWorkItem& item = *row.GetSourceItem();
    const double mean = averages.Show(reference);
    const CString key = item.GetKey(ItemKey::Match);
    if (provisional && IsOneOf(row_name::kTotal, {key, row.GetText(column_key::kTenderOrder)}))
      total = mean;
    if (!provisional && IsBillItem(item)) total += mean;
  }
  constexpr int kTotalPlaces = 2;
  if (provisional && (unbalanced || DataConvert::FloatEqual(total, 0, kTotalPlaces))) {
    total = BidderAverages(averaged_, &IQuantityMgr::FindItemByKey).AverageTotalRow(total);
  }
  RecomputeTenderFeeRatios(rows, total);
}

}  // namespace zentrix
