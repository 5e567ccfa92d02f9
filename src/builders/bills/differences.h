// Files the marked rows of a finished bill grid in the result tree.
#pragma once

#include <optional>
#include <vector>

#include "builders/bills/bill_grid.h"
#include "builders/bills/bill_table.h"
#include "builders/core/baseline.h"
#include "builders/core/compare_tree.h"
#include "host/grid.h"

namespace zentrix {

// For a grid of one bidder. Clears a mark that only carried the key of a fee rate.
void RecordRowDifferences(CompareTree& tree, CQuanRow& row, int index);

// For a grid of several bidders, where each node names the bidder that it is about.
class BidderDifferences {
 public:
  // `reference` may be null. `filled` and `lacked` must outlive this.
  BidderDifferences(CompareTree& tree, const CGridColumnSet& columns, const IQuantityMgr* reference,
                    const BidderTables& bidders, const FilledItems& filled,
                    const LackedRepeats& lacked, bool limitMode);

  // Also flags the cells of the bidders that lack the row's item, and clears a mark that only
  // carried the key of a fee rate.
  void Record(CQuanRow& row, int index);
  // Whether or not the tree had a place for it.
  bool FoundAny() const { return foundAny_; }

 private:
  struct Bidder {
    bool Has(TextView key);

    CString prefix;
    const IQuantityMgr* table;
    std::vector<const tagGRIDCOLUMN*> columns;
    std::optional<KeySet> keys;  // Indexed when a marked row first asks.
  };

  CString KeyOf(const CQuanRow& row) const;
  void RecordAdded(const CQuanRow& row, int index);
  void RecordLacking(CQuanRow& row, int index, const Bidder& bidder);
  void RecordChanged(const CQuanRow& row, int index, const Bidder& bidder);
  // Null when the bidder's item did not fill the row.
  const IWorkItem* FilledBy(const CQuanRow& row, const Bidder& bidder) const;
  // Whether the bidder lacks the row's item, its key or that repeat of it.
  bool Lacks(const CQuanRow& row, TextView key, Bidder& bidder) const;
  void File(int index, TextView code, TextView caption, TextView key);

  CompareTree& tree_;
  const IQuantityMgr* reference_;
  std::optional<BillTableRules> referenceRules_;
  std::vector<Bidder> bidders_;
  const FilledItems& filled_;
  const LackedRepeats& lacked_;
  bool limitMode_;
  bool foundAny_ = false;
};

}  // namespace zentrix
