#pragma once

#include "checks/compare/findings.h"
#include "checks/tallies.h"
#include "host/project.h"

namespace zentrix {

// A table has a list of compare items for each.
enum class ComparePurpose { File, PriceAnalysis };

// Compares two tables row by row: drops the checked table's earlier comparison marks, marks its new
// and changed rows, and adds to `counts`. Lacking rows are counted and not marked. The n-th checked
// row of a key answers to the n-th reference row of that key, and a row beyond them is new; where
// markers on codes are ignored, a row answers first to a free reference row spelt as it is. In the
// tables of owner's materials, the rows of one material are merged on both sides, and where the
// reference has one row of a key, the checked rows of that key are chosen among by their material;
// where it has several, the tables that keep sections apart pair them within each section.
// Finds nothing when a table is null or has no compare items.
Findings CompareReportTable(IProject& project, IQuantityMgr* reference, IQuantityMgr* checked,
                            tagCMPCOUNTS& counts, ComparePurpose purpose = ComparePurpose::File);

}  // namespace zentrix
