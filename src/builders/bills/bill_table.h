// What a table's name and the edition mean for the way its items are matched and shown.
#pragma once

#include "builders/core/columns.h"
#include "host/grid.h"
#include "host/quantities.h"
#include "host/text_index.h"

namespace zentrix {

struct BillTableRules {
  explicit BillTableRules(const IQuantityMgr& table);

  // The key under which an item of this table finds its row. Where the rows of a material are
  // merged, the comparison's best match is no part of it: the comparison marks the reference's row
  // for the bid that it compared last, and each bid's rows are placed from its own items.
  CString MatchKeyOf(const IWorkItem& item) const;
  // The same without the suffix of a best match.
  CString BillKeyOf(const IWorkItem& item) const;

  // Equal for materials that are merged into one row. A row's key is made of the item that filled
  // it, whatever columns the grid shows, and for estimates of the row's own group.
  CString MaterialKeyOf(const IWorkItem& item) const;
  CString MaterialKeyOf(const CQuanRow& row, const IWorkItem& filledBy) const;
  // The group or section within which an item's material is matched; empty where there is none.
  CString GroupOf(const IWorkItem& item) const;
  bool HasGroups() const { return estimates || hasSections; }

  bool estimates;        // Matched by material, within the group of a heading.
  bool ignoresMarkers;   // "(费)" and its kin are no part of a key.
  bool mergesMatched;    // Repeats of a tender material add up in its row.
  bool mergesRepeats;    // The tender's rows of one material answer as one.
  bool mergesAdded;      // So do repeats of a material that the tender lacks.
  bool hasSections;      // Equal materials of different sections stay apart.
  bool unmarked;         // The bidder chooses the items, so none is lacking or added.
  bool allowsAdditions;  // Items under row_name::kAddedByBidder are not marked.
};

// The number of bill items of each key.
using KeySet = TextIndex<std::size_t>;

// Both are empty for a missing table.
KeySet CollectBillKeys(const IQuantityMgr* table);
KeySet IndexBidderKeys(const IQuantityMgr* table);

// A row of a bill without code, name and characteristics, which no view shows.
bool IsEmptySubItemRow(const IWorkItem& item);

// Whether the comparison found one of the item's fields changed, by that key or by any of them.
bool IsCompareCheck(TextView errorKey);
bool HasCompareChecks(const CTextArray& errorKeys);

// False for a field that the comparison found changed. The fields that identify an item never are.
bool IsComparableField(TextView fieldName, const CTextArray& errorKeys);

// Adds a repeated material's quantity and total to the cells of its row whose keys begin with
// `bidPrefix`.
void MergeInto(CQuanRow& row, const IWorkItem& item, bool amountFlag, bool totalFlag,
               TextView bidPrefix = side::kBidPrefix);

}  // namespace zentrix
