#include "app/setup.h"

#include <algorithm>

#include "app/views.h"
#include "host/files.h"
#include "host/foundation.h"
#include "platform/encoding.h"

namespace standin {
namespace {

// Project information goes by its name or by its number.
CString InfoKey(const CString& key) {
  if (key.empty() || !std::ranges::all_of(key, IsDigit)) return key;
  return ePrjInfoEnumToText(ePrjInfoEnum{CStringToolkit::StrToIntW(key)});
}

void LoadValues(const ConfigEntry& values, Settings& settings) {
  for (const auto& [key, value] : values.Members()) settings.SetValue(InfoKey(key), value.Text());
}

// A misspelt edition would run with the rules of edition 0.
CString ReadEdition(const ConfigEntry& entry) {
  const CString text = entry.Text();
  if (eProviceSoftToText(TextToeProviceSoft(text)) != text) entry.Fail(L"names no edition");
  return text;
}

void LoadSettings(Host& host, const ConfigEntry& settings, const Options& options) {
  settings.Allow({"edition", "grid_province", "table", "project", "program", "standard_values"});
  host.installation.edition = ReadEdition(settings["edition"]);
  host.baseConfig.SetValue(L"网省", settings["grid_province"].TextOr());
  LoadValues(settings["program"], host.project.GetProgramInfo());
  LoadValues(settings["standard_values"], host.model->standardValues);

  Settings& info = host.project.GetPrjInfo();
  for (const ePrjInfoEnum key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                                 ePrjInfoEnum::SamePriceBaseline}) {
    info.SetValue(ePrjInfoEnumToText(key),
                  options.limit ? baseline::kPriceLimit : baseline::kAverage);
  }
  LoadValues(settings["project"], info);
  for (const auto& [key, value] : options.settings) info.SetValue(InfoKey(key), value);
}

void LoadMarks(Host& host, const ConfigEntry& marks) {
  marks.Allow({"field", "logic", "compare"});
  for (const auto& [name, type] :
       {std::pair("field", eQuanCheckType::Field), std::pair("logic", eQuanCheckType::PriceLogic),
        std::pair("compare", eQuanCheckType::Compare)}) {
    for (const auto& [key, fields] : marks[name].Members())
      host.ruleKeys.Add(type, key, fields.Texts());
  }
}

void LoadRows(const ConfigEntry& rows, Table& table) {
  for (const ConfigEntry& row : rows.Elements()) {
    Item& item = table.InsertItem(table.GetCount());
    item.SetItemType(ItemType::Bill);
    for (const auto& [field, text] : row.Members()) item.SetField(field, text.Text());
  }
}

std::vector<LibraryBill> ReadLibraryBills(const ConfigEntry& rows) {
  std::vector<LibraryBill> bills;
  for (const ConfigEntry& row : rows.Elements()) {
    row.Allow({"code", "name", "unit"});
    bills.emplace_back(row["code"].Text(), row["name"].Text(), row["unit"].Text());
  }
  return bills;
}

void LoadLibraries(Host& host, const ConfigEntry& libraries) {
  libraries.Allow({"bills", "key_bills", "owner_materials", "price_ranges"});
  for (const auto& [name, rows] : libraries["bills"].Members()) {
    host.resources->libraries.emplace_back(name, ReadLibraryBills(rows));
  }

  const ConfigEntry keyBills = libraries["key_bills"].Allow({"building", "installation"});
  LoadRows(keyBills["building"], *host.model->GetLibraryByKind(KeyBillLibrary::Building));
  LoadRows(keyBills["installation"], *host.model->GetLibraryByKind(KeyBillLibrary::Installation));

  const ConfigEntry materials = libraries["owner_materials"].Allow({"general", "line", "network"});
  LoadRows(materials["general"], *host.model->GetLibrary(MaterialLibrary::General));
  LoadRows(materials["line"], *host.model->GetLibrary(MaterialLibrary::Line));
  LoadRows(materials["network"], *host.model->GetLibrary(MaterialLibrary::Network));

  for (const auto& [bill, rows] : libraries["price_ranges"].Members()) {
    const CString unitKey = eExcelTypeToText(eExcelType::PriceRange);
    LoadRows(rows, host.project.AddTable(unitKey, PriceRangeTableOf(bill), {}));
  }
}

ViewDefinition ReadView(const ConfigEntry& entry, const ConfigEntry& columnSets) {
  entry.Allow({"grid", "tables", "columns"});
  ViewDefinition view{.gridName = entry["grid"].Text(), .tables = entry["tables"].Texts()};
  const ConfigEntry sets = columnSets[ToUtf8(entry["columns"].Text())];
  if (!sets) entry["columns"].Fail(L"names no entry of /columns");
  sets.Allow({"bill", "material", "fee"});
  for (const auto& [name, kind] :
       {std::pair("bill", TableKind::Bill), std::pair("material", TableKind::Material),
        std::pair("fee", TableKind::Fee)}) {
    for (const auto& [key, header] : sets[name].Members()) {
      view.columns[kind].push_back({.key = key, .header = header.Text()});
    }
  }
  return view;
}

TextMap<ViewDefinition> ReadViews(const ConfigEntry& file) {
  file.Allow({"views", "columns"});
  TextMap<ViewDefinition> views;
  for (const CString& name : ViewNames())
    views[name] = ReadView(file["views"][ToUtf8(name)], file["columns"]);
  return views;
}

}  // namespace

const TableDefinition* Setup::FindTable(TextView name) const {
  const auto found = std::ranges::find(tables, name, &TableDefinition::name);
  return found == tables.end() ? nullptr : &*found;
}

Setup SetUp(Host& host, const Options& options) {
  const CString root = CFileToolkit::FormatDirectory(
      options.configFolder.value_or(CLibToolkit::GetAppModulePath() + L"config"));
  for (const wchar_t* name : {folder::kReportTemplates, folder::kPhase, folder::kReportLists}) {
    host.installation.folders[name] = root + name;
  }
  const ConfigEntry settings = ConfigEntry::Load(root, L"settings.json");
  LoadSettings(host, settings, options);
  LoadMarks(host, ConfigEntry::Load(root, L"marks.json"));
  LoadLibraries(host, ConfigEntry::Load(root, L"libraries.json"));

  Setup setup{.tables = LoadTables(host, ConfigEntry::Load(root, L"tables.json")),
              .views = ReadViews(ConfigEntry::Load(root, L"views.json")),
              .chosenTable = options.table.value_or(settings["table"].Text())};
  if (!setup.FindTable(setup.chosenTable)) {
    throw UsageError(ToUtf8(Concat(root, L"tables.json has no table ", setup.chosenTable)));
  }
  return setup;
}

}  // namespace standin
