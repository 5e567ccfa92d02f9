#include "builders/bills/analysis_builders.h"

#include <utility>
#include <vector>

#include "builders/bills/bid_matching.h"
#include "builders/bills/reference_rows.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {
namespace {

// The averaged bidders' items, each table's by their key in table order, so that each repeat of a
// key in the reference is averaged over the bidders' items of the same place among that key's.
class RepeatAverages {
 public:
  explicit RepeatAverages(const BidderTables& bidders) {
    for (const auto& [bidder, table] : bidders) {
      ItemsByKey& items = bidders_.emplace_back();
      for (const IWorkItem* item : RowsOf(table))
        items[item->GetKey(ItemKey::Match)].push_back(item);
    }
  }

  // Writes the mean into the row, as ShowMean does, and gives it.
  double Show(CQuanRow& row, TextView key, std::size_t place, TextView fieldName) const {
    PositiveMean mean;
    for (const ItemsByKey& items : bidders_) {
      const auto found = items.find(key);
      if (found != items.end() && place < found->second.size())
        mean.Add(ToNumber(found->second[place]->GetField(fieldName)));
    }
    return ShowMean(row, fieldName, mean.Value());
  }

 private:
  using ItemsByKey = TextMap<std::vector<const IWorkItem*>>;
  std::vector<ItemsByKey> bidders_;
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
  const RepeatAverages repeats(averaged_);
  const std::vector<CQuanRow*> rows = grid.MappedRows();
  TextMap<std::size_t> placesTaken;
  double total = 0;
  for (CQuanRow* row : rows) {
    const IWorkItem& item = *row->GetSourceItem();
    const CString key = item.GetKey(ItemKey::Match);
    const std::size_t place = placesTaken[key]++;
    const double mean = repeats.Show(*row, key, place, field::kTotalPrice);
    if (!unbalanced) repeats.Show(*row, key, place, field::kComPrice);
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
