// A renovation bid's "表三" reports price materials and equipment among the work. Those rows are
// listed in reports of their own, and are taken out before the import.
#pragma once

#include "frame/components.h"
#include "host/text.h"
#include "report/trpt_document.h"

namespace zentrix {

// Goes by the file's name, not by the folders above it.
bool ListsMaterialsAmongWork(TextView reportPath);

// The code followed by the name of everything in the folder's material and equipment reports. Those
// are saved again. Throws karbel::Exception when one cannot be read or saved.
TextSet CollectMaterialKeys(TextView folder, ePrjPhaseType phase);

// Removes the rows that the keys or the exclusions, which may be null, list.
void RemoveExcludedRows(CTrptDocumentEx& document, const TextSet& materialKeys,
                        const IImportExclusions* exclusions);

}  // namespace zentrix
