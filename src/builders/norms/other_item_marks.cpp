/*
 * Turns the marks that a comparison left on items into flagged cells, a word in the mark column
 * and nodes of the result tree. The Show methods work on rows while the grid is still changing, so
 * each new node starts without a row number and is remembered beside its row. NumberNodes fills in
 * the numbers and therefore has to come after the last row has been added or moved.
 */
#include "builders/norms/other_item_marks.h"

#include <array>
#include <map>
#include <memory>

#include "builders/core/deviations.h"
#include "frame/rows.h"
#include "host/names.h"

namespace zentrix {
namespace {

constexpr TextView kBidName = L"投标.name";

// Empty when the item has neither mark.
TextView FindMark(const IWorkItem& item, TextView sumKey, TextView priceKey) {
  // The sum's mark wins: an item that has both marks is reported under the sum's key alone.
  const CString type = eQuanCheckTypeToText(eQuanCheckType::Compare);
  if (item.HasError(type, sumKey)) return sumKey;
  return item.HasError(type, priceKey) ? priceKey : TextView();
}

// Finds a bid item again from what a row shows of it.
class BidItemFinder {
 public:
  explicit BidItemFinder(const IQuantityMgr* table) {
    for (const IWorkItem* item : RowsOf(table)) {
      // Of several items with the same four texts the first one is kept. The keys are views rather
      // than copies, so the texts behind them must outlive the finder.
      items_.try_emplace(
          {item->GetOrder(), item->GetName(), item->GetTotalPrice(), item->GetRemark()}, item);
    }
  }

  const IWorkItem* FindBidItemOfRow(const CQuanRow& row) const {
    const auto found =
        items_.find({row.GetText(L"投标.order"), row.GetText(kBidName),
                     row.GetText(column_key::kBidTotalPrice), row.GetText(L"投标.remark")});
    return found == items_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::array<TextView, 4>, const IWorkItem*> items_;
};

bool PairsDeletedRow(const CQuanRow& row) {
  return row.GetText(column_key::kTenderClarification) == kDeletedByClarification &&
         !row.GetText(column_key::kTenderName).empty() && !row.GetText(kBidName).empty();
}

}  // namespace

void OtherItemMarks::ShowLacking(CQuanRow& row, const IWorkItem& tenderItem) {
  const TextView key =
      FindMark(tenderItem, check_key::kProvisionalSumLack, check_key::kProvisionalPriceLack);
  if (key.empty()) return;
  row.CellFlag(column_key::kTenderTotalPrice) = kFlagged;
  row.SetCell(mark::kColumn, mark::kLacking, kFlagged);
  row.NormalFlag() = false;
  AddRowResultNode(row, tenderItem, key);
}

void OtherItemMarks::ShowChanged(CQuanRow& row, const IWorkItem& bidItem,
                                 const ColumnFields& bidColumns) {
  const TextView key =
      FindMark(bidItem, check_key::kProvisionalSumDiffers, check_key::kProvisionalPriceDiffers);
  if (key.empty()) return;
  // The grid's columns decide whether a change is shown: without a bid column for the total price
  // the row gets neither a mark nor a node.
  for (const auto& [column, fieldName] : bidColumns) {
    if (fieldName != field::kTotalPrice) continue;
    row.CellFlag(column) = kFlagged;
    row.CellFlag(column_key::kTenderTotalPrice) = kFlagged;
    row.SetCell(mark::kColumn, mark::kChanged, kFlagged);
    AddRowResultNode(row, bidItem, key);
  }
}

void OtherItemMarks::ShowAdded(CQuanRow& row, const IWorkItem& bidItem) {
  // The flag on the bid's total is set here and not in MarkAdded, so a row marked through
  // ShowAddedAfterClarification keeps the flag its total already had.
  if (MarkAdded(row, bidItem)) row.CellFlag(column_key::kBidTotalPrice) = kFlagged;
}

void OtherItemMarks::ShowAddedAfterClarification(const IQuanInfoList& rows,
                                                 const IQuantityMgr* bidTable) {
  const BidItemFinder finder(bidTable);
  for (int i = 0; i < rows.GetCount(); ++i) {
    CQuanRow& row = *rows.GetAt(i);
    if (!PairsDeletedRow(row)) continue;
    if (const IWorkItem* bidItem = finder.FindBidItemOfRow(row)) MarkAdded(row, *bidItem);
  }
}

void OtherItemMarks::NumberNodes(const RowPositions& positions) {
  // Rows are looked up by address, so each remembered row must still be the same object in the
  // grid.
  for (const auto& [row, node] : nodes_) node->rowIndex = positions.IndexOfRow(row);
}

bool OtherItemMarks::MarkAdded(CQuanRow& row, const IWorkItem& bidItem) {
  const TextView key =
      FindMark(bidItem, check_key::kProvisionalSumNew, check_key::kProvisionalPriceNew);
  if (key.empty()) return false;
  row.SetCell(mark::kColumn, mark::kAdded, kNormal);
  row.NormalFlag() = false;
  AddRowResultNode(row, bidItem, key);
  return true;
}

void OtherItemMarks::AddRowResultNode(const CQuanRow& row, const IWorkItem& item,
                                      TextView checkKey) {
  // Without a tree the cells are still marked; just the node is left out.
  if (!root_) return;
  for (const auto& itemNode : root_->children) {
    // The node goes under the first check node with this key. Where the tree has none, nothing is
    // added and no number is owed later.
    if (itemNode->fieldKeys != checkKey) continue;
    itemNode->children.push_back(
        std::make_unique<CCmpResultNode>(CCmpResultNode::kNoRow, item.GetOrder(), item.GetName()));
    // The plain pointer stays valid when `children` grows, because that moves the owning pointers
    // and not the nodes themselves.
    nodes_.emplace_back(&row, itemNode->children.back().get());
    return;
  }
}

}  // namespace zentrix
