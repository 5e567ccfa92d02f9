/*
 * Fills a table from one report file. The importer loads the report, finds the host's mapping and
 * the report's description, builds a column for each mapped entry that the description knows, and
 * then turns row after row into items. In a renovation report the material rows must go before the
 * columns are built, because columns note merged cells by row. An exception on the way ends the
 * import and leaves the table marked as not imported.
 */
#include "report/report_import.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "frame/settings.h"
#include "host/files.h"
#include "host/names.h"
#include "host/toolkit.h"
#include "report/renovation_rows.h"
#include "report/report_columns.h"
#include "report/report_mapping.h"
#include "report/trpt_document.h"

namespace zentrix {
namespace {

using lumivane::report::CReportConfigFile;

constexpr TextView kRowNumberField = L"报表行号";
constexpr TextView kProvisionalWorksTable = L"专业工程暂估价表";
constexpr int kBillPlaces = 3;

// Tries the path as given, then with half-width brackets in the file's name, so "表（一）.trpt" can be
// found as "表(一).trpt". The folders keep their spelling.
std::optional<CString> FindReport(const CString& path) {
  if (CFileToolkit::FileExist(path)) return path;
  const CString name = CFileToolkit::GetFileLogicName(path);
  CString plain = path.substr(0, path.size() - name.size()) + HalfWidthBrackets(name);
  return CFileToolkit::FileExist(plain) ? std::optional(std::move(plain)) : std::nullopt;
}

// The description lies beside the data file under the same name. When it is not there, the project
// is asked once to prepare its report files, and the file is looked for again.
std::optional<CReportConfigFile> LoadDescription(TextView reportPath, IProject& project) {
  reportPath.remove_suffix(CFileToolkit::GetFileExtendName(reportPath).size());
  const CString path = Concat(reportPath, kDescriptionExtension);
  if (!CFileToolkit::FileExist(path)) project.PrepareReportFiles();
  if (!CFileToolkit::FileExist(path)) return std::nullopt;
  CReportConfigFile description;
  description.loadConfigFile(path);
  return description;
}

bool IsPartBill(TextView tableName) {
  using enum eProjectItemType;
  return std::ranges::any_of(
      std::array{Building, Installation, Undivided, Dismantling},
      [tableName](eProjectItemType part) { return tableName == eProjectItemTypeToText(part); });
}

// The text is cleared, not converted, when it holds anything but digits and points: "12.5" stays,
// while "1,200" and "5%" become empty.
void KeepNumberText(CString& text) {
  if (!std::ranges::all_of(text, [](wchar_t c) { return IsDigit(c) || c == L'.'; })) text.clear();
}

// A merged cell is repeated down its rows, so a small report can spell out any amount of text.
std::uint64_t MostCharactersIn(TextView path) {
  constexpr std::uint64_t kAlways = 4'000'000;
  constexpr std::uint64_t kPerByte = 8;
  const karbel::access::CFileDataReadStream file(win32::CreateFileW(path, win32::FileAccess::Read));
  // A file of 1,000 bytes may give 4,000,000 + 8 × 1,000 = 4,008,000 characters.
  return kAlways + kPerByte * file.GetRemaining();
}

// One import of one report.
class CTrptImporter {
 public:
  CTrptImporter(IProject& project, IQuantityMgr& table, ImportMode mode)
      : project_(project),
        table_(table),
        standard_(mode == ImportMode::Default || mode == ImportMode::Standard),
        provisional_(table.GetName() == kProvisionalWorksTable) {}

  // The order matters: the supply reports are read before the table is marked, and the rows are
  // removed before the columns are mapped.
  void Run(const CString& path, const IImportExclusions* exclusions) {
    table_.BeginImport();
    document_.LoadFromFile(path);
    charactersLeft_ = MostCharactersIn(path);
    const bool mixed = table_.IsSecondSide() && ListsMaterialsAmongWork(path);
    const TextSet materialKeys = mixed ? MaterialKeysBeside(path) : TextSet();
    // Set before the mapping is looked up, so a report without a mapping or a description counts
    // as imported, with no items.
    table_.SetImported() = true;

    const MappingList* mapping = FindMapping(project_, table_);
    const auto description = mapping ? LoadDescription(path, project_) : std::nullopt;
    if (!description) return;
    if (mixed && IsRenovation(StyleOf(project_))) {
      RemoveExcludedRows(document_, materialKeys, exclusions);
      // The file itself loses the rows too, so a later reading of it does not meet them again.
      document_.SaveToFile(path);
    }
    MapColumns(*mapping, *description);
    // Must be known before the first record, since ImportRecord reads it.
    orderIsCode_ = TakesOrderAsCode(*mapping);
    for (int row = 0; row < document_.GetRecordCount(); ++row) ImportRecord(row);
  }

 private:
  struct MappedColumn {
    std::unique_ptr<ReportColumn> source;
    CString targetField;
  };

  TextSet MaterialKeysBeside(TextView path) const {
    if (!Contains(Info(project_, ePrjInfoEnum::Style), L"技改")) return {};
    return CollectMaterialKeys(CFileToolkit::GetFileDirectory(path), PhaseOf(project_));
  }

  // The first rule that fits wins. Without one the result is empty, and each data column keeps the
  // precision of its description.
  std::optional<int> FixedPlaces() const {
    const Edition edition = CurrentEdition();
    if ((standard_ && table_.IsSecondSide()) || ImportsToSixPlaces(edition, StyleOf(project_))) {
      return CellRules::kFullPlaces;
    }
    if (ImportsBillsToThreePlaces(edition) && table_.IsMaterialKind() &&
        IsPartBill(table_.GetName())) {
      return kBillPlaces;
    }
    return std::nullopt;
  }

  void MapColumns(const MappingList& mapping, const CReportConfigFile& description) {
    const CCommToolkit::ConfigColumnMap described = CCommToolkit::GetConfigColumnMap(description);
    const CellRules rules{.spreadsMergedCells = standard_, .places = FixedPlaces()};
    for (const auto& [sourceColumn, targetField] : mapping) {
      const auto column = described.find(HalfWidthBrackets(sourceColumn));
      // A mapped column that the description lacks is skipped, and its target field is not set
      // from the report.
      if (column == described.end()) continue;
      columns_.push_back({ReportColumn::Make(document_, column->second, rules), targetField});
    }
  }

  // Some bills print their codes in the order column.
  bool TakesOrderAsCode(const MappingList& mapping) const {
    // A mapped code column rules the exchange out, even if its cells turn out empty.
    const bool codeMapped = std::ranges::any_of(
        mapping, [](const tagCOLUMNMAPPING& entry) { return entry.targetField == field::kCode; });
    return table_.GetTableKind() == TableKind::Bill && !codeMapped &&
           !IsRenovation(StyleOf(project_)) && !project_.HasProgramType() &&
           table_.GetName() != table_name::kBidSummary;
  }

  void ImportRecord(int row) {
    const int index = table_.GetCount();
    // The item goes in before its texts are known. It is the last one, so taking it out again
    // moves no other item.
    IWorkItem& item = table_.InsertItem(index);
    item.SetField(kRowNumberField, CStringToolkit::IntToStr(row));
    // FillFields must run first, because the material code is read from the item it has just
    // filled.
    if (!FillFields(item, row) ||
        (provisional_ && item.GetMaterialCode() == row_name::kListedByOwner)) {
      table_.RemoveAt(index);
      return;
    }
    // In the provisional works table a row without a material code is a heading. In other tables
    // each kept row becomes a bill item.
    const bool heading = provisional_ && item.GetMaterialCode().empty();
    item.SetItemType(heading ? ItemType::Heading : ItemType::Bill);
    if (orderIsCode_ && item.GetCode().empty()) {
      // The order is copied before it is cleared. An order of "A-1" with an empty code becomes the
      // code "A-1" with an empty order.
      item.SetField(field::kCode, item.GetOrder());
      item.SetField(field::kOrder, {});
    }
  }

  // False when every text is empty.
  bool FillFields(IWorkItem& item, int row) {
    bool filled = false;
    for (const auto& [source, targetField] : columns_) {
      CString text = source->GetCellText(row);
      // Compared before the subtraction, because the unsigned count would wrap around below zero.
      // The exception ends the whole import.
      if (text.size() > charactersLeft_) throw std::length_error("report text");
      charactersLeft_ -= text.size();
      if (targetField == TextView(field::kAmount)) KeepNumberText(text);
      // Tested after KeepNumberText, so a row whose only text was a cleared amount counts as
      // empty.
      filled = filled || !text.empty();
      item.SetField(targetField, std::move(text));
    }
    return filled;
  }

  IProject& project_;
  IQuantityMgr& table_;
  bool standard_;
  bool provisional_;
  bool orderIsCode_ = false;
  // One allowance for the cells of the whole import, set in Run from the file's size.
  std::uint64_t charactersLeft_ = 0;
  CTrptDocumentEx document_;
  // The columns refer to document_, so they are declared after it and destroyed before it.
  std::vector<MappedColumn> columns_;
};

}  // namespace

// Nothing happens for a null project or table. When no file is found the table is not touched, so
// its imported flag keeps its former state. A failure is not passed on to the caller; the flag
// tells of it.
void CTrptToQuantity::Import(const CString& trptPath, IProject* project, IQuantityMgr* table,
                             ImportMode mode, const IImportExclusions* exclusions) {
  if (!project || !table) return;
  try {
    if (const auto path = FindReport(trptPath)) {
      CTrptImporter(*project, *table, mode).Run(*path, exclusions);
    }
  } catch (...) {
    table->SetImported() = false;
  }
}

}  // namespace zentrix
