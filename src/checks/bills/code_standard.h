#pragma once

#include <cstddef>
#include <vector>

#include "checks/bills/checked_report.h"
#include "checks/bills/row_kinds.h"
#include "frame/rows.h"
#include "host/foundation.h"

namespace zentrix {

// The checks that hold a row against its headings or against the other rows. Each takes rows of the
// loaded table in table order, marks those that fail, and gives the number of failures.
class CCheckCodeStandard {
 public:
  static constexpr TextView kCodeItem = L"code-item";
  static constexpr TextView kCodeBillPartItem = L"code-billpartitem";
  static constexpr TextView kCodeRepeat = L"code-repeat";
  static constexpr TextView kBillRepeat = L"bill-repeat";
  static constexpr TextView kFeeName = L"fee_name";
  static constexpr TextView kMaterialName = L"matiralname";

  void LoadRows(const IQuantityMgr& table);

  // A heading's code has the length of one. Trims the codes.
  static int CheckCodeItem(const CheckedReport& report, const RowList& headings);
  // An item's code begins with that of the division it stands in.
  int CheckCodeBillPartItem(const CheckedReport& report, const RowList& items) const;

  // The duplicate scans. A group of equal rows is one failure, and all its members are marked, also
  // those that were not among the rows given.

  int CheckCodeRepeat(const CheckedReport& report, const SortedRows& rows);
  // The same name under headings of the same name.
  int CheckBillRepeat(const RowList& items);
  int CheckFeeName(const RowList& items);
  // The same material however spelt; in some tables only within a section or under one heading.
  int CheckMaterialName(const CheckedReport& report, const RowList& items);

 private:
  using Positions = std::vector<std::size_t>;

  Positions PositionsOf(const RowList& rows) const;
  Positions ListedPositionsOf(const RowList& rows) const;
  // `rowKeys` holds a key for each row of the table.
  int ScanForTwins(const Positions& scanned, const CTextArray& rowKeys, TextView checkKey);

  CCriticalSectionHandle lock_;  // Held for a whole scan.
  RowList rows_;
  // By position: whether the row can be another's twin or heading. An excluded row cannot, nor
  // anything but a material in a material table.
  std::vector<bool> listed_;
};

}  // namespace zentrix
