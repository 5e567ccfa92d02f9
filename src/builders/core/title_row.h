#pragma once

#include "host/grid.h"

namespace zentrix {

// Appends a row without an item that shows the title in the second column, if the grid has one.
CQuanRow& AppendTitleRow(IQuanInfoList& list, const CGridColumnSet& columns, TextView title);

}  // namespace zentrix
