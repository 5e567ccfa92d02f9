// One small project whose tables repeat their names, and every view that the builder service makes
// of it: the ground for the rules that must hold in all of them.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "checks/compare/compare_analysis.h"
#include "checks/fees/logic_check.h"
#include "frame/settings.h"
#include "support/view_test.h"

namespace zentrix::test {

inline constexpr TextView kEveryBidder[] = {L"投标人1", L"投标人2"};

// The editions that show some view in a way of their own, and one that shows none.
inline constexpr int kViewEditions[] = {0, 7, 14, 16, 20, 24, 25};

inline constexpr TextView kBaselines[] = {baseline::kPriceLimit, baseline::kAverage, L"投标人1"};

// The tables of the project. A bill repeats the name of an item and holds a row with nothing but
// a quantity; a fee table repeats the names of its items in each section, closes every section
// but the last with 小计, and gives its last heading the name of its first item; a table of
// materials repeats the name of one material and the whole of another, in a group of its own; the
// summary carries a 其中 line.
struct TableCase {
  CString name;
  standin::TableTraits traits;
  bool isFeeTable = false;
};

inline const TableCase kEveryTable[] = {
    {table_name::kBuildingBill, kBillTable},
    {table_name::kFeesAndTax, kFeeTable, true},
    {table_name::kFeesAndTaxPlain, kFeeTable, true},
    {table_name::kLumpSumMeasures, kFeeTable, true},
    {table_name::kBidSummary, kSummaryTable, true},
    {table_name::kOwnerPurchases, kMaterialTable},
    {table_name::kBidderMaterials, kMaterialTable},
};

// What a line of a fee or summary table means, written into a field of its own that no view reads,
// so that the invariants know it however the holder writes the line: the section of the price
// limit that it belongs to (-1 for the total), whether it is that section's heading, and its name
// as the limit spells it.
inline constexpr wchar_t kMeaning[] = L"meaning";
inline constexpr int kTotalSection = -1;

inline Row Meant(Row row, int section, bool isHeading, TextView name) {
  row.fields[kMeaning] =
      Concat(std::to_wstring(section), isHeading ? L"|heading|" : L"|fee|", name);
  return row;
}

// A line that means what it says.
inline Row MeantAsWritten(Row row, int section, bool isHeading = false) {
  const CString name = row.name;
  return Meant(std::move(row), section, isHeading, name);
}

// How a holder sets out the rows of the price limit: its prices, and the shapes that take a line
// out or move it from its place.
struct Shape {
  int tenths = 10;                             // Each price, in tenths of the limit's.
  bool priced = true;                          // Without prices, as a tender is.
  std::optional<std::pair<int, int>> lacking;  // A fee that one section lacks, by their indexes.
  bool reordersFees = false;                   // Within each section.
  bool reordersSections = false;               // The first two.
  bool movesRepeatedMaterial = false;          // Into the group of another material.
  // How a fee table's headings and names are written, where the comparison reads them alike.
  TextView numeralEnd;     // After each heading's numeral: 、, . or ．.
  int headingAsLine = -1;  // The section whose heading is numbered as a line, 2 for 二, where the
                           // host holds headings as lines.
  bool respellsFees = false;  // A full-width blank within each section's first fee.
};

// A fee table's section: a heading that carries the section's sum, its fees and a 小计. The
// headings of 措施项目清单一 are headings to the host as well; those of the others are lines.
struct FeeSection {
  TextView order;
  TextView heading;
  std::vector<std::pair<TextView, int>> fees;
  bool closed = true;
  int meant = 0;  // Its place among the price limit's sections.
};

inline const std::vector<FeeSection>& FeeSectionsOf(const CString& tableName) {
  static const std::vector<FeeSection> kFeesAndTax = {
      {L"一", L"建筑规费项目", {{L"社会保险费", 360}, {L"住房公积金", 120}}},
      {L"二", L"安装规费项目", {{L"社会保险费", 150}, {L"住房公积金", 50}}},
      {L"三", L"税金", {{L"税金", 150}, {L"附加税", 20}}, false}};
  static const std::vector<FeeSection> kLumpSumMeasures = {
      {L"一", L"建筑措施项目", {{L"安全文明施工费", 290}, {L"临时设施费", 180}}},
      {L"二", L"安装措施项目", {{L"安全文明施工费", 290}, {L"临时设施费", 220}}},
      {L"三", L"冬雨季施工增加费", {{L"冬雨季施工增加费", 40}}, false}};
  return tableName == table_name::kLumpSumMeasures ? kLumpSumMeasures : kFeesAndTax;
}

// The sections laid out as `shape` has them, their fees numbered anew, and 合计.
inline std::vector<Row> FeeRows(const CString& tableName, const Shape& shape,
                                const std::function<CString(int)>& scaled) {
  std::vector<FeeSection> sections = FeeSectionsOf(tableName);
  for (std::size_t s = 0; s < sections.size(); ++s) sections[s].meant = static_cast<int>(s);
  if (shape.lacking) {
    auto& fees = sections[shape.lacking->first].fees;
    fees.erase(fees.begin() + shape.lacking->second);
  }
  if (shape.reordersFees) {
    for (FeeSection& section : sections) std::ranges::reverse(section.fees);
  }
  if (shape.reordersSections) std::swap(sections[0], sections[1]);
  const bool headingsAreLines = tableName != table_name::kLumpSumMeasures;
  std::vector<Row> rows;
  int total = 0;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    const FeeSection& section = sections[s];
    int sum = 0;
    for (const auto& fee : section.fees) sum += fee.second;
    const CString order = headingsAreLines && section.meant == shape.headingAsLine
                              ? std::to_wstring(s + 1)
                              : Concat(section.order, shape.numeralEnd);
    rows.push_back(MeantAsWritten(Fee(order, section.heading, scaled(sum)), section.meant,
                                  /*isHeading=*/true));
    if (!headingsAreLines) rows.back().type = ItemType::Heading;
    for (std::size_t n = 0; n < section.fees.size(); ++n) {
      const TextView name = section.fees[n].first;
      const CString written = shape.respellsFees && n == 0
                                  ? Concat(name.substr(0, 2), L"　", name.substr(2))
                                  : CString(name);
      rows.push_back(Meant(Fee(std::to_wstring(n + 1), written, scaled(section.fees[n].second)),
                           section.meant, /*isHeading=*/false, name));
    }
    if (section.closed) {
      rows.push_back(MeantAsWritten(Fee(L"", row_name::kSubtotal, scaled(sum)), section.meant));
    }
    total += sum;
  }
  rows.push_back(
      MeantAsWritten(Fee(row_name::kTotal, row_name::kTotal, scaled(total)), kTotalSection));
  return rows;
}

// The sections of the summary that the sub-cost view shows, with whether it weighs them, in the
// order of its configuration.
inline constexpr std::pair<TextView, bool> kSubCosts[] = {{L"分部分项工程费", true},
                                                          {L"措施项目费", true},
                                                          {L"其他项目费", true},
                                                          {L"规费及税金", true},
                                                          {L"投标工程总价", false}};

// Every number of the price limit is a multiple of ten, so that a bid that scales it by a tenth
// keeps whole numbers and each of its values is written as it is read.
inline std::vector<Row> PricedRows(const CString& tableName, const Shape& shape = {}) {
  const auto scaled = [&](int value) {
    return shape.priced ? std::to_wstring(value * shape.tenths / 10) : CString();
  };
  const auto bill = [&](TextView code, TextView name, int amount, int price) {
    return Row{.code = CString(code),
               .name = CString(name),
               .unit = L"m3",
               .amount = std::to_wstring(amount),
               .price = scaled(price),
               .total = scaled(amount * price),
               .fields = {{L"keybillcomprice", std::to_wstring(price)}}};
  };
  // The summary is one list.
  const auto fee = [&](TextView order, TextView name, int total) {
    return MeantAsWritten(Fee(order, name, scaled(total)), 0);
  };
  const auto material = [&](TextView name, TextView type, int amount, int price) {
    return Row{.unit = L"台",
               .amount = std::to_wstring(amount),
               .total = scaled(amount * price),
               .material = CString(name),
               .materialType = CString(type),
               .avePrice = scaled(price)};
  };
  const auto group = [](TextView name) {
    return Row{.name = CString(name), .type = ItemType::Heading};
  };
  if (tableName == table_name::kBuildingBill) {
    return {Heading(L"010101", L"土方工程"),
            bill(L"010101001001", L"挖土", 100, 20),
            bill(L"010101002001", L"挖土", 50, 30),
            Heading(L"010401", L"砌筑工程"),
            bill(L"010401001001", L"砖基础", 20, 250),
            {.unit = L"m3", .amount = L"2"},
            {.order = L"合计", .name = L"合计", .total = scaled(8500), .type = ItemType::Heading}};
  }
  if (tableName == table_name::kFeesAndTax || tableName == table_name::kFeesAndTaxPlain ||
      tableName == table_name::kLumpSumMeasures) {
    return FeeRows(tableName, shape, scaled);
  }
  if (tableName == table_name::kBidSummary) {
    return {fee(L"1", kSubCosts[0].first, 8500),       fee(L"2", kSubCosts[1].first, 980),
            fee(L"2.1", L"其中：安全文明施工费", 580), fee(L"3", kSubCosts[2].first, 1000),
            fee(L"4", kSubCosts[3].first, 850),        fee(row_name::kTotal, L"投标报价", 11330)};
  }
  const std::vector<Row> transformers = {material(L"变压器", L"SZ-50000/110", 2, 2350000),
                                         material(L"变压器", L"SZ-50000/110", 1, 2350000)};
  std::vector<Row> rows = {group(L"建筑"), material(L"电力电缆", L"YJV22-3×300", 1800, 620),
                           material(L"电力电缆", L"YJV22-3×150", 600, 310)};
  if (!shape.movesRepeatedMaterial)
    rows.insert(rows.end(), transformers.begin(), transformers.end());
  rows.push_back(group(L"安装"));
  rows.push_back(material(L"钢芯铝绞线", L"JL/G1A-240/30", 30, 20));
  if (shape.movesRepeatedMaterial)
    rows.insert(rows.end(), transformers.begin(), transformers.end());
  return rows;
}

// Whose values a view shows in the bidders' columns.
enum class Shows { NoBid, FirstBid, EveryBid, PriceLimit, FirstBidAlone };

// Where a view takes the bidders' average as its baseline, when asked to.
enum class Averages { Nowhere, Everywhere, InFeeTables };

// One operation of the builder service, over one table.
struct ViewCase {
  const char* name;
  std::function<void(const CString& table)> build;
  Shows shows = Shows::EveryBid;
  bool findsEqualPrices = false;
  bool showsEveryItem = false;  // Each item of the table has its row.
  bool billsOnly = false;       // Side by side for bills; a fee table shows the tender alone.
  Averages averages = Averages::Nowhere;
  bool weighsSubCosts = false;
};

// Who holds a table of the project.
enum class Holder { Tender, PriceLimit, FirstBidder, SecondBidder };

// The rows that a holder gives a table.
using RowsOfHolder = std::function<std::vector<Row>(const TableCase&, Holder)>;

// The shape of each holder's tables, as the fixtures lay them out.
struct ProjectShapes {
  Shape tender;
  Shape priceLimit;
  std::array<Shape, std::size(kEveryBidder)> bids;

  std::vector<Row> RowsOf(const TableCase& table, Holder holder) const {
    switch (holder) {
      case Holder::Tender:
        return PricedRows(table.name, tender);
      case Holder::PriceLimit:
        return PricedRows(table.name, priceLimit);
      case Holder::FirstBidder:
        return PricedRows(table.name, bids[0]);
      case Holder::SecondBidder:
        return PricedRows(table.name, bids[1]);
    }
    return {};
  }
};

// The project, and what the host does before it asks for a view: it compares every bid with the
// tender.
class EveryView : public ViewTest {
 protected:
  void AddProject(const ProjectShapes& shapes) {
    AddProject(kEveryTable, [shapes](const TableCase& table, Holder holder) {
      return shapes.RowsOf(table, holder);
    });
  }

  // `rowsOf` must give each holder the same tables, and the price limit every name of a fee table
  // that any holder gives it.
  void AddProject(std::span<const TableCase> tables, const RowsOfHolder& rowsOf) {
    tables_.assign(tables.begin(), tables.end());
    host.SetPhase(ePrjPhaseType::Bid);
    for (const TableCase& table : tables_) {
      host.AddTable(unit_key::kTender, table.name, rowsOf(table, Holder::Tender), table.traits);
      host.AddTable(unit_key::kPriceLimit, table.name, rowsOf(table, Holder::PriceLimit),
                    table.traits);
    }
    for (size_t n = 0; n < std::size(kEveryBidder); ++n) {
      const CString unitId = host.AddUnit(kEveryBidder[n]).GetId();
      for (const TableCase& table : tables_) {
        const Holder bidder = n == 0 ? Holder::FirstBidder : Holder::SecondBidder;
        host.AddTable(unitId, table.name, rowsOf(table, bidder), table.traits);
      }
    }
    const CString priceRanges = Concat(table_name::kBuildingBill, L"价格区间表");
    std::vector<Row> ranges = rowsOf({table_name::kBuildingBill, kBillTable}, Holder::PriceLimit);
    for (Row& range : ranges) {
      range.fields = {{L"mincomprice", L"0"}, {L"maxcomprice", L"10000"}};
    }
    host.AddTable(eExcelTypeToText(eExcelType::PriceRange), priceRanges, ranges);
    AppendRows(*host.model->GetLibraryByKind(KeyBillLibrary::Building),
               {{.name = L"挖土", .price = L"20"}});
    AppendRows(*host.model->GetLibrary(MaterialLibrary::General),
               {{.fields = {{field::kLibraryMaterial, L"电力电缆"}}},
                {.fields = {{field::kLibraryMaterial, L"变压器"}}}});
    WriteSubCostSections();
    Configure();
    CCompaertAnalysis().CompareWithTenderBill(&host.project);
    CompareFeeTables();
  }

  // The sections of the sub-cost view, as the shipped configuration lists them: `kSubCosts`.
  void WriteSubCostSections() {
    host.files.Write(Concat(folder::kPhase, L"/分部费用权重分析配置.xml"), R"(<分部费用权重分析>
  <类别 名称="变电类">
    <分部 序号="1" 名称="分部分项工程费" 计算权重="True"/>
    <分部 序号="2" 名称="措施项目费" 计算权重="True"/>
    <分部 序号="3" 名称="其他项目费" 计算权重="True"/>
    <分部 序号="4" 名称="规费及税金" 计算权重="True"/>
    <分部 序号="" 名称="投标工程总价" 计算权重="False"/>
  </类别>
</分部费用权重分析>)");
  }

  // One compare item for each name of a fee table: the bid's amount is the tender's.
  std::vector<tagLOGICITEMCFG> SameAmountOfEveryName(const CString& tableName) {
    std::vector<tagLOGICITEMCFG> items;
    TextSet names;
    const IQuantityMgr& limit = *host.project.GetQuantityMgr(unit_key::kPriceLimit, tableName);
    for (int i = 0; i < limit.GetCount(); ++i) {
      const CString& name = limit.GetAt(i)->GetName();
      if (!names.insert(name).second) continue;
      items.push_back(
          {.key = name,
           .rules = {{.kind = L"[totalprice]=[totalprice]", .message = L"金额不一致"}}});
    }
    return items;
  }

  void CompareFeeTables() {
    for (const TextView bidder : kEveryBidder) {
      const CString unitId = UnitIdOf(bidder);
      for (const TableCase& table : tables_) {
        if (!table.isFeeTable) continue;
        tagCMPCOUNTS counts;
        CRptLogicCheck().CompareFeeTable(
            host.project, host.project.GetQuantityMgr(unit_key::kTender, table.name),
            host.project.GetQuantityMgr(unitId, table.name), unitId, counts);
      }
    }
  }

  void Configure() {
    using namespace check_key;
    for (const TableCase& table : tables_) {
      if (table.isFeeTable) {
        host.items.AddFeeItems(table.name, {.compare = true}, SameAmountOfEveryName(table.name));
        continue;
      }
      host.relations.Add(RelationKeyOf(host.project), ePrjPhaseType::Tender,
                         {.compareColumn = L"1", .tableName = table.name, .comparesRows = true});
      host.items.AddBillItems(table.name, {.compare = true},
                              {{.key = kLack},
                               {.key = kNew},
                               {.key = kName},
                               {.key = kUnit},
                               {.key = kAmount},
                               {.key = kAvePrice}});
      host.items.AddBillItems(table.name, {}, {{.key = L"amount"}});
    }
    host.ruleKeys.Add(eQuanCheckType::Compare, kName, {L"name"});
    host.ruleKeys.Add(eQuanCheckType::Compare, kUnit, {L"unit"});
    host.ruleKeys.Add(eQuanCheckType::Compare, kAmount, {L"amount"});
    host.ruleKeys.Add(eQuanCheckType::Compare, kAvePrice, {L"aveprice"});
    host.SetInfo(ePrjInfoEnum::CompareReference, baseline::kTenderBill);
    host.SetInfo(ePrjInfoEnum::UnitPriceTolerance, L"10");
    host.SetInfo(ePrjInfoEnum::FeeRatioTolerance, L"1");
    host.SetInfo(ePrjInfoEnum::KeyBillTolerance, L"5");
    host.SetInfo(ePrjInfoEnum::DivisionReference, baseline::kAverage);
    host.SetInfo(ePrjInfoEnum::DivisionDifferenceThreshold, L"2");
  }

  void UseBaseline(TextView baseline) {
    for (const auto key : {ePrjInfoEnum::ReasonBaseline, ePrjInfoEnum::UnbalancedBaseline,
                           ePrjInfoEnum::SamePriceBaseline}) {
      host.SetInfo(key, baseline);
    }
  }

  // Every column that some view fills, for one bidder's prefix ("投标" in the views of one bid).
  void UseEveryColumn(TextView gridName, std::span<const TextView> prefixes) {
    UseColumns({L"A", L"招标.code", L"招标.order", L"招标.name"}, gridName);
    const auto add = [&](CString key, TextView header = {}) {
      columns.columns.push_back({.key = std::move(key), .header = CString(header)});
    };
    for (const TextView field : kShownFields) add(CString(field));
    for (const TextView field : kShownFields) add(Concat(L"招标.", field));
    add(L"招标.fee_ratio");
    add(L"招标.keybillcomprice");
    add(L"价格区间.mincomprice");
    add(L"价格区间.maxcomprice");
    for (const TextView prefix : prefixes) {
      for (const TextView field : kShownFields) {
        const TextView header = field == field::kComPrice     ? L"综合单价"
                                : field == field::kTotalPrice ? L"金额"
                                                              : L"";
        add(Concat(prefix, L".", field), header);
      }
      add(Concat(prefix, L".fee_ratio"));
      add(Concat(prefix, L".xmhfHj"));
      for (const TextView field : {L"amount", L"comprice", L"totalprice", L"fee_ratio"}) {
        add(Concat(L"招标.", field, L"-", prefix, L".", field));
      }
      for (const TextView field : {L"comprice", L"totalprice", L"aveprice"}) {
        add(Concat(L"(招标.", field, L"-", prefix, L".", field, L")/招标.", field));
      }
    }
  }

  // For the views that take their columns from the host's configuration.
  void ConfigureEveryColumn(TextView tableName, BuilderKind kind) {
    UseEveryColumn({}, std::array{TextView(L"投标")});
    host.columnSets.Add(host.columnSets.MakeConfigKey(host.StyleText(), tableName, kind, false),
                        columns);
  }

  CString UnitIdOf(TextView bidder) {
    return host.project.GetUnitMgr().FindUnitByName(bidder)->GetId();
  }

  std::vector<ViewCase> EveryOperation();

  // Builds every view of every table, in each of `editions` and against every baseline, and hands
  // each to `check` with a line that names it.
  void ForEveryView(
      const std::function<void(const ViewCase&, const TableCase&, testing::Message)>& check,
      std::span<const int> editions = kViewEditions) {
    for (const int edition : editions) {
      host.SetEdition(edition);
      for (const TextView baseline : kBaselines) {
        UseBaseline(baseline);
        baseline_ = baseline;
        for (const ViewCase& view : EveryOperation()) {
          for (const TableCase& table : tables_) {
            view.build(table.name);
            testing::Message name;
            name << "edition " << edition << ", baseline " << CString(baseline) << ", " << view.name
                 << " of " << table.name;
            check(view, table, name);
          }
        }
      }
    }
  }

  // `name`, the findings and the rows shown, a line each.
  testing::Message Describe(const testing::Message& name, const Lines& findings) const {
    testing::Message message(name);
    for (const CString& finding : findings) message << "\n  " << finding;
    message << "\nshows:";
    for (const CString& line : Shown()) message << "\n  " << line;
    return message;
  }

  // Builds every view as ForEveryView does and expects `objectionsOf` to find nothing in any.
  void ExpectNoObjections(
      const std::function<Lines(const ViewCase&, const TableCase&)>& objectionsOf,
      std::span<const int> editions) {
    ForEveryView(
        [&](const ViewCase& view, const TableCase& table, const testing::Message& name) {
          const Lines objections = objectionsOf(view, table);
          EXPECT_TRUE(objections.empty()) << Describe(name, objections);
        },
        editions);
  }

  std::vector<TableCase> tables_;
  TextView baseline_;  // Of the view being checked.

  // The fields of a bid item that a view shows in the bidder's own columns.
  static constexpr TextView kShownFields[] = {
      L"code",     L"name",       L"character",   L"unit",        L"amount",
      L"comprice", L"totalprice", L"matiralname", L"matiraltype", L"aveprice"};
};

inline std::vector<ViewCase> EveryView::EveryOperation() {
  IProject* project = &host.project;
  const CString firstBid = UnitIdOf(kEveryBidder[0]);
  const auto sideBySide = [this](TextView gridName) { UseEveryColumn(gridName, kEveryBidder); };
  const auto configured = [this](const CString& table, BuilderKind kind) {
    ConfigureEveryColumn(table, kind);
  };
  using enum BuilderKind;
  auto& s = service;
  return {
      {"check",
       [=, this, &s](const CString& t) {
         configured(t, UnitCheck);
         s.BuildCheckInfo(project, &root, &grid, firstBid, t, UnitCheck);
       },
       Shows::FirstBidAlone, false, true},
      {"price-limit check",
       [=, this, &s](const CString& t) {
         configured(t, UnitCheck);
         s.BuildPriceLimitCheckInfo(project, &root, &grid, unit_key::kPriceLimit, t, UnitCheck);
       },
       Shows::NoBid},
      {"compare",
       [=, this, &s](const CString& t) {
         configured(t, Compare);
         s.BuildCompareInfo(project, &root, &grid, firstBid, t, false, nullptr);
       },
       Shows::FirstBid, false, true},
      {"compare side by side",
       [=, this, &s](const CString& t) {
         sideBySide(L"清单对比");
         s.BuildCompareInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true, true},
      {"analysis",
       [=, this, &s](const CString& t) {
         configured(t, Analysis);
         s.BuildAnalysisInfo(project, &root, &grid, firstBid, t, false, nullptr);
       },
       Shows::FirstBid, false, true},
      {"analysis side by side",
       [=, this, &s](const CString& t) {
         sideBySide(L"清单对比");
         s.BuildAnalysisInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true, true},
      {"price-limit analysis",
       [=, this, &s](const CString& t) {
         configured(t, Analysis);
         s.BuildPriceLimitAnalysisInfo(project, &root, &grid, unit_key::kPriceLimit, t, false,
                                       nullptr);
       },
       Shows::PriceLimit, false, true},
      {"price reasonableness",
       [=, this, &s](const CString& t) {
         sideBySide(L"报价合理性分析");
         s.BuildPriceReasonInfo(project, &root, &grid, L"", t, true, &columns, false);
       },
       Shows::EveryBid, false, true, false, Averages::Everywhere},
      {"same price",
       [=, this, &s](const CString& t) {
         sideBySide(L"同价对比分析");
         s.BuildPriceReasonInfo(project, &root, &grid, L"", t, true, &columns, true);
       },
       Shows::EveryBid, true, true, false, Averages::InFeeTables},
      {"price reasonableness compared",
       [=, this, &s](const CString& t) {
         sideBySide(L"报价合理性分析");
         s.BuildPriceReasonCompareInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true, false, Averages::Everywhere},
      {"unbalanced bids",
       [=, this, &s](const CString& t) {
         sideBySide(L"不平衡报价分析");
         s.BuildUnbalancedBidInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true, false, Averages::Everywhere},
      {"key bills",
       [=, this, &s](const CString& t) {
         sideBySide(L"关键清单");
         s.BuildKeyBillInfo(project, &grid, t, false, &columns);
       },
       Shows::NoBid},
      {"key bills compared",
       [=, this, &s](const CString& t) {
         sideBySide(L"关键清单对比");
         s.BuildKeyBillCompareInfo(project, &grid, t, true, &columns);
       },
       Shows::EveryBid},
      {"price ranges",
       [=, this, &s](const CString& t) {
         sideBySide({});
         s.BuildPriceRangeInfo(project, &grid, L"", Concat(t, L"价格区间表"), true, &columns);
       },
       Shows::EveryBid},
      {"owner materials",
       [=, this, &s](const CString& t) {
         sideBySide({});
         s.BuildOwnerMaterialInfo(project, &grid, L"甲供物资清单对比", t, true, &columns);
       },
       Shows::NoBid},
      {"bidder materials",
       [=, this, &s](const CString& t) {
         sideBySide({});
         s.BuildBidderMaterialInfo(project, &grid, L"", t, true, &columns);
       },
       Shows::NoBid},
      {"sub costs",
       [=, this, &s](const CString& t) {
         sideBySide({});
         for (const TextView key : {L"序号", L"名称"})
           columns.columns.push_back({.key = CString(key)});
         s.BuildSubCostInfo(project, &grid, t, &columns);
       },
       Shows::EveryBid, false, false, false, Averages::Nowhere, true},
      {"library matches",
       [=, this, &s](const CString& t) {
         sideBySide({});
         standin::RowList bottom;
         standin::RowList candidates;
         s.BuildKuTableInfo(project, &grid, &bottom, t, &columns);
         s.BuildKuCandidateInfo(0, &grid, &candidates, &columns);
       },
       Shows::NoBid},
      {"division shares",
       [=, this, &s](const CString& t) {
         sideBySide(L"项目划分合价占比分析");
         s.BuildDivisionShareInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid},
  };
}

}  // namespace zentrix::test
