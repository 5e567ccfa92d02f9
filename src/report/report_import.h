#pragma once

#include "frame/components.h"

namespace zentrix {

// Turns a report data file into the items of a table. The host's configuration says which column
// fills which field, and the report's description how each column is formed.
class CTrptToQuantity final : public ITrptToQuantity {
 public:
  void Import(const CString& trptPath, IProject* project, IQuantityMgr* table, ImportMode mode,
              const IImportExclusions* exclusions) override;
};

}  // namespace zentrix
