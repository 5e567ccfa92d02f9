/*
 * Gathers a key, code plus name, for the rows of a folder's supply reports, and later removes the
 * rows of a work report whose key is among them. The supply reports are recognised by phase and
 * file name. The removal rebuilds the key from a row's basis and name, so both ways of forming it
 * must stay in step. Rows can also go by name alone, through the exclusions.
 */
#include "report/renovation_rows.h"

#include <array>

#include "host/files.h"
#include "host/report_library.h"
#include "report/merged_cells.h"

namespace zentrix {
namespace {

struct SupplyReports {
  std::array<TextView, 2> tenderFiles;
  std::array<TextView, 2> bidFiles;
  TextView nameField;
  TextView quantityField;
};

constexpr SupplyReports kSupplyReports[] = {
    {.tenderFiles = {L"甲供主要材料量.trpt", L"乙供主要材料量.trpt"},
     .bidFiles = {L"甲供主材汇总表.trpt", L"乙供主材汇总表.trpt"},
     .nameField = L"材料名称",
     .quantityField = L"设计用量"},
    {.tenderFiles = {L"甲供设备表.trpt", L"乙供设备表.trpt"},
     .bidFiles = {L"甲供设备汇总表.trpt", L"乙供设备汇总表.trpt"},
     .nameField = L"设备名称",
     .quantityField = L"数量"},
};

// The file's name is lowered before the search, so the names in kSupplyReports must stay in lower
// case to be found. A phase other than Tender takes the bid names.
const SupplyReports* FindSupplyReports(TextView path, ePrjPhaseType phase) {
  const CString file = ToLower(CFileToolkit::GetFileLogicName(path));
  for (const SupplyReports& kind : kSupplyReports) {
    const auto& names = phase == ePrjPhaseType::Tender ? kind.tenderFiles : kind.bidFiles;
    if (ContainsAny(file, names)) return &kind;
  }
  return nullptr;
}

void AddMaterialKeys(TextView path, const SupplyReports& kind, TextSet& keys) {
  karbel::access::CTrptDocument report;
  report.LoadFromFile(path);
  for (int i = 0; i < report.GetRecordCount(); ++i) {
    const auto has = [&](TextView field) { return !report.GetFieldOfStr(i, field).empty(); };
    // A row with nothing but a name is a heading.
    if (has(kind.nameField) && (has(L"规格型号") || has(kind.quantityField) || has(L"单位"))) {
      // The code "配C0101" with the name "电缆" gives the key "C0101电缆".
      keys.insert(RemoveAll(report.GetFieldOfStr(i, L"编码"), L"配") +
                  report.GetFieldOfStr(i, kind.nameField));
    }
  }
  report.SaveToFile(path);
}

// "C0101（甲供）" gives "C0101".
CString WithoutRemark(TextView basis) {
  const auto open = basis.find(L'（');
  const auto close = basis.find(L'）');
  // With a closing bracket alone, `open` is npos and so greater than `close`, and the text stays
  // whole. In "C0101（甲供）" the brackets are at 5 and 8, so four characters go.
  if (close == TextView::npos || close < open) return CString(basis);
  return RemoveAll(basis, basis.substr(open, close - open + 1));
}

}  // namespace

bool ListsMaterialsAmongWork(TextView reportPath) {
  return Contains(CFileToolkit::GetFileLogicName(reportPath), L"表三");
}

TextSet CollectMaterialKeys(TextView folder, ePrjPhaseType phase) {
  TextSet keys;
  for (const CString& path : CFileToolkit::ReadDirectory(folder)) {
    if (const auto* kind = FindSupplyReports(path, phase)) AddMaterialKeys(path, *kind, keys);
  }
  return keys;
}

void RemoveExcludedRows(CTrptDocumentEx& document, const TextSet& materialKeys,
                        const IImportExclusions* exclusions) {
  const std::set<CString>* excluded = exclusions ? exclusions->GetExcludedNames() : nullptr;
  RemoveRows(document, [&](const CTrptRecordEx& record) {
    const CString name = record.GetFieldOfStr(L"项目名称");
    return materialKeys.contains(WithoutRemark(record.GetFieldOfStr(L"编制依据")) + name) ||
           (excluded && excluded->contains(name));
  });
}

}  // namespace zentrix
