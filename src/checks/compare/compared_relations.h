// Which of the host's report relations a comparison follows, and to which tables they lead.
#pragma once

#include <initializer_list>

#include "host/configuration.h"
#include "host/project.h"

namespace zentrix {

// The names of the two tables that a relation compares.
struct Sources {
  TextView reference;
  TextView checked;
};

// The relation's own table on both sides, unless that is a merged one.
Sources SourcesOf(const tagRPTREL& relation);
// Likewise, but a breakdown of prices is held against the tender's table that it breaks down.
Sources EvaluationSourcesOf(const tagRPTREL& relation);

// The relations of the project's program type and style, without the owner's purchases of an
// industry network.
RelationList ProgramRelations(IProject& project, ePrjPhaseType kind);
// The relations of the project's style, whatever its program type.
RelationList StyleRelations(IProject& project, ePrjPhaseType kind);
// Those that the current bid is compared by, in this edition, phase and pricing mode.
RelationList CurrentUnitRelations(IProject& project);

// The names of the style's compared tables that contain one of the words.
CTextArray ComparedTables(IProject& project, ePrjPhaseType kind,
                          std::initializer_list<TextView> words);

// Whether the configured fee items apply to the summary of the current bid.
bool ComparesSummaryByItems(IProject& project);

}  // namespace zentrix
