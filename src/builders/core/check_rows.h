#pragma once

#include "builders/core/columns.h"
#include "builders/core/compare_tree.h"
#include "frame/bill_rules.h"
#include "host/grid.h"
#include "host/project.h"

namespace zentrix {

// Shows the marks that the checks left on a table's items as flagged cells and tree nodes. Without
// a tree root the cells are flagged all the same, and only the nodes are left out.
class CheckView {
 public:
  CheckView(IProject& project, const IQuantityMgr& table, const CGridColumnSet& columns,
            BuilderKind kind, CompareTree& tree);

  void AppendRows(IQuanInfoList& output);

 private:
  struct MarkedRow {
    const IWorkItem& item;
    CTextArray errorKeys;
    CQuanRow& row;
    int index;
  };

  void CheckMaterialRow(const MarkedRow& marked);
  void CheckPriceLogic(const MarkedRow& marked);
  void CheckTotalPrice(const MarkedRow& marked, CTextArray& failedFields);
  // Files the item's failure of one rule, where there is a tree. False when the rule does not count
  // as failed for the row.
  bool AddLogicErrorNodes(const MarkedRow& marked, TextView ruleKey);
  bool AddTotalNode(const IWorkItem& marked);
  double PartOfTotal(const IWorkItem& item) const;
  double SumRowsForTotal(const IWorkItem& excluded) const;

  const IQuantityMgr& table_;
  TotalRule totalRule_;
  double sum_ = 0;  // Of the rows that add up to the total.
  ColumnFields columns_;
  bool showsPriceLogic_;
  CompareTree& tree_;
};

}  // namespace zentrix
