/*
 * Settles the kind of each row in a bill and sorts the rows by it into items, measures and
 * headings. The kind is stored in the row itself, and SortRows goes by what it finds there, so a
 * change made by MarkMeasureItems counts only if it comes first. While sorting, the host's dealer
 * may take a row over, which keeps it out of all three lists, and a complete composition row may
 * become an item.
 */
#include "checks/bills/row_kinds.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>

#include "frame/activator.h"
#include "frame/bill_rules.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kMeasureSections[] = {
    L"建筑措施项目",          L"建筑措施项目二",   L"单价项目",       L"总价项目",
    row_name::kAddedByBidder, L"安装措施项目",     L"安装措施项目二", L"建筑修缮措施项目",
    L"拆除措施项目",          L"设备检修措施项目",
};

constexpr TextView kWorksSections[] = {L"建筑工程", L"安装工程", L"拆除工程", L"建筑修缮工程",
                                       L"设备检修工程"};

using RowSet = std::unordered_set<const IWorkItem*>;

// A measure section runs from the row after its title to the next title of works.
RowSet RowsInMeasureSections(const IQuantityMgr& table) {
  RowSet rows;
  bool inSection = false;
  for (const IWorkItem* row : RowsOf(&table)) {
    // The row is added before the section is updated, which leaves out the opening title but takes
    // in the title that ends the section. Another measure title inside a section changes nothing.
    if (inSection) rows.insert(row);
    const CString& name = row->GetName();
    inSection = inSection ? !IsOneOf(name, kWorksSections) : IsOneOf(name, kMeasureSections);
  }
  return rows;
}

bool IsFeeRow(const IWorkItem* row) {
  const CString& name = row->GetName();
  return name.starts_with(row_name::kSubtotal) || IsRenovationFeeName(name) ||
         ContainsAny(name, {L"主材损耗费", L"主材费小计", L"甲供设备费小计", L"乙供设备费小计"});
}

// A composition table has no bill codes to go by, so its items are known by being complete.
bool NeedsItemCheck(IWorkItem& row) {
  if (row.GetDataKind() != TableKind::Bill || row.GetName().empty()) return false;
  if (!Contains(row.GetQuantityMgr().GetName(), table_name::kComposition)) return false;
  // Either field will do. The trimming also stays in the row.
  if (TrimField(row, field::kCode).empty() && row.GetField(L"accordingly").empty()) return false;
  return !row.GetUnit().empty() && !row.GetAmount().empty() && !row.GetOrder().empty();
}

// Offers rows to the host's dealer, for one check item.
class SpecialHandling {
 public:
  SpecialHandling(const CheckedReport& report, TextView key)
      : project_(report.project),
        dealer_(CreateDealer()),
        findsCompositionItems_(ChecksCompositionRowsAsItems(report.editionText) &&
                               Contains(report.name, table_name::kComposition)) {
    parameters_.SetText(deal_parameter::kCheck, key);
    parameters_.SetText(deal_parameter::kReport, report.name);
    parameters_.SetText(deal_parameter::kStyle, bpBillPrjStyleEnumToText(report.style));
  }

  bool HasDealer() const { return dealer_ != nullptr; }

  // May change the row's kind, whatever it answers.
  bool TakesOver(IWorkItem& row) {
    // Without a dealer, composition rows keep their kind as well.
    if (!dealer_) return false;
    parameters_.SetObject(deal_parameter::kRow, &row);
    if (dealer_->Deal(DealKind::TakeOverRow, parameters_)) {
      CCommToolkit::SetBillItem(row, project_);
      CCommToolkit::SetMatiralBillItem(row);
      return true;
    }
    if (findsCompositionItems_ && NeedsItemCheck(row)) row.SetItemType(ItemType::Bill);
    return false;
  }

 private:
  IProject& project_;
  std::unique_ptr<ISpeDeal> dealer_;
  bool findsCompositionItems_;
  CNamedValueList parameters_;
};

}  // namespace

void MarkMeasureItems(IProject& project, IQuantityMgr& table) {
  CCommToolkit::SetBillFlag(table, project);
  if (table.GetName() == table_name::kUnitPriceMeasures) return;

  // A merged table lists rows of other tables, and each row's section is found in its own.
  std::map<const IQuantityMgr*, RowSet> measuresByTable;
  for (IWorkItem* row : RowsOf(&table)) {
    if (!IsBillItem(*row)) continue;
    // Each source table is searched once, however many of its rows are listed here. Rows are
    // matched by address, not by content.
    const auto [measures, isNew] = measuresByTable.try_emplace(&row->GetQuantityMgr());
    if (isNew) measures->second = RowsInMeasureSections(*measures->first);
    if (measures->second.contains(row)) row->SetItemType(ItemType::Measure);
  }
}

bool HasDirectFeeRows(const CheckedReport& report) {
  return Contains(Info(report.project, ePrjInfoEnum::Style), L"技改") &&
         Contains(report.name, L"工程量清单");
}

void RemoveDirectFeeRows(RowList& rows) {
  RowList kept;
  RowList block;
  for (IWorkItem* row : rows) {
    // A block runs from the "直接费" row to the next total row and is dropped whole: of x, "直接费", a,
    // total, y only x and y are kept.
    const bool inBlock = !block.empty() || row->GetName() == L"直接费";
    if (inBlock || IsFeeRow(row)) {
      row->SetItemType(ItemType::Unchecked);
    } else {
      kept.push_back(row);
    }
    if (inBlock) block.push_back(row);
    if (row->GetName() == row_name::kTotal) block.clear();
  }
  // A block that no total has closed goes back into the list, less its fee rows. It reaches to the
  // last row, so appending it keeps the rows in order.
  std::ranges::remove_copy_if(block, std::back_inserter(kept), IsFeeRow);
  rows = std::move(kept);
}

SortedRows SortRows(const CheckedReport& report, TextView key, const RowList& rows) {
  SortedRows sorted;
  if (rows.empty()) return sorted;
  sorted.items.reserve(rows.size());
  SpecialHandling host(report, key);
  // The key goes only to the dealer, so without one the sorting comes out the same for every check
  // item.
  sorted.servesEveryItem = !host.HasDealer();
  for (IWorkItem* row : rows) {
    if (host.TakesOver(*row)) continue;
    // Read after TakesOver, which may just have made the row a bill item.
    const ItemType type = row->GetItemType();
    if (type == ItemType::Bill || type == ItemType::Detail) {
      sorted.items.push_back(row);
    } else if (type == ItemType::Measure) {
      sorted.measures.push_back(row);
    } else {
      // Every remaining kind serves as a heading, and is stored as one for those who read the row
      // later.
      if (type != ItemType::Heading) row->SetItemType(ItemType::Heading);
      sorted.headings.push_back(row);
    }
  }
  return sorted;
}

bool IsOutsideStationItem(const IWorkItem& row) {
  const IQuantityMgr& table = row.GetQuantityMgr();
  // IndexOf gives the position of the row's heading, not its own. Where there is no heading, the
  // answer is false.
  const IWorkItem* heading = table.GetAt(table.IndexOf(row));
  return heading &&
         ContainsAny(heading->GetName(), {L"站外电源线路", L"站外电源间隔", L"站外通信线路"});
}

}  // namespace zentrix
