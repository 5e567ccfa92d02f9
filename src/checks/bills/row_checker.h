#pragma once

#include <vector>

#include "checks/bills/checked_report.h"
#include "frame/rows.h"

namespace zentrix {

struct RowRule;

// The checks of one check item that need nothing but the row: its fields are filled in and its
// prices multiply out.
class CCheckBillRow {
 public:
  // Numbers of rows. A row counts once in each, however many rules it breaks.
  struct Failures {
    int fields = 0;
    int logic = 0;
  };

  // `key` names one rule, or several joined by ",". A name that is not known checks nothing.
  CCheckBillRow(const CheckedReport& report, TextView key);

  // Marks each row with the keys of the rules it breaks. Excluded rows pass.
  Failures CheckField(const RowList& rows) const;

 private:
  bool Breaks(const RowRule& rule, const IWorkItem& row) const;

  const CheckedReport& report_;
  std::vector<const RowRule*> rules_;
};

}  // namespace zentrix
