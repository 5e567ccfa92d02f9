#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "builders/core/builder.h"
#include "builders/norms/fee_alignment.h"
#include "builders/norms/fee_counterparts.h"
#include "builders/norms/other_item_marks.h"
#include "host/configuration.h"

namespace zentrix {

// Builds the grids of a fee or summary table from the lines that its checks and its comparison
// wrote: the check view, and one bid set against the tender. The compare view stays empty.
class CNormQuanInfoBuilder : public CQuanInfoBuilder {
 public:
  // `root` may be null.
  CNormQuanInfoBuilder(IProject& project, CCmpResultNode* root, IQuanInfoList& output,
                       const INormItemCCMgr& itemMgr)
      : CQuanInfoBuilder(project, root, output), itemMgr_(itemMgr) {}

  void BuildCheckInfo(TextView unitKey, TextView tableName) override;
  void BuildInfo(TextView unitKey, TextView tableName) override;

 protected:
  // One row for each item of the main table.
  NewRows NewTenderRows();

  // Set by NewTenderRows where the main table is compared by block.
  std::optional<OtherItemMarks> otherItems_;

 private:
  bool IsComparedByBlock() const;
  // `compared`: the results are those of a comparison.
  void ShowFailures(const tagCHECKITEMRESULT& result, CCmpResultNode& itemNode, bool compared);

  void BuildComparison();
  void FillAlignedRows(const AlignmentIndex& index);
  bool IsPairedByName() const;
  FeeCounterparts IndexTenderRows(const NewRows& rows) const;
  static std::vector<CQuanRow*> NamesakesOf(const RowList& items,
                                            const FeeCounterparts::Pairing& pairing);
  static void KeepPairsWithinSections(AlignmentIndex& index, const RowList& items,
                                      const std::vector<CQuanRow*>& namesakes,
                                      FeeCounterparts::Pairing& pairing, bool byName);
  // `namesakes`: each line's row by the pairing by sections, as NamesakesOf gives them.
  void PlaceUnalignedItems(AlignmentIndex& index, FeeRowLayout& layout, const RowList& items,
                           const std::vector<CQuanRow*>& namesakes,
                           FeeCounterparts::Pairing& pairing);
  // The row that `item` belongs on: its `namesake` by the pairing by sections, or, for a line
  // without a name, the nameless row right after `last`; null where it has none.
  static CQuanRow* FindRowByName(const IWorkItem& item, CQuanRow* namesake,
                                 FeeCounterparts::Pairing& pairing, const FeeRowLayout& layout,
                                 const CQuanRow* last);
  CQuanRow& PlaceBidItem(IWorkItem& item, CQuanRow* counterpart, FeeRowLayout& layout,
                         const CQuanRow* last);
  void FillBidRow(CQuanRow& row, const IWorkItem& item);

  void ShowDifferences(const AlignmentIndex& index, const RowPositions& positions);
  void ShowRepeatedDifferences(ResultList results, const AlignmentIndex& index,
                               const RowPositions& positions);
  void FileDifference(const tagCHECKITEMRESULT& result, const tagLOGICERROR& line, int rowIndex);

  const INormItemCCMgr& itemMgr_;
};

}  // namespace zentrix
