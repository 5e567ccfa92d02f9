// The family of builders behind the host's grids. A builder lives for one build: Init, one of the
// two column set-ups, then one build hook. It borrows everything that it is given.
#pragma once

#include <span>

#include "builders/core/baseline.h"
#include "builders/core/columns.h"
#include "builders/core/compare_tree.h"
#include "host/grid.h"
#include "host/project.h"
#include "host/result_tree.h"

namespace zentrix {

class IQuanInfoBuilder {
 public:
  // Finds the tables. One that the host does not have stays null.
  virtual void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) = 0;
  // Takes the columns that the host has configured for the main table; none without that table.
  virtual void LoadColumns(BuilderKind kind, const CGridColumnSet* columns) = 0;
  // Takes the caller's columns; null stands for none.
  virtual void SetColumns(BuilderKind kind, const CGridColumnSet* columns) = 0;
  virtual ~IQuanInfoBuilder() = default;
};

class CQuanInfoBuilder : public IQuanInfoBuilder {
 public:
  // `root` may be null.
  CQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  void LoadColumns(BuilderKind kind, const CGridColumnSet* columns) override;
  void SetColumns(BuilderKind kind, const CGridColumnSet* columns) override;

  // The hooks of the check views, the compare views and the analyses.
  virtual void BuildCheckInfo(TextView /*unitKey*/, TextView /*tableName*/) {}
  virtual void BuildCompareInfo(TextView /*unitKey*/, TextView /*tableName*/) {}
  virtual void BuildInfo(TextView /*unitKey*/, TextView /*tableName*/) {}

 protected:
  // A set without columns until the column set-up.
  const CGridColumnSet& Columns() const { return *columns_; }

  // Appends a row for each item of the main table, flags the cells of the checks that it failed and
  // files those in the tree.
  void CheckRows();

  IProject& project_;
  IQuanInfoList& output_;
  CompareTree tree_;
  IQuantityMgr* mainTable_ = nullptr;     // The reference, or the only table of a check view.
  IQuantityMgr* compareTable_ = nullptr;  // The table of the only bidder.
  BidderTables bidders_;                  // Those of several, where a subclass's Init finds them.
  BuilderKind kind_ = BuilderKind::TenderCheck;
  bool multiBidder_ = false;
  // The columns of each side. SetColumns finds none for a material view, or once there are bidders.
  ColumnFields tenderColumns_;
  ColumnFields bidColumns_;

 private:
  const CGridColumnSet* columns_;
};

// Appends an empty row to the list, which owns it. `source` may be null.
CQuanRow& NewInfoRow(IQuanInfoList& list, IWorkItem* source);

// The key by which rows and bid items find each other. Of several items with one key, the one that
// the comparison chose as the best match has a key of its own.
CString GetRowMatchKey(const IWorkItem& item);

// The keys of the marks of this type that concern a field, and whether an item has none of them.
std::span<const CString> RuleKeysOf(eQuanCheckType type, TextView fieldName);
bool IsFieldClean(eQuanCheckType type, TextView fieldName, const CTextArray& errorKeys);

}  // namespace zentrix
