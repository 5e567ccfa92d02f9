#pragma once

#include "host/project.h"

namespace zentrix {

// Looks the tender's bill items up in the standard bill libraries, and writes what it finds into
// each item's tagKUMATCH. An item that once matched in full keeps that status.
class CKuMatcher {
 public:
  // False, with nothing matched, when the host offers no resource service.
  bool Run(IProject& project);
};

}  // namespace zentrix
