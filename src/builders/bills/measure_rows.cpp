/*
 * Appends a bid's measure items to a grid as a section of their own, under a title row. The entry
 * point leaves early when the bid has no measure item or when they are hidden, so a title never
 * stands alone. Otherwise it adds the title, derives the fields to show from the grid's columns,
 * and appends the items in the bid's order.
 */
#include "builders/bills/measure_rows.h"

#include <algorithm>

#include "builders/core/columns.h"
#include "frame/rows.h"
#include "frame/settings.h"
#include "host/configuration.h"

namespace zentrix {
namespace {

bool IsMeasure(const IWorkItem* item) { return item->GetItemType() == ItemType::Measure; }

bool HidesMeasures(const IQuantityMgr& bid) {
  return HidesIndustryNetworkMeasures(CurrentEdition()) &&
         Tessalib::GetNewConfigMgr().GetZPwType() == eZPwTypeToText(eZPwType::Industry) &&
         IsOneOf(bid.GetName(), {L"行业配网建筑分部分项工程（单价措施项目）清单",
                                 L"行业配网安装分部分项工程（单价措施项目）清单"});
}

// The nearest measure heading above the first measure item, unless a bill item lies between them.
CString GetMeasureSectionName(const RowList& items) {
  CString name;
  for (const IWorkItem* item : items) {
    if (IsMeasure(item)) break;
    // A bill item cancels any heading seen so far: heading, bill item, measure gives an empty
    // title.
    if (IsBillItem(*item)) name.clear();
    if (IsHeading(*item) && Contains(item->GetName(), L"措施项目")) name = item->GetName();
  }
  return name;
}

void AddSectionTitleRow(BillGrid& grid, TextView title) {
  const TextView header = Contains(grid.columns.gridName, L"拆除") ? L"序号" : L"项目编码";
  const auto candidates = ColumnsFrom(grid.columns, kFirstValueColumn);
  const auto found = std::ranges::find(candidates, header, &tagGRIDCOLUMN::header);
  // The match is counted from the first value column, so that offset is added back: a match at
  // place 2 lands in column kFirstValueColumn + 2.
  grid.AppendTitle(found == candidates.end() ? 0 : kFirstValueColumn + (found - candidates.begin()),
                   title);
}

ColumnFields MeasureColumns(const CGridColumnSet& columns, TextView bidder) {
  const CString prefix = BidderPrefix(bidder);
  ColumnFields fields;
  for (const tagGRIDCOLUMN& column : ColumnsFrom(columns, kFirstValueColumn)) {
    if (!column.key.starts_with(side::kBid) && !column.key.starts_with(field::kCode)) continue;
    // The key without either prefix is the name of the item's field.
    fields.push_back({column.key, RemoveEach(column.key, {side::kTenderPrefix, prefix})});
  }
  return fields;
}

}  // namespace

void AppendBidSectionRows(BillGrid& grid, const IQuantityMgr& bid, TextView bidder) {
  const RowList items = RowsOf(&bid);
  if (std::ranges::none_of(items, IsMeasure) || HidesMeasures(bid)) return;
  AddSectionTitleRow(grid, GetMeasureSectionName(items));
  const ColumnFields columns = MeasureColumns(grid.columns, bidder);
  for (IWorkItem* item : items) {
    if (IsMeasure(item)) ShowFields(grid.Append(item), *item, columns);
  }
}

}  // namespace zentrix
