// What a package's extension says about it.
#pragma once

#include <optional>
#include <span>

#include "host/text.h"
#include "host/vocabulary.h"

namespace zentrix {

// Entries of a project file. Those of a tender-bill file are in namespace file_name.

inline constexpr TextView kAttributeDocument = L"工程属性.xmdx";

enum class ImportRoute { TenderBill, ProjectFile };

// What a project file is called in a message, and which check it has to pass.
struct tagFILEKIND {
  TextView text;
  bool isRenovation = false;
  bool checkRegion = false;
};

struct PackageFamily {
  TextView extension;  // In lower case, with its dot.
  ImportRoute route = ImportRoute::TenderBill;
  std::span<const TextView> entries;  // What an import extracts.
  bool hasVariableFile = false;

  // The rest concerns project files only.
  tagFILEKIND kind;
  bool takeRegionPlugin = false;
  bool skipOverview = false;
  std::optional<eHyPwTypeEnum> industryRules;
};

// In lower case, with its dot.
CString ExtensionOf(TextView path);

// A file of an unknown extension is a tender-bill file of which nothing is extracted.
const PackageFamily& FamilyOf(TextView path);

}  // namespace zentrix
