#include "builders/norms/norm_analysis_builders.h"

#include <algorithm>
#include <utility>

#include "builders/core/title_row.h"
#include "frame/rows.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// A row is found by its name and by a summary's order only where the grid shows these.
CTextArray IndexKeysOf(const IWorkItem& item, const ColumnFields& columns) {
  const auto shows = [&columns](TextView fieldName) {
    return std::ranges::find(columns, fieldName, &CColumnFieldPair::field) != columns.end();
  };
  CTextArray keys;
  if (shows(field::kOrder) && IsOneOf(item.GetOrder(), {row_name::kSubtotal, row_name::kTotal})) {
    keys.push_back(item.GetOrder());
  }
  if (shows(field::kName)) {
    // The empty name says less about a row than a summary's order does.
    const CString name = CCommToolkit::FilterSpecialChar(item.GetName());
    keys.insert(name.empty() ? keys.end() : keys.begin(), name);
  }
  return keys;
}

// The first of the keys that a bidder prices, or else the last.
const CString& PricedKey(const CTextArray& keys, const BidderAverages& averages) {
  return *std::find_if(keys.begin(), keys.end() - 1, [&averages](const CString& key) {
    return averages.Of(key, field::kTotalPrice) > 0;
  });
}

}  // namespace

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
  if (otherItems_) otherItems_->NumberNodes(RowPositions(output_));
}

void CBjNormQuanInfoBuilder::AddTenderRows() {
  for (auto& row : NewTenderRows()) {
    for (const CString& key : IndexKeysOf(*row->GetSourceItem(), tenderColumns_)) {
      nameIndex_[key] = row.get();
    }
    tenderRows_.push_back(row.get());
    leafOrders_.Update(*row);
    output_.InsertAt(output_.GetCount(), std::move(row));
  }
}

CTextArray CBjNormQuanInfoBuilder::KeysOf(const CQuanRow& row) const {
  CTextArray keys = IndexKeysOf(*row.GetSourceItem(), tenderColumns_);
  std::erase_if(keys, [&](const CString& key) { return nameIndex_.at(key) != &row; });
  return keys;
}

void CBjNormQuanInfoBuilder::ApplyAverageBaseline() {
  const BidderAverages averages(tables_.averaged, &IQuantityMgr::FindNormItem);
  std::vector<CQuanRow*> averagedRows;
  double total = 0;
  for (CQuanRow* row : tenderRows_) {
    const CTextArray keys = KeysOf(*row);
    if (keys.empty()) continue;
    const double average = averages.Show(*row, PricedKey(keys, averages), field::kTotalPrice);
    averagedRows.push_back(row);
    if (analysis_ == PriceAnalysis::Unbalanced &&
        row->GetText(column_key::kTenderOrder) == row_name::kTotal) {
      total = average;
    }
  }
  RecomputeTenderFeeRatios(averagedRows, averages.AverageTotalRow(total));
}

void CBjNormQuanInfoBuilder::AddBidder(const IQuantityMgr* table, const FeeBidCells& cells,
                                       const ViewRules& rules) {
  RowList unmatched;
  for (IWorkItem* item : RowsOf(table)) {
    if (!IsBillItem(*item)) continue;
    if (CQuanRow* row = FindRowOf(*item)) {
      if (rules.unbalancedGrid && item->GetOrder() != row_name::kTotal) row->AnalysisFlag() = true;
      FillRow(*row, *item, cells, false);
    } else {
      unmatched.push_back(item);
    }
  }
  for (IWorkItem* item : unmatched) AppendUnmatchedItem(*item, cells);
}

CQuanRow* CBjNormQuanInfoBuilder::FindRowOf(const IWorkItem& bidItem) const {
  const CString name = RemoveEach(bidItem.GetName(), {L"\n", L"\r", L" "});
  auto found = name.empty() ? nameIndex_.end() : nameIndex_.find(name);
  if (found == nameIndex_.end()) found = nameIndex_.find(bidItem.GetOrder());
  return found == nameIndex_.end() ? nullptr : found->second;
}

void CBjNormQuanInfoBuilder::AppendUnmatchedItem(IWorkItem& item, const FeeBidCells& cells) {
  if (!std::exchange(hasTitleRow_, true)) {
    leafOrders_.Update(AppendTitleRow(output_, Columns(), kAddedItemsTitle));
  }
  CQuanRow& row = NewInfoRow(output_, &item);
  row.BillItemFlag() = true;
  leafOrders_.Update(row);
  FillRow(row, item, cells, true);
}

void CBjNormQuanInfoBuilder::FillRow(CQuanRow& row, const IWorkItem& item, const FeeBidCells& cells,
                                     bool isNew) {
  // The order that the row is about to show is judged against the grid as it stands.
  const CString& order =
      cells.RelabelsRows() ? item.GetOrder() : row.GetText(column_key::kTenderOrder);
  const bool isLeaf =
      mainTable_->GetName() != table_name::kOtherItems || leafOrders_.Contains(order);
  cells.FillMatchedPair(row, item, {.isNew = isNew, .isLeaf = isLeaf});
  leafOrders_.Update(row);
}

}  // namespace zentrix
