#pragma once

#include <utility>
#include <vector>

#include "builders/core/columns.h"
#include "builders/norms/fee_row_layout.h"
#include "host/grid.h"
#include "host/result_tree.h"

namespace zentrix {

// One edition compares the provisional sums and prices among the other items by block, and leaves
// its findings as marks on the items rather than as lines. This shows them in the grid and the
// tree. An item without such a mark changes nothing.
class OtherItemMarks {
 public:
  // `root` may be null.
  explicit OtherItemMarks(CCmpResultNode* root) : root_(root) {}

  void ShowLacking(CQuanRow& row, const IWorkItem& tenderItem);
  void ShowChanged(CQuanRow& row, const IWorkItem& bidItem, const ColumnFields& bidColumns);
  void ShowAdded(CQuanRow& row, const IWorkItem& bidItem);
  // A bid item that stands beside a tender row which a clarification has deleted is an added one.
  void ShowAddedAfterClarification(const IQuanInfoList& rows, const IQuantityMgr* bidTable);

  // Tells the nodes where their rows have ended up.
  void NumberNodes(const RowPositions& positions);

 private:
  bool MarkAdded(CQuanRow& row, const IWorkItem& bidItem);
  void AddRowResultNode(const CQuanRow& row, const IWorkItem& item, TextView checkKey);

  CCmpResultNode* root_;
  std::vector<std::pair<const CQuanRow*, CCmpResultNode*>> nodes_;
};

}  // namespace zentrix
