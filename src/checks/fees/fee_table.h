#pragma once

#include "frame/rows.h"
#include "frame/settings.h"
#include "host/configuration.h"
#include "host/project.h"

namespace zentrix {

// A fee or summary table under check or comparison, with the settings that its rules go by.
struct FeeTable {
  FeeTable(IProject& owner, IQuantityMgr& hostTable, TextView configuredName, TextView unit)
      : project(owner), table(hostTable), name(configuredName), unitKey(unit) {}

  int RowCount() const { return static_cast<int>(rows.size()); }

  // The items configured for this table in the project's style, else in any style. May be null.
  const IItemCCMgr* FindItems(const ItemMgrQuery& query) const {
    const IRptChkCmpMgr& configuration = Tessalib::GetRptChkCmpMgr();
    const IItemCCMgr* items = configuration.GetItemMgr(name + styleText, query);
    return items ? items : configuration.GetItemMgr(name, query);
  }

  IProject& project;
  IQuantityMgr& table;
  // The name that its items are configured under; in a comparison, the reference table's.
  const CString name;
  const CString unitKey;
  const RowList rows = RowsOf(&table);
  const Edition edition = CurrentEdition();
  const Style style = StyleOf(project);
  const CString styleText = Info(project, ePrjInfoEnum::Style);
};

}  // namespace zentrix
