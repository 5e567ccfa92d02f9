#pragma once

#include "builders/bills/bill_grid.h"
#include "builders/core/builder.h"
#include "host/configuration.h"

namespace zentrix {

// The unit key of the grids that show the library of owner-supplied materials. They are built
// without a main table.
inline constexpr wchar_t kOwnerMaterialList[] = L"甲供物资清单";

// Builds the grids of a bill table: its check view, and one bid set against the tender. The other
// views of bills derive from it and build rows of their own.
class CBillQuanInfoBuilder : public CQuanInfoBuilder {
 public:
  // `root` and `itemMgr` may be null; then nothing is filed.
  CBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                       const IBillItemCCMgr* itemMgr);

  void BuildCheckInfo(TextView unitKey, TextView tableName) override;
  // Both run BuildRows and then one of the two recordings, provided that there is a main table.
  void BuildCompareInfo(TextView unitKey, TextView tableName) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 protected:
  virtual void BuildRows(TextView unitKey, TextView tableName);
  // Files the marked rows of one bidder's grid in the tree.
  virtual void RecordDifferences();
  // The same for several bidders; also tells the project whether there was a difference.
  virtual void RecordMultiDifferences();

  // Gives the host the rows, and keeps what the recording of several bidders reads.
  void HandOver(BillGrid& grid);

 private:
  void InitCompareTree();
  void Record();

  const IBillItemCCMgr* itemMgr_;
  FilledItems filledItems_;
  LackedRepeats lackedRepeats_;
};

// Builds the same grids for the price limit.
class CXjBillQuanInfoBuilder : public CBillQuanInfoBuilder {
 public:
  CXjBillQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                         const IBillItemCCMgr* itemMgr)
      : CBillQuanInfoBuilder(project, root, output, itemMgr) {}
};

}  // namespace zentrix
