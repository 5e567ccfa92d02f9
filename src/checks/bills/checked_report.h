#pragma once

#include "host/project.h"
#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

// The table under check, with the settings that hold for all its rows. Lives for one check.
struct CheckedReport {
  IProject& project;
  IQuantityMgr& table;
  TextView name;
  bool tender;  // Checked as part of a tender file, which holds no prices yet.
  Style style;
  CString editionText;
};

}  // namespace zentrix
