/*
 * Sets up the host that the tests run against, with its folders, default settings and started
 * plug-in, and turns short row descriptions into table items. MarksOf and ColumnOf read the
 * results back in a form that a test can compare at once.
 */
#include "support/test_host.h"

#include <utility>

#include "frame/rows.h"
#include "frame/settings.h"

namespace zentrix::test {

// Adds to the end, so rows already in the table stay. Entries of row.fields are set after the
// named members and win where both give the same field.
void AppendRows(standin::Table& table, const std::vector<Row>& rows) {
  static constexpr std::pair<TextView, CString Row::*> kFields[] = {
      {field::kOrder, &Row::order},
      {field::kCode, &Row::code},
      {field::kName, &Row::name},
      {field::kCharacter, &Row::character},
      {field::kUnit, &Row::unit},
      {field::kAmount, &Row::amount},
      {field::kComPrice, &Row::price},
      {field::kTotalPrice, &Row::total},
      {field::kMaterialName, &Row::material},
      {field::kMaterialType, &Row::materialType},
      {field::kAvePrice, &Row::avePrice},
      {field::kRemark, &Row::remark},
  };
  for (const Row& row : rows) {
    standin::Item& item = table.InsertItem(table.GetCount());
    for (const auto& [name, member] : kFields) item.SetField(name, row.*member);
    for (const auto& [name, text] : row.fields) item.SetField(name, text);
    item.SetItemType(row.type);
    item.SetExcluded(row.excluded);
  }
}

Marks MarksOf(const IQuantityMgr& table) {
  Marks marks;
  for (int i = 0; i < table.GetCount(); ++i) {
    // The entry for a row is created inside this loop, so a row without keys does not appear in
    // the result.
    for (const CString& key : table.GetAt(i)->GetErrorKeys()) marks[i].insert(key);
  }
  return marks;
}

CTextArray ColumnOf(const IQuantityMgr& table, TextView field) {
  CTextArray texts;
  for (const IWorkItem* row : RowsOf(&table)) texts.push_back(row->GetField(field));
  return texts;
}

// Folders and settings are in place before the plug-in starts. The temporary folder alone is
// registered with a closing separator.
TestHost::TestHost() : activator(std::make_unique<CZentrixBundleActivator>()) {
  for (const TextView name : {TextView(folder::kReportTemplates), TextView(folder::kPhase),
                              TextView(folder::kReportLists)}) {
    installation.folders[CString(name)] = files.Path(name);
  }
  installation.folders[folder::kTemporary] = files.Path(folder::kTemporary) + L"/";
  SetStyle(kSubstation);
  SetInfo(ePrjInfoEnum::PricingMode, ePriceModeEnumToText(ePriceModeEnum::Composite));
  activator->start(&framework.Context());
}

void TestHost::SetProgramType(eBaoPrjTypeEnum type) {
  project.GetPrjInfo().SetValue(eProgramEnumToText(eProgramEnum::ProgramType),
                                eBaoPrjTypeEnumToText(type));
}

void TestHost::SetProgramInfo(eProgramEnum key, TextView value) {
  project.GetProgramInfo().SetValue(eProgramEnumToText(key), value);
}

void TestHost::SetInfo(ePrjInfoEnum key, TextView value) { zentrix::SetInfo(project, key, value); }

CString TestHost::Info(ePrjInfoEnum key) { return zentrix::Info(project, key); }

// Marks the table as imported, which a table taken straight from project.AddTable is not told
// here.
standin::Table& TestHost::AddTable(TextView unitKey, TextView name, const std::vector<Row>& rows,
                                   standin::TableTraits traits) {
  standin::Table& table = project.AddTable(unitKey, name, traits);
  table.SetImported() = true;
  AppendRows(table, rows);
  return table;
}

}  // namespace zentrix::test
