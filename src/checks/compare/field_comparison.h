#pragma once

#include <span>
#include <vector>

#include "checks/compare/findings.h"
#include "host/check_records.h"
#include "host/project.h"

namespace zentrix {

// How one compare key tells whether two rows agree.
struct FieldRule {
  TextView key;
  const CString& (IWorkItem::*read)() const;
  bool (*agrees)(TextView reference, TextView checked);
};

// The compare items of one table, ready to be run over its pairs of rows. Keys that concern no
// field are left out.
class FieldComparison {
 public:
  // `project` holds the same-price threshold; when it is null, the threshold is 0.
  FieldComparison(std::span<const tagLOGICITEMCFG> items, TextView referenceTableName,
                  IProject* project);

  // Marks the checked row with the key of each field that differs. The same-price mark is no
  // difference.
  Findings CompareRowFields(const IWorkItem& reference, IWorkItem& checked) const;

 private:
  // One key of a compare item.
  struct tagCMPITEM {
    const FieldRule* rule;  // Null for the same-price key.
    bool tolerated;
  };

  std::vector<tagCMPITEM> items_;
  double samePricePercent_ = 0;
};

}  // namespace zentrix
