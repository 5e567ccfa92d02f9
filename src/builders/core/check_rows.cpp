/*
 * Turns the error keys left on a table's items into grid rows with flagged cells and into nodes of
 * the result tree. The constructor first adds up the rows that count towards the total, since the
 * nodes for a wrong total need that sum. AppendRows then adds a row for each item and sends the
 * marked ones to the material check or the price logic check, depending on the view's kind. Both
 * ask AddLogicErrorNodes whether a rule failed, and it files the node in the same step.
 */
#include "builders/core/check_rows.h"

#include <memory>
#include <set>
#include <utility>

#include "builders/core/builder.h"
#include "frame/numbers.h"
#include "frame/rows.h"
#include "host/configuration.h"

namespace zentrix {
namespace {

// The row index of a total's node when the table has no total row.
constexpr int kNoTotalRow = -2;

// One rule covers all columns of a group, and is filed only for the first of them.
enum class PriceGroup { None, SinglePrices, CostParts };

// A column outside the two groups gives None and is filed on its own account.
PriceGroup GroupOf(TextView column) {
  if (IsOneOf(column, {L"singlede", L"singlepeople"})) return PriceGroup::SinglePrices;
  const bool isCostPart = IsOneOf(column, {L"unit_labour", L"unit_material_tb", L"unit_material_zb",
                                           L"unit_temporary", L"unit_machine"});
  return isCostPart ? PriceGroup::CostParts : PriceGroup::None;
}

CString TwoPlaces(double value) {
  return DataConvert::Float2Text(value, 2, /*keepTrailingZeros=*/true);
}

// The first value is the product as text, not its result: a price of 12.5 and an amount of 4 give
// "12.5*4", to be read against the row's total price. GetAvePrice stands in when GetComPrice is
// empty, and "/" is shown when the price or the amount is missing.
std::unique_ptr<CCmpResultNode> NewProductNode(const IWorkItem& item, int rowIndex) {
  const CString& price = item.GetComPrice().empty() ? item.GetAvePrice() : item.GetComPrice();
  const CString& amount = item.GetAmount();
  auto node = NewRowNode(item, rowIndex);
  node->firstValue = price.empty() || amount.empty() ? L"/" : Concat(price, L"*", amount);
  node->secondValue = item.GetTotalPrice();
  return node;
}

// Sets the cells to the failed state, which for these flags means kFlagged; it does not remove a
// mark.
void ClearCellFlags(CQuanRow& row, const CTextArray& columns) {
  for (const CString& column : columns) row.CellFlag(column) = kFlagged;
}

}  // namespace

CheckView::CheckView(IProject& project, const IQuantityMgr& table, const CGridColumnSet& columns,
                     BuilderKind kind, CompareTree& tree)
    : table_(table),
      totalRule_(project, table),
      columns_(AllColumns(columns)),
      showsPriceLogic_(kind == BuilderKind::PriceLogicCheck),
      tree_(tree) {
  if (!showsPriceLogic_) return;
  // Runs after totalRule_ is initialised, because PartOfTotal asks it which rows count.
  for (const IWorkItem* item : RowsOf(&table)) sum_ += PartOfTotal(*item);
}

void CheckView::AppendRows(IQuanInfoList& output) {
  for (IWorkItem* item : RowsOf(&table_)) {
    // Taken before the row is appended, so it is the new row's own index; read afterwards it would
    // be one too high.
    const int index = output.GetCount();
    const MarkedRow marked{*item, item->GetErrorKeys(), NewInfoRow(output, item), index};
    ShowFields(marked.row, *item, columns_);
    if (marked.errorKeys.empty()) continue;
    showsPriceLogic_ ? CheckPriceLogic(marked) : CheckMaterialRow(marked);
  }
}

void CheckView::CheckMaterialRow(const MarkedRow& marked) {
  for (const auto& [column, fieldName] : columns_) {
    bool& flag = marked.row.CellFlag(column);
    // The type cell follows the mark on the material name and files no node from here.
    if (table_.GetTableKind() == TableKind::Material && column == field::kMaterialType) {
      // A repeated material is repeated in its name and its type together.
      flag = marked.errorKeys.Find(field::kMaterialName) < 0;
      continue;
    }
    const bool isDetailName =
        column == field::kMaterialName && marked.item.GetItemType() == ItemType::Detail;
    for (const CString& rule :
         RuleKeysOf(eQuanCheckType::Field, isDetailName ? L"matname" : column)) {
      // The call stands first so that a rule on opposed amounts still gets its node; only the
      // cell's flag is held back.
      if (AddLogicErrorNodes(marked, rule) && !Contains(rule, check_key::kAmountOpposed))
        flag = kFlagged;
    }
  }
}

// A failed rule flags all the fields that it relates, not just the column at hand. The fields are
// therefore collected over all columns and flagged together at the end.
void CheckView::CheckPriceLogic(const MarkedRow& marked) {
  CTextArray failedFields;
  std::set<PriceGroup> filedGroups;
  for (const auto& [column, fieldName] : columns_) {
    if (column == field::kTotalPrice) {
      CheckTotalPrice(marked, failedFields);
      continue;
    }
    const PriceGroup group = GroupOf(column);
    // Once "singlede" has filed its failure, "singlepeople" adds no second node, but its failed
    // fields are still collected. None is left out of the test, so inserting it into the set below
    // has no effect.
    const bool filed = group != PriceGroup::None && filedGroups.contains(group);
    for (const CString& rule : RuleKeysOf(eQuanCheckType::PriceLogic, column)) {
      const bool failed = filed
                              ? !IsFieldClean(eQuanCheckType::PriceLogic, column, marked.errorKeys)
                              : AddLogicErrorNodes(marked, rule);
      if (!failed) continue;
      filedGroups.insert(group);
      const auto fields = Tessalib::GetCheckCmpErrMgr().GetRuleFields(rule);
      failedFields.insert(failedFields.end(), fields.begin(), fields.end());
    }
  }
  ClearCellFlags(marked.row, failedFields);
}

// The row's own product is tested first, and the total only if that mark is absent. A wrong
// product flags the four fields through the caller, while a wrong total marks the row as a whole.
void CheckView::CheckTotalPrice(const MarkedRow& marked, CTextArray& failedFields) {
  if (AddLogicErrorNodes(marked, check_key::kRowLogic)) {
    failedFields.insert(failedFields.end(),
                        {field::kTotalPrice, field::kAmount, field::kComPrice, field::kAvePrice});
  } else if (AddLogicErrorNodes(marked, check_key::kTotalLogic)) {
    marked.row.NormalFlag() = false;
  }
}

bool CheckView::AddLogicErrorNodes(const MarkedRow& marked, TextView ruleKey) {
  if (marked.errorKeys.Find(ruleKey) < 0) return false;
  if (showsPriceLogic_ && ruleKey == check_key::kTotalLogic) return AddTotalNode(marked.item);
  // Without a tree the rule still counts as failed, so the caller flags the cells.
  if (!tree_.GetRoot()) return true;
  const bool explained = showsPriceLogic_ && ruleKey == check_key::kRowLogic;
  tree_.AttachDifference((explained ? NewProductNode : NewRowNode)(marked.item, marked.index),
                         ruleKey);
  return true;
}

// Without a total row the node is still filed, with a row index of -2, an empty label and a first
// value of 0, but the result is false and the marked row keeps its normal flag.
bool CheckView::AddTotalNode(const IWorkItem& marked) {
  const int totalIndex = table_.GetTotalIndex();
  const IWorkItem* total = table_.GetAt(totalIndex);
  if (!tree_.GetRoot()) return total != nullptr;
  CString label;
  if (total)
    label = total->GetDataKind() == TableKind::Material ? total->GetOrder() : total->GetName();
  auto node = std::make_unique<CCmpResultNode>(total ? totalIndex : kNoTotalRow, label,
                                               TwoPlaces(SumRowsForTotal(marked)));
  node->firstValue = TwoPlaces(total ? ToNumber(total->GetTotalPrice()) : 0);
  tree_.AttachDifference(std::move(node), check_key::kTotalLogic);
  return total != nullptr;
}

// Used both to build the sum and to take a row out of it, so a row that does not count changes
// neither.
double CheckView::PartOfTotal(const IWorkItem& item) const {
  return totalRule_.Counts(item) ? ToNumber(item.GetTotalPrice()) : 0;
}

// With counted rows of 100, 50 and 30 the sum is 180; leaving out the 30 gives 150, and leaving
// out a row that does not count gives 180 again.
double CheckView::SumRowsForTotal(const IWorkItem& excluded) const {
  return DecimalDifference(sum_, PartOfTotal(excluded));
}

}  // namespace zentrix
