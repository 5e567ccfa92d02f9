/*
 * Builds a grid of baseline rows and sets each bidder's table against it. Init chooses the tables
 * and has to run before BuildInfo, which does nothing without a baseline. The baseline rows are
 * indexed in `counterparts_` first, because the averages and the bidders both find their rows
 * through it. A bidder's bill lines without a row go to the end of the grid, and `leafOrders_` is
 * told of each row as it is added and again once it is filled.
 */
#include "builders/norms/norm_analysis_builders.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "builders/core/title_row.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/names.h"

namespace zentrix {

void CBjNormQuanInfoBuilder::Init(TextView /*unitKey*/, TextView tableName, BuilderKind /*kind*/,
                                  bool /*multiBidder*/) {
  tables_ = FindAnalysisTables(project_, analysis_, tableName);
  mainTable_ = tables_.baseline;
}

void CBjNormQuanInfoBuilder::BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {
  if (!mainTable_) return;
  AddTenderRows();
  if (IsAverageBaseline(project_, analysis_)) ApplyAverageBaseline();
  const ViewRules rules(project_, Columns().gridName);
  for (const auto& [bidder, table] : tables_.bidders) {
    AddBidder(table, FeeBidCells(rules, analysis_, ParseBidColumns(Columns(), bidder)), rules);
  }
  // Positions are taken from the finished list, after the last bidder has appended its rows.
  if (otherItems_) otherItems_->NumberNodes(RowPositions(output_));
}

void CBjNormQuanInfoBuilder::AddTenderRows() {
  const FeeCounterparts::Keys shown = FeeCounterparts::KeysShownBy(tenderColumns_);
  for (auto& row : NewTenderRows()) {
    if (counterparts_.Add(*row, shown)) pairedRows_.push_back(row.get());
    leafOrders_.Update(*row);
    // The move empties `row`, so its address and order are read before this.
    output_.InsertAt(output_.GetCount(), std::move(row));
  }
}

// Each row takes the mean over its own counterparts in the averaged bidders' tables. Every line of
// those tables counts, headings too, since the baseline's headings are averaged as well.
void CBjNormQuanInfoBuilder::ApplyAverageBaseline() {
  // Shared by the averaged bidders, so that a row's mean gathers lines from each of their tables.
  std::unordered_map<const CQuanRow*, PositiveMean> means;
  for (const auto& [bidder, table] : tables_.averaged) {
    const RowList lines = RowsOf(table);
    const FeeCounterparts::Pairing pairing(counterparts_, lines,
                                           FeeCounterparts::Lookup::NameThenOrder);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (const CQuanRow* row = pairing.RowOf(i))
        means[row].Add(ToNumber(lines[i]->GetTotalPrice()));
    }
  }
  double total = 0;
  for (CQuanRow* row : pairedRows_) {
    // Indexing creates an empty mean for a row that no line reached.
    const double average = ShowMean(*row, field::kTotalPrice, means[row].Value());
    if (analysis_ == PriceAnalysis::Unbalanced &&
        row->GetText(column_key::kTenderOrder) == row_name::kTotal) {
      total = average;
    }
  }
  const BidderAverages totals(tables_.averaged, &IQuantityMgr::FindNormItem);
  // The total's mean is known only once the loop has passed its row, so the ratios wait until
  // here. Outside the unbalanced analysis `total` is still 0.
  RecomputeTenderFeeRatios(pairedRows_, totals.AverageTotalRow(total));
}

void CBjNormQuanInfoBuilder::AddBidder(const IQuantityMgr* table, const FeeBidCells& cells,
                                       const ViewRules& rules) {
  const RowList lines = RowsOf(table);
  // Headings are paired too, as the average pairs them, though only bill lines are shown.
  const FeeCounterparts::Pairing pairing(counterparts_, lines,
                                         FeeCounterparts::Lookup::NameThenOrder);
  // Held back until the matched lines are filled, since FillRow judges orders against the grid as
  // it stands and an appended row would change which row is last.
  RowList unmatched;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    IWorkItem* item = lines[i];
    if (!IsBillItem(*item)) continue;
    if (CQuanRow* row = pairing.RowOf(i)) {
      if (rules.unbalancedGrid && item->GetOrder() != row_name::kTotal) row->AnalysisFlag() = true;
      FillRow(*row, *item, cells, false);
    } else {
      unmatched.push_back(item);
    }
  }
  for (IWorkItem* item : unmatched) AppendUnmatchedItem(*item, cells);
}

void CBjNormQuanInfoBuilder::AppendUnmatchedItem(IWorkItem& item, const FeeBidCells& cells) {
  // `exchange` returns the old flag, so the first unmatched item of any bidder brings the title
  // row and later ones do not.
  if (!std::exchange(hasTitleRow_, true)) {
    leafOrders_.Update(AppendTitleRow(output_, Columns(), kAddedItemsTitle));
  }
  CQuanRow& row = NewInfoRow(output_, &item);
  row.BillItemFlag() = true;
  // Registered before it is filled, the row already stands as the grid's last when FillRow asks
  // about its order.
  leafOrders_.Update(row);
  FillRow(row, item, cells, true);
}

void CBjNormQuanInfoBuilder::FillRow(CQuanRow& row, const IWorkItem& item, const FeeBidCells& cells,
                                     bool isNew) {
  // The order that the row is about to show is judged against the grid as it stands.
  const CString& order =
      cells.RelabelsRows() ? item.GetOrder() : row.GetText(column_key::kTenderOrder);
  // Outside the other items table each row passes as a leaf.
  const bool isLeaf =
      mainTable_->GetName() != table_name::kOtherItems || leafOrders_.Contains(order);
  cells.FillMatchedPair(row, item, {.isNew = isNew, .isLeaf = isLeaf});
  // Read again after the fill, which may have changed the order that the row shows; the next line
  // is judged by it.
  leafOrders_.Update(row);
}

}  // namespace zentrix
