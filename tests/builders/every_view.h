// One small project whose tables repeat their names, and every view that the builder service makes
// of it: the ground for the rules that must hold in all of them.
#pragma once

#include <array>
#include <functional>
#include <span>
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
// a quantity, a fee table repeats the names of its items in each section and 小计 in every one,
// and a table of materials repeats the name of one material and the whole of another.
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
    {table_name::kOwnerPurchases, kMaterialTable},
    {table_name::kBidderMaterials, kMaterialTable},
};

// Every number of the price limit is a multiple of ten, so that a bid that scales it by a tenth
// keeps whole numbers and each of its values is written as it is read.
inline std::vector<Row> PricedRows(const CString& tableName, int tenths) {
  const auto scaled = [&](int value) { return std::to_wstring(value * tenths / 10); };
  const auto bill = [&](TextView code, TextView name, int amount, int price) {
    return Row{.code = CString(code),
               .name = CString(name),
               .unit = L"m3",
               .amount = std::to_wstring(amount),
               .price = scaled(price),
               .total = scaled(amount * price),
               .fields = {{L"keybillcomprice", std::to_wstring(price)}}};
  };
  const auto fee = [&](TextView order, TextView name, int total) {
    return Fee(order, name, scaled(total));
  };
  const auto material = [&](TextView name, TextView type, int amount, int price) {
    return Row{.unit = L"台",
               .amount = std::to_wstring(amount),
               .total = scaled(amount * price),
               .material = CString(name),
               .materialType = CString(type),
               .avePrice = scaled(price)};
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
  if (tableName == table_name::kFeesAndTax || tableName == table_name::kFeesAndTaxPlain) {
    return {fee(L"一", L"建筑规费项目", 480), fee(L"1", L"社会保险费", 360),
            fee(L"2", L"住房公积金", 120),    fee(L"", L"小计", 480),
            fee(L"二", L"安装规费项目", 200), fee(L"1", L"社会保险费", 150),
            fee(L"2", L"住房公积金", 50),     fee(L"", L"小计", 200),
            fee(L"三", L"税金", 170),         fee(L"合计", L"合计", 850)};
  }
  if (tableName == table_name::kLumpSumMeasures) {
    return {fee(L"一", L"建筑措施项目", 470), fee(L"1", L"安全文明施工费", 290),
            fee(L"2", L"临时设施费", 180),    fee(L"", L"小计", 470),
            fee(L"二", L"安装措施项目", 510), fee(L"1", L"安全文明施工费", 290),
            fee(L"2", L"临时设施费", 220),    fee(L"", L"小计", 510),
            fee(L"合计", L"合计", 980)};
  }
  return {material(L"电力电缆", L"YJV22-3×300", 1800, 620),
          material(L"电力电缆", L"YJV22-3×150", 600, 310),
          material(L"变压器", L"SZ-50000/110", 2, 2350000),
          material(L"变压器", L"SZ-50000/110", 1, 2350000)};
}

// Whose values a view shows in the bidders' columns.
enum class Shows { NoBid, FirstBid, EveryBid, PriceLimit, FirstBidAlone };

// One operation of the builder service, over one table.
struct ViewCase {
  const char* name;
  std::function<void(const CString& table)> build;
  Shows shows = Shows::EveryBid;
  bool findsEqualPrices = false;
  bool showsEveryItem = false;  // Each item of the table has its row.
  bool billsOnly = false;       // Side by side for bills; a fee table shows the tender alone.
};

// The project, and what the host does before it asks for a view: it compares every bid with the
// tender.
class EveryView : public ViewTest {
 protected:
  // The tender and the price limit are alike; bidder n scales the limit's prices by
  // `bidTenths[n]` tenths.
  void AddProject(std::span<const int> bidTenths) {
    host.SetPhase(ePrjPhaseType::Bid);
    for (const TableCase& table : kEveryTable) {
      host.AddTable(unit_key::kTender, table.name, PricedRows(table.name, 10), table.traits);
      host.AddTable(unit_key::kPriceLimit, table.name, PricedRows(table.name, 10), table.traits);
    }
    for (size_t n = 0; n < std::size(kEveryBidder); ++n) {
      const CString unitId = host.AddUnit(kEveryBidder[n]).GetId();
      for (const TableCase& table : kEveryTable) {
        host.AddTable(unitId, table.name, PricedRows(table.name, bidTenths[n]), table.traits);
      }
    }
    const CString priceRanges = Concat(table_name::kBuildingBill, L"价格区间表");
    std::vector<Row> ranges = PricedRows(table_name::kBuildingBill, 10);
    for (Row& range : ranges) {
      range.fields = {{L"mincomprice", L"0"}, {L"maxcomprice", L"10000"}};
    }
    host.AddTable(eExcelTypeToText(eExcelType::PriceRange), priceRanges, ranges);
    AppendRows(*host.model->GetLibraryByKind(KeyBillLibrary::Building),
               {{.name = L"挖土", .price = L"20"}});
    AppendRows(*host.model->GetLibrary(MaterialLibrary::General),
               {{.fields = {{field::kLibraryMaterial, L"电力电缆"}}},
                {.fields = {{field::kLibraryMaterial, L"变压器"}}}});
    Configure();
    CCompaertAnalysis().CompareWithTenderBill(&host.project);
    CompareFeeTables();
  }

  // One compare item for each name of a fee table: the bid's amount is the tender's.
  static std::vector<tagLOGICITEMCFG> SameAmountOfEveryName(const CString& tableName) {
    std::vector<tagLOGICITEMCFG> items;
    TextSet names;
    for (const Row& row : PricedRows(tableName, 10)) {
      if (!names.insert(row.name).second) continue;
      items.push_back(
          {.key = row.name,
           .rules = {{.kind = L"[totalprice]=[totalprice]", .message = L"金额不一致"}}});
    }
    return items;
  }

  void CompareFeeTables() {
    for (const TextView bidder : kEveryBidder) {
      const CString unitId = UnitIdOf(bidder);
      for (const TableCase& table : kEveryTable) {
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
    for (const TableCase& table : kEveryTable) {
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
      for (const TextView field : {L"comprice", L"totalprice"}) {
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

  // Builds every view of every table, in every edition and against every baseline, and hands each
  // to `check` with a line that names it.
  void ForEveryView(
      const std::function<void(const ViewCase&, const TableCase&, testing::Message)>& check) {
    for (const int edition : kViewEditions) {
      host.SetEdition(edition);
      for (const TextView baseline : kBaselines) {
        UseBaseline(baseline);
        for (const ViewCase& view : EveryOperation()) {
          for (const TableCase& table : kEveryTable) {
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
       Shows::EveryBid, false, true},
      {"same price",
       [=, this, &s](const CString& t) {
         sideBySide(L"同价对比分析");
         s.BuildPriceReasonInfo(project, &root, &grid, L"", t, true, &columns, true);
       },
       Shows::EveryBid, true, true},
      {"price reasonableness compared",
       [=, this, &s](const CString& t) {
         sideBySide(L"报价合理性分析");
         s.BuildPriceReasonCompareInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true},
      {"unbalanced bids",
       [=, this, &s](const CString& t) {
         sideBySide(L"不平衡报价分析");
         s.BuildUnbalancedBidInfo(project, &root, &grid, L"", t, true, &columns);
       },
       Shows::EveryBid, false, true},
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
         s.BuildSubCostInfo(project, &grid, t, &columns);
       },
       Shows::EveryBid},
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
