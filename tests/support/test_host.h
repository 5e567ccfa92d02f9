// A running host with the plug-in started, and a project in a few lines:
//
//   TestHost host;
//   auto& bill = host.AddTable(kTender, kBill, {Heading(L"010101", L"土方"),
//                                               {.code = L"010101001001", .amount = L"4"}});
//   host.items.AddBillItems(kBill, {}, {{.key = L"unit"}});
//   ...
//   EXPECT_EQ(MarksOf(bill), (Marks{{1, {L"unit"}}}));
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "frame/activator.h"
#include "model/host.h"
#include "support/temp_folder.h"

namespace zentrix::test {

struct Row {
  CString order;
  CString code;
  CString name;
  CString character;
  CString unit;
  CString amount;
  CString price;  // The composite unit price.
  CString total;
  CString material;      // field::kMaterialName.
  CString materialType;  // field::kMaterialType.
  CString avePrice;
  CString remark;
  std::map<CString, CString> fields;  // Any others.
  ItemType type = ItemType::Bill;
  bool excluded = false;
};

inline Row Heading(TextView code, TextView name) {
  return {.code = CString(code), .name = CString(name), .type = ItemType::Heading};
}

inline Row Fee(TextView order, TextView name, TextView total = {}, TextView remark = {}) {
  return {.order = CString(order),
          .name = CString(name),
          .total = CString(total),
          .remark = CString(remark)};
}

void AppendRows(standin::Table& table, const std::vector<Row>& rows);

inline constexpr standin::TableTraits kBillTable{};
inline constexpr standin::TableTraits kMaterialTable{.kind = TableKind::Material,
                                                     .materialKind = true};
inline constexpr standin::TableTraits kFeeTable{.kind = TableKind::Fee, .partKind = true};
inline constexpr standin::TableTraits kSummaryTable{.kind = TableKind::Fee, .summaryKind = true};

// The keys marked on each row that has any, by the row's index.
using Marks = std::map<int, std::set<CString>>;
Marks MarksOf(const IQuantityMgr& table);
// One field of every row.
CTextArray ColumnOf(const IQuantityMgr& table, TextView field);

inline constexpr Style kSubstation{16};

// Starts as a substation project priced by composite unit prices. Each folder of the installation
// is the subfolder of `files` with its name.
class TestHost : public standin::Host {
 public:
  TestHost();

  void SetEdition(int number) { installation.edition = eProviceSoftToText(Edition{number}); }
  void SetGridProvince(int number) {
    baseConfig.SetValue(L"网省", eProviceSoftToText(Edition{number}));
  }
  void SetStyle(Style style) { SetInfo(ePrjInfoEnum::Style, bpBillPrjStyleEnumToText(style)); }
  void SetStyle(int number) { SetStyle(Style{number}); }
  CString StyleText() { return Info(ePrjInfoEnum::Style); }
  void SetProgramType(eBaoPrjTypeEnum type);
  void SetProgramInfo(eProgramEnum key, TextView value);
  void SetInfo(ePrjInfoEnum key, TextView value);
  CString Info(ePrjInfoEnum key);

  // Becomes the current unit.
  standin::Unit& AddUnit(TextView name) { return project.GetUnitMgr().Add(name); }
  // An imported table.
  standin::Table& AddTable(TextView unitKey, TextView name, const std::vector<Row>& rows,
                           standin::TableTraits traits = kBillTable);

  TempFolder files;
  std::unique_ptr<CZentrixBundleActivator> activator;
};

}  // namespace zentrix::test
