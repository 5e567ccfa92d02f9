#pragma once

#include "builders/core/builder.h"
#include "frame/rows.h"

namespace zentrix {

// Sets the shares of the bidders' project divisions against the reference's. The host's tables
// hold the shares and their differences; this builder picks the rows and flags the cells.
class CXmQzFxQuanInfoBuilder : public CQuanInfoBuilder {
 public:
  CXmQzFxQuanInfoBuilder(IProject& project, IQuanInfoList& output);

  void Init(TextView unitKey, TextView tableName, BuilderKind kind, bool multiBidder) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 private:
  void AddReferenceRows();
  // Gives the bidder's divisions that the reference lacks, in table order.
  RowList MatchBidItems(const IQuantityMgr* table, TextView prefix);
  void AddNewDivisions(const RowList& divisions, const IQuantityMgr* table, TextView prefix);
  CQuanRow& NewDivisionRow(const CString& key);

  void ShowValue(CQuanRow& row, TextView column, const CString& text) const;
  bool IsFeeRatioDiffOver(TextView column, TextView text) const;
  // Whether the threshold is over the row's share, so that a division is too small to show.
  bool IsFeeRatioOver(const CQuanRow& row) const;

  double differenceThreshold_;
  double shareThreshold_;
  TextMap<CQuanRow*> referenceRows_;
  TextSet referenceDivisions_;       // Those too small to show as well.
  TextMap<CQuanRow*> divisionRows_;  // Of the divisions that only bidders have.
};

}  // namespace zentrix
