#pragma once

#include "host/configuration.h"
#include "host/project.h"

namespace zentrix {

// Which report columns fill the table's fields, by its name and side and by the project's style,
// program type and pricing. Null when the host has no mapping for it.
const MappingList* FindMapping(IProject& project, const IQuantityMgr& table);

}  // namespace zentrix
