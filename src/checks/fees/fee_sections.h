// A fee table often lists its items twice: for the building works and for the installation works.
#pragma once

#include "frame/rows.h"
#include "host/text.h"

namespace zentrix {

inline constexpr TextView kBuildingPrefix = L"建筑";
inline constexpr TextView kInstallationPrefix = L"安装";

struct FeeHeadings {
  TextView building;
  TextView installation;
};

// The rows from `begin` up to, and without, `end`.
struct FeeSection {
  int begin = 0;
  int end = 0;
};

struct FeeSections {
  FeeSection building;
  FeeSection installation;
};

// Which parts of the works the project has bills for.
struct PartsHeld {
  bool building = false;
  bool installation = false;
};

// Where only one heading is found, or none, and the project has both parts, the other section
// starts where the first rows of the known one recur. If they do not, it is the first row alone.
// A table without a heading lists the items of the one part that the project has, and otherwise
// of the building works.
FeeSections FindFeeSections(const RowList& rows, const FeeHeadings& headings, PartsHeld held);

}  // namespace zentrix
