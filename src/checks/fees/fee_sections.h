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
  // Nothing divides the table between the parts: one section holds every row, and each of its
  // items serves every part.
  bool listsOnce = false;
};

// Which parts of the works the project has bills for.
struct PartsHeld {
  bool building = false;
  bool installation = false;
};

// A section starts at the last row that begins with its heading, else at the first row that begins
// with its part's prefix. In a project with both parts, a section not found so starts where the
// first rows of the other recur, or else is the first row alone; but where neither is found and
// the first rows do not recur, nothing divides the table. A table that nothing divides lists its
// items once: in the installation section where the project has only that part, else in the
// building one.
FeeSections FindFeeSections(const RowList& rows, const FeeHeadings& headings, PartsHeld held);

}  // namespace zentrix
