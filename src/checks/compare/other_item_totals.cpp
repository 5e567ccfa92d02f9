#include "checks/compare/other_item_totals.h"

#include "frame/rows.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

CString PlainNameOf(const IWorkItem& row) {
  return RemoveAll(CCommToolkit::CharacterC2S(CCommToolkit::DBCtoSBC(row.GetName())), L" ");
}

// Empty for a name that the table has no row for; of several rows, the last counts.
TextMap<CString> ProvisionalTotalsOf(const IQuantityMgr& table) {
  TextMap<CString> totals = {{row_name::kProvisionalSum, {}}, {row_name::kProvisionalPrice, {}}};
  for (const IWorkItem* row : RowsOf(&table)) {
    const auto total = totals.find(PlainNameOf(*row));
    if (total != totals.end()) total->second = row->GetTotalPrice();
  }
  return totals;
}

}  // namespace

Findings CompareOtherItemTotals(const IQuantityMgr& reference, const IQuantityMgr& checked,
                                bool tolerated) {
  TextMap<CString> awaited = ProvisionalTotalsOf(reference);
  int differences = 0;
  for (IWorkItem* row : RowsOf(&checked)) {
    const auto total = awaited.extract(PlainNameOf(*row));
    if (!total || total.mapped() == row->GetTotalPrice()) continue;
    Mark(*row, eQuanCheckType::Compare, check_key::kTotalPrice);
    ++differences;
  }
  for (const auto& [name, total] : awaited) {
    if (!total.empty()) ++differences;
  }
  return Findings::Of(differences, tolerated);
}

}  // namespace zentrix
