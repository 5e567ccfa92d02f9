// The name and value pairs that go with a package's reports.
#pragma once

#include <vector>

#include "host/text.h"
#include "report/package/work_folder.h"

namespace zentrix {

// Travels in a package's report archive.
inline constexpr TextView kVariableFile = L"报表变量列表.xml";

struct tagREPORTVAR {
  CString name;
  CString value;
};

// In the order found; a name may occur more than once.
using VariableList = std::vector<tagREPORTVAR>;

// Appends the variables of kVariableFile, if this import unzipped one and it is well-formed.
void ReadReportVariables(const WorkFolder& folder, VariableList& variables);
// Leaves the list in the folder for the host. Throws karbel::Exception when it cannot.
void WriteVariableList(const WorkFolder& folder, const VariableList& variables);

}  // namespace zentrix
