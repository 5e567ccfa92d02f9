#pragma once

#include "builders/core/builder.h"

namespace zentrix {

// Shows what each bidder asks for each section of the costs, and the section's weight in the whole
// bid. A file in the host's phase folder lists the sections; without it the grid stays empty.
class CSubCostBuilder : public CQuanInfoBuilder {
 public:
  CSubCostBuilder(IProject& project, IQuanInfoList& output)
      : CQuanInfoBuilder(project, nullptr, output) {}

  // Finds every unit's summary table.
  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  // Takes the caller's columns.
  void LoadColumns(BuilderKind kind, const CGridColumnSet* columns) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  // The table of the bidder whom a column's key names; null when it is missing or has no rows.
  const IQuantityMgr* FindSummary(TextView columnKey) const;
};

}  // namespace zentrix
