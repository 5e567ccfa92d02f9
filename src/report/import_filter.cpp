#include "report/import_filter.h"

#include <algorithm>

#include "frame/settings.h"
#include "host/foundation.h"
#include "report/merged_cells.h"
#include "report/trpt_document.h"

namespace zentrix {
namespace {

// Such as "1J-2-3".
bool IsOverhaulCode(TextView text) {
  return Contains(ToUpper(text), L"J") && std::ranges::count(text, L'-') == 2;
}

void ApplyRule(CTrptDocumentEx& document, const tagIMPORTRULE& rule) {
  if (rule.kind == L"allFilt") {
    document.RemoveAllRecords();
  } else if (rule.kind == L"fieldFilt") {
    for (int i = 0; i < document.GetRecordCount(); ++i) {
      document.GetRecordItem(i).SetFieldOfStr(rule.field, {});
    }
  } else if (rule.kind == L"fieldCheck") {
    RemoveRows(document, [&](const CTrptRecordEx& record) {
      return rule.values.contains(record.GetFieldOfStr(rule.field));
    });
  } else if (rule.kind == L"spe_JxCheck") {
    RemoveRows(document, [&](const CTrptRecordEx& record) {
      return IsOverhaulCode(record.GetFieldOfStr(rule.field));
    });
  }
}

}  // namespace

void CImportFilter::Run(TextView folder, IProject& project) {
  folder_ = folder;
  const auto* files = Tessalib::GetImportHandleConfig().GetHandleRules(
      Info(project, ePrjInfoEnum::Phase), Info(project, ePrjInfoEnum::Style));
  if (!files) return;
  for (const tagIMPORTFILE& entry : *files) FilterFile(entry);
}

void CImportFilter::FilterFile(const tagIMPORTFILE& entry) const {
  const CString path = folder_ + entry.fileName;
  CTrptDocumentEx document;
  try {
    document.LoadFromFile(path);
  } catch (const karbel::Exception&) {
    return;
  }
  for (const tagIMPORTRULE& rule : entry.rules) ApplyRule(document, rule);
  document.SaveToFile(path);
}

}  // namespace zentrix
