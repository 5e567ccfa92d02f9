#include "builders/bills/analysis_builders.h"

#include <optional>
#include <utility>
#include <vector>

#include "builders/bills/bid_matching.h"
#include "builders/bills/bill_table.h"
#include "builders/bills/reference_rows.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {
namespace {

// The averaged bidders' items of the keys that the reference repeats, each table's by their key in
// table order, so that each repeat is averaged over the bidders' items of the same place among that
// key's, within the same group where materials are matched by group. Other keys are looked up as
// usual.
class RepeatAverages {
 public:
  struct Place {
    CString key;  // With the group, where there are groups.
    std::size_t index;
  };

  RepeatAverages(const BidderTables& bidders, const std::vector<CQuanRow*>& rows,
                 const IQuantityMgr& reference)
      : rules_(reference) {
    for (const CQuanRow* row : rows) ++repeated_[row->GetSourceItem()->GetKey(ItemKey::Match)];
    std::erase_if(repeated_, [](const auto& count) { return count.second < 2; });
    if (repeated_.empty()) return;
    for (const auto& [bidder, table] : bidders) {
      ItemsByKey& items = bidders_.emplace_back();
      for (const IWorkItem* item : RowsOf(table)) {
        const CString key = item->GetKey(ItemKey::Match);
        if (repeated_.contains(key)) items[PlaceKeyOf(*item, key)].push_back(item);
      }
    }
  }

  // The place of the row's item among its key's, when the reference repeats the key.
  std::optional<Place> TakePlace(const IWorkItem& item, const CString& key) {
    if (!repeated_.contains(key)) return std::nullopt;
    CString placeKey = PlaceKeyOf(item, key);
    const std::size_t index = places_[placeKey]++;
    return Place{.key = std::move(placeKey), .index = index};
  }

  // Writes the mean into the row, as ShowMean does, and gives it.
  double Show(CQuanRow& row, const Place& place, TextView fieldName) const {
    PositiveMean mean;
    for (const ItemsByKey& items : bidders_) {
      const auto found = items.find(place.key);
      if (found != items.end() && place.index < found->second.size())
        mean.Add(ToNumber(found->second[place.index]->GetField(fieldName)));
    }
    return ShowMean(row, fieldName, mean.Value());
  }

 private:
  using ItemsByKey = TextMap<std::vector<const IWorkItem*>>;

  CString PlaceKeyOf(const IWorkItem& item, const CString& key) const {
    return rules_.HasGroups() ? Concat(key, kKeySeparator, rules_.GroupOf(item)) : key;
  }

  BillTableRules rules_;
  TextMap<std::size_t> repeated_;  // By key.
  std::vector<ItemsByKey> bidders_;
  TextMap<std::size_t> places_;  // Taken, by place key.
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
  const std::vector<CQuanRow*> rows = grid.MappedRows();
  RepeatAverages repeats(averaged_, rows, *mainTable_);
  double total = 0;
  for (CQuanRow* row : rows) {
    const IWorkItem& item = *row->GetSourceItem();
    const CString key = item.GetKey(ItemKey::Match);
    const auto showMean = [&, place = repeats.TakePlace(item, key)](TextView fieldName) {
      return place ? repeats.Show(*row, *place, fieldName) : averages.Show(*row, key, fieldName);
    };
    const double mean = showMean(field::kTotalPrice);
    if (!unbalanced) showMean(field::kComPrice);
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
