// A bid or a price limit that copies the tender finds nothing, in every edition and style and in
// every table that the shipped configuration compares; one changed value is still found.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/setup.h"
#include "checks/compare/compare_analysis.h"
#include "checks/project/project_analysis.h"
#include "frame/settings.h"
#include "host/regional_rules.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using Info = ePrjInfoEnum;
using standin::ToUtf8;
using Rows = std::vector<Row>;
using Texts = std::vector<std::string>;

// Where the shipped configuration puts a fee's rate.
constexpr wchar_t kRate[] = L"rate";

// The row of the building bill that holds 回填方.
constexpr int kBackfill = 4;

Row Bill(TextView order, TextView code, TextView name, TextView character, TextView unit,
         TextView amount, TextView price, TextView total) {
  return {.order = CString(order),
          .code = CString(code),
          .name = CString(name),
          .character = CString(character),
          .unit = CString(unit),
          .amount = CString(amount),
          .price = CString(price),
          .total = CString(total)};
}

// As the import leaves them: every row an item until the bill flags find the headings.
Row Part(TextView code, TextView name) { return {.code = CString(code), .name = CString(name)}; }
Row BillTotal(TextView total) { return {.name = L"合计", .total = CString(total)}; }
Row Subtotal(TextView total) { return {.name = L"小计", .total = CString(total)}; }

Row Material(TextView order, TextView name, TextView type, TextView unit, TextView amount,
             TextView price, TextView total) {
  return {.order = CString(order),
          .unit = CString(unit),
          .amount = CString(amount),
          .total = CString(total),
          .material = CString(name),
          .materialType = CString(type),
          .avePrice = CString(price)};
}

Row Fee(TextView order, TextView name, TextView rate, TextView total) {
  Row row{.order = CString(order), .name = CString(name), .total = CString(total)};
  if (!rate.empty()) row.fields[kRate] = CString(rate);
  return row;
}

// A distribution network's summary numbers its bid price 7, after the six fees that it may list;
// other summaries end with it.
CString BidPriceOrder(Style style) { return style == kNetworkStyle ? L"7" : L"合计"; }

// A priced tender, the sample's price limit, with every table and every field that the shipped
// configuration reads, and the forms that real files take: headings within headings, subtotals,
// units in either spelling, a bill taken out of the evaluation, groups of materials, rates written
// as a sentence or with a full-width percent sign, names repeated under different headings.
// Headings within a part carry no code, for the code of a heading is the part's own.
std::map<CString, Rows> FullTender(Style style) {
  Row sealing =
      Bill(L"5", L"BA2101E03001", L"电缆防火封堵", L"防火堵料", L"t", L"1.2", L"12000", L"14400");
  sealing.excluded = true;
  return {
      {kBuildingBill,
       {Part(L"BT1101", L"主控楼"), Part(L"", L"土石方工程"),
        Bill(L"1", L"BT1101A01001", L"挖基坑土方", L"普通土", L"m³", L"1260", L"31.5", L"39690"),
        Bill(L"2", L"BT1101A01002", L"挖基坑土方", L"松砂石", L"m3", L"340", L"48.2", L"16388"),
        Bill(L"3", L"BT1101A02001", L"回填方", L"夯填", L"m3", L"980", L"22.8", L"22344"),
        Subtotal(L"78422"), Part(L"", L"混凝土及钢筋工程"),
        Bill(L"4", L"BT1101B01001", L"独立基础", L"C30", L"m3", L"186.5", L"702", L"130923"),
        Bill(L"5", L"BT1101B02001", L"钢筋", L"HRB400", L"吨", L"42.35", L"6080", L"257488"),
        Subtotal(L"388411"), Part(L"BT2101", L"站区建筑"),
        Bill(L"6", L"BT2101C01001", L"站区道路", L"厚200", L"m2", L"1150", L"182", L"209300"),
        Bill(L"7", L"BT2101C02001", L"围墙", L"高2.3m", L"m", L"296", L"865", L"256040"),
        Bill(L"8", L"BT2101C03001", L"电缆沟", L"800×800", L"m", L"210", L"940", L"197400"),
        BillTotal(L"1129573")}},
      {kInstallationBill,
       {Part(L"BA1101", L"主变压器系统"),
        Bill(L"1", L"BA1101D01001", L"变压器", L"110kV 50MVA", L"台", L"2", L"85600", L"171200"),
        Bill(L"2", L"BA1101D02001", L"中性点成套设备", L"110kV", L"套", L"2", L"4350", L"8700"),
        Part(L"BA2101", L"电缆"),
        Bill(L"3", L"BA2101E01001", L"电力电缆", L"10kV 3×300", L"m", L"1800", L"37.4", L"67320"),
        Bill(L"4", L"BA2101E02001", L"控制电缆", L"4×2.5", L"m", L"9500", L"9.6", L"91200"),
        sealing, BillTotal(L"352820")}},
      {kOwnerPurchases,
       {Fee(L"一", L"主要设备", L"", L"7500000"),
        Material(L"1", L"变压器", L"SZ-50000/110", L"台", L"2", L"2350000", L"4700000"),
        Material(L"2", L"组合电器", L"126kV GIS", L"间隔", L"5", L"560000", L"2800000"),
        Fee(L"二", L"主要材料", L"", L"1362000"),
        Material(L"3", L"电力电缆", L"YJV22-3×300", L"m", L"1800", L"620", L"1116000"),
        Material(L"4", L"电力电缆", L"YJV22-3×150", L"m", L"600", L"410", L"246000"),
        {.order = L"合计", .total = L"8862000"}}},
      {kBidderPurchases,
       {Material(L"1", L"商品混凝土", L"C30", L"m3", L"189.3", L"455", L"86131.5"),
        Material(L"2", L"钢筋", L"HRB400", L"t", L"43.2", L"4150", L"179280"),
        Material(L"3", L"控制电缆", L"KVVP2-4×2.5", L"m", L"9600", L"12.8", L"122880")}},
      {kLumpSumMeasures,
       {Fee(L"一", L"建筑措施项目", L"", L"53089.93"),
        Fee(L"1", L"安全文明施工费", L"2.9%", L"32757.62"),
        Fee(L"2", L"临时设施费", L"1.8%", L"20332.31"),
        Fee(L"二", L"安装措施项目", L"", L"17259.42"),
        Fee(L"1", L"安全文明施工费", L"按2018版，2.9%", L"9814.18"),
        Fee(L"2", L"临时设施费", L"2.2%", L"7445.24"), Fee(L"合计", L"合计", L"", L"70349.35")}},
      {kFeesAndTax,
       {Fee(L"一", L"建筑规费项目", L"", L"48571.64"),
        Fee(L"1", L"社会保险费", L"3.2%", L"36146.34"),
        Fee(L"2", L"住房公积金", L"1.1%", L"12425.3"),
        Fee(L"二", L"安装规费项目", L"", L"20643.62"),
        Fee(L"1", L"社会保险费", L"4.6%", L"15567.32"),
        Fee(L"2", L"住房公积金", L"1.5％", L"5076.3"), Fee(L"三", L"税金", L"9%", L"166460.18"),
        Fee(L"合计", L"合计", L"", L"235675.44")}},
      {kOtherItems,
       {Fee(L"1", L"暂列金额", L"", L"150000"), Fee(L"1.1", L"设计变更", L"", L"100000"),
        Fee(L"1.2", L"其他", L"", L"50000"), Fee(L"2", L"暂估价", L"", L"80000"),
        Fee(L"2.1", L"专业工程暂估价", L"", L"60000"), Fee(L"2.2", L"其他", L"", L"20000"),
        Fee(L"3", L"计日工", L"", L"12000"), Fee(L"合计", L"合计", L"", L"242000")}},
      {kBidSummary,
       {Fee(L"1", L"分部分项工程费", L"", L"1482393"), Fee(L"2", L"措施项目费", L"", L"70349.35"),
        Fee(L"3", L"其他项目费", L"", L"242000"), Fee(L"4", L"规费及税金", L"", L"235675.44"),
        Fee(BidPriceOrder(style), L"投标报价", L"", L"2030417.79")}},
  };
}

// The same tender, one of its bills split into two rows of one code, as a tender may list one
// bill under two parts of the works.
std::map<CString, Rows> TenderWithARepeatedCode(Style style) {
  std::map<CString, Rows> tender = FullTender(style);
  Rows& bill = tender.at(kBuildingBill);
  bill.at(kBackfill) =
      Bill(L"3", L"BT1101A02001", L"回填方", L"夯填", L"m3", L"650", L"22.8", L"14820");
  bill.insert(bill.begin() + kBackfill + 1,
              Bill(L"3", L"BT1101A02001", L"回填方", L"夯填", L"m3", L"330", L"22.8", L"7524"));
  return tender;
}

// The rows of the owner's purchases that repeat a material: one cable split over two rows of one
// section, another over two sections.
constexpr int kSplitCable = 5;
constexpr int kCableInTwoSections = 8;

// The same tender listing owner's materials more than once, as a tender may list what goes to two
// parts of the works.
std::map<CString, Rows> TenderWithRepeatedMaterials(Style style) {
  std::map<CString, Rows> tender = FullTender(style);
  tender.at(kOwnerPurchases) = {
      Fee(L"一", L"主要设备", L"", L"7500000"),
      Material(L"1", L"变压器", L"SZ-50000/110", L"台", L"2", L"2350000", L"4700000"),
      Material(L"2", L"组合电器", L"126kV GIS", L"间隔", L"5", L"560000", L"2800000"),
      Fee(L"二", L"主要材料", L"", L"1239000"),
      Material(L"3", L"电力电缆", L"YJV22-3×300", L"m", L"1200", L"620", L"744000"),
      Material(L"4", L"电力电缆", L"YJV22-3×300", L"m", L"600", L"620", L"372000"),
      Material(L"5", L"电力电缆", L"YJV22-3×150", L"m", L"300", L"410", L"123000"),
      Fee(L"三", L"其他材料", L"", L"123000"),
      Material(L"6", L"电力电缆", L"YJV22-3×150", L"m", L"300", L"410", L"123000"),
      {.order = L"合计", .total = L"8862000"}};
  return tender;
}

// The rows of the estimated materials that repeat one: a cable over two rows of one group, and
// again in another group.
constexpr int kSplitEstimate = 2;
constexpr int kEstimateInTwoGroups = 5;

// The same tender with the estimated prices of materials, which repeat a material as the owner's
// purchases do.
std::map<CString, Rows> TenderWithRepeatedEstimates(Style style) {
  std::map<CString, Rows> tender = FullTender(style);
  tender[kMaterialEstimates] = {
      Fee(L"一", L"材料", L"", L"1238880"),
      Material(L"1", L"电力电缆", L"YJV22-3×300", L"m", L"1200", L"620", L"744000"),
      Material(L"2", L"电力电缆", L"YJV22-3×300", L"m", L"600", L"620", L"372000"),
      Material(L"3", L"控制电缆", L"KVVP2-4×2.5", L"m", L"9600", L"12.8", L"122880"),
      Fee(L"二", L"设备", L"", L"186000"),
      Material(L"4", L"电力电缆", L"YJV22-3×300", L"m", L"300", L"620", L"186000"),
      {.order = L"合计", .total = L"1424880"}};
  return tender;
}

// A copy of the shipped configuration that compares the estimated prices of materials as it
// compares the owner's purchases, for a table that a deployment's configuration may compare. Each
// edition has a copy of its own, for the editions may run side by side.
std::string ConfigComparingEstimates(int edition) {
  namespace fs = std::filesystem;
  const fs::path copy =
      fs::path(testing::TempDir()) / ("config-comparing-estimates-" + std::to_string(edition));
  fs::remove_all(copy);
  fs::copy(SHIPPED_CONFIG, copy, fs::copy_options::recursive);
  std::stringstream text;
  text << std::ifstream(copy / "tables.json").rdbuf();
  std::string tables = text.str();
  tables.insert(tables.rfind(']'), R"(,
  {
    "names": ["材料、工程设备暂估单价表"],
    "kind": "material",
    "mapping": {"序号": "order", "名称": "matiralname", "规格型号": "matiraltype",
                "单位": "unit", "数量": "amount", "单价": "aveprice", "合价": "totalprice"},
    "comparison": [{"key": "err-lack"}, {"key": "err-new"}, {"key": "cmp_unit"},
                   {"key": "cmp_amount"}, {"key": "cmp_aveprice"}]
  }
)");
  std::ofstream(copy / "tables.json") << tables;
  return copy.string();
}

// The rows of the other items that a real tender leaves for the bidders to price.
constexpr int kDaywork = 6;
constexpr int kOtherItemsTotal = 7;

// The same tender leaving 计日工, and so the total of the other items, unpriced, as a real tender
// does; the price limit and the bids price both.
std::map<CString, Rows> TenderLeavingDayworkOpen(Style style) {
  std::map<CString, Rows> tender = FullTender(style);
  for (const int row : {kDaywork, kOtherItemsTotal}) tender.at(kOtherItems).at(row).total.clear();
  return tender;
}

// The same tender, its total of the other items summing only what it priced.
std::map<CString, Rows> TenderTotallingWhatItPriced(Style style) {
  std::map<CString, Rows> tender = TenderLeavingDayworkOpen(style);
  tender.at(kOtherItems).at(kOtherItemsTotal).total = L"230000";
  return tender;
}

// One value changed in a copy of the tender, for each rule of the shipped configuration that one
// value can break: the comparison finds most, the file's own check the rest.
struct Change {
  const char* what;
  CString table;
  int row;
  CString field;
  CString value;
  bool compared = true;  // Whether the comparison finds it, and not only the file's own check.
};

const Change kChanges[] = {
    {"a bill's quantity", kBuildingBill, 8, field::kAmount, L"38.5"},
    {"a bill's characteristics", kInstallationBill, 1, field::kCharacter, L"110kV 63MVA"},
    {"an owner's material's price", kOwnerPurchases, 4, field::kAvePrice, L"700"},
    {"a measure's rate", kLumpSumMeasures, 1, kRate, L"2.5%"},
    {"a statutory fee's rate", kFeesAndTax, 5, kRate, L"4.2%"},
    {"a provisional sum", kOtherItems, 0, field::kTotalPrice, L"140000"},
    {"a bill's name", kBuildingBill, 2, field::kName, L"挖沟槽土方"},
    {"a bill's unit", kInstallationBill, 4, field::kUnit, L"km"},
    {"an owner's material's unit", kOwnerPurchases, 2, field::kUnit, L"套"},
    {"an owner's material's quantity", kOwnerPurchases, 5, field::kAmount, L"1900"},
    {"a housing fund's rate", kFeesAndTax, 2, kRate, L"1.2%"},
    {"a provisional price", kOtherItems, 3, field::kTotalPrice, L"90000"},
    {"the tax rate", kFeesAndTax, 6, kRate, L"10%", false},
    {"a measure left unpriced", kLumpSumMeasures, 2, field::kTotalPrice, L"", false},
    {"the tax renamed", kFeesAndTax, 6, field::kName, L"增值税", false},
    {"the bid price", kBidSummary, 4, field::kTotalPrice, L"2040417.79", false},
    {"a bidder's material left unpriced", kBidderPurchases, 1, field::kAvePrice, L"", false},
};

const Change kChangesOfTheRepeat[] = {
    {"the first repeat's quantity", kBuildingBill, kBackfill, field::kAmount, L"660"},
    {"the second repeat's quantity", kBuildingBill, kBackfill + 1, field::kAmount, L"340"},
};

const Change kChangesOfTheRepeatedMaterials[] = {
    {"the split cable's second quantity", kOwnerPurchases, kSplitCable, field::kAmount, L"650"},
    {"the quantity in the second section", kOwnerPurchases, kCableInTwoSections, field::kAmount,
     L"350"},
};

using Findings = std::set<std::string>;

// What the evaluation of one file decides, and each finding that it leaves behind.
struct Verdict {
  bool passed = true;
  bool comparedAlike = true;  // Whatever the file's own check found.
  Findings findings;
};

// A project set up as trpt-host sets it up, holding the tender, which is checked.
class Evaluation {
 public:
  Evaluation(int edition, Style style, const std::map<CString, Rows>& tender,
             const std::string& configFolder = SHIPPED_CONFIG) {
    standin::Options options{.configFolder = standin::FromUtf8(configFolder)};
    options.settings.emplace_back(ePrjInfoEnumToText(Info::Style), bpBillPrjStyleEnumToText(style));
    setup_ = standin::SetUp(host_, options);
    host_.SetEdition(edition);
    host_.SetPhase(ePrjPhaseType::Tender);
    AddFiles(standin::FileKind::Tender, unit_key::kTender, tender);
    const bool checked = analysis_.CheckTenderFile(&host_.project);
    tender_.passed =
        checked && TextToeZbFileStatus(ProjectInfo(Info::TenderStatus)) == eZbFileStatus::Passed;
    for (const ePrjInfoEnum count : {Info::TenderErrors, Info::TenderWarnings})
      Count(tender_, count, ProjectInfo(count));
    tenderFindings_ = FindingsOn(unit_key::kTender);
    tender_.findings.insert(tenderFindings_.begin(), tenderFindings_.end());
  }

  const Verdict& Tender() const { return tender_; }

  // The price limit is checked, which settles its headings, and then compared.
  Verdict Limit(const std::map<CString, Rows>& tables) {
    host_.SetPhase(ePrjPhaseType::Tender);
    AddFiles(standin::FileKind::Limit, unit_key::kPriceLimit, tables);
    analysis_.CheckReportLogic(&host_.project, unit_key::kPriceLimit, 0, 0);
    comparison_.CheckPriceLimitFile(&host_.project);
    Verdict verdict;
    verdict.comparedAlike =
        TextToeXjFileStatus(ProjectInfo(Info::LimitStatus)) == eXjFileStatus::Passed;
    verdict.passed =
        verdict.comparedAlike &&
        ProjectInfo(Info::LimitLogicResult) == eLogicCheckResultToText(eLogicCheckResult::Passed);
    for (const ePrjInfoEnum count :
         {Info::LimitLogicErrors, Info::LimitItemFailures, Info::LimitUnpricedItems,
          Info::LimitItemsWithoutAmount, Info::LimitNewItems, Info::LimitMismatches,
          Info::LimitLackingItems})
      Count(verdict, count, ProjectInfo(count));
    AddFindings(verdict, unit_key::kPriceLimit);
    return verdict;
  }

  // A bid is checked and compared, the comparison running even where the check fails so that
  // it too is held to the copy; then the host compares its bills for the views.
  Verdict Bid(const std::map<CString, Rows>& tables) {
    host_.SetPhase(ePrjPhaseType::Bid);
    standin::Unit& unit = host_.AddUnit(L"投标人1");
    AddFiles(standin::FileKind::Bid, unit.GetId(), tables);
    CString message;
    const bool checked = analysis_.CheckBidFile(&host_.project, unit.GetId(), &message, false);
    const bool logicOk = unit.GetInfo(ePrjInfoEnumToText(Info::UnitLogicResult)) ==
                         eLogicCheckResultToText(eLogicCheckResult::Passed);
    comparison_.CompareCurrentUnit(&host_.project);
    comparison_.CompareWithTenderBill(&host_.project);
    Verdict verdict;
    verdict.comparedAlike = unit.GetFileStatus() == eTbFileStatus::ComparePassed;
    verdict.passed = checked && logicOk && verdict.comparedAlike;
    if (!message.empty()) verdict.findings.insert("message " + ToUtf8(message));
    for (const ePrjInfoEnum count :
         {Info::UnitErrors, Info::UnitWarnings, Info::UnitLogicErrors, Info::UnitNewItems,
          Info::UnitMismatches, Info::UnitLackingItems})
      Count(verdict, count, unit.GetInfo(ePrjInfoEnumToText(count)));
    AddFindings(verdict, unit.GetId());
    return verdict;
  }

 private:
  void AddFiles(standin::FileKind file, TextView unitKey, const std::map<CString, Rows>& tables) {
    for (const standin::TableDefinition& definition : setup_.tables) {
      if (definition.IsIn(file))
        host_.AddTable(unitKey, definition.name, tables.at(definition.name), definition.traits);
    }
  }

  CString ProjectInfo(ePrjInfoEnum key) { return host_.Info(key); }

  // A count that is neither empty nor 0.
  static void Count(Verdict& verdict, ePrjInfoEnum key, const CString& count) {
    if (!count.empty() && count != L"0")
      verdict.findings.insert("info " + std::to_string(static_cast<int>(key)) + " " +
                              ToUtf8(count));
  }

  static std::string Where(TextView unitKey, const CString& table) {
    return ToUtf8(table) + (unitKey.empty() ? " of the tender" : "");
  }

  // Each mark on one side's tables, as "table row n: key", and each line of its check and
  // comparison results that says something.
  Findings FindingsOn(TextView unitKey) {
    Findings findings;
    for (const standin::TableDefinition& definition : setup_.tables) {
      IQuantityMgr* table = host_.project.GetQuantityMgr(CString(unitKey), definition.name);
      if (!table) continue;
      const std::string where = Where(unitKey, definition.name);
      for (const auto& [row, keys] : MarksOf(*table)) {
        for (const CString& key : keys)
          findings.insert(where + " row " + std::to_string(row) + ": " + ToUtf8(key));
      }
      for (const ResultKind kind : {ResultKind::Check, ResultKind::Comparison})
        AddResultLines(findings, where + ": ", table->GetItemList(kind));
    }
    return findings;
  }

  // A line without a message only links the two rows that were compared.
  static void AddResultLines(Findings& findings, const std::string& where,
                             const std::vector<tagCHECKITEMRESULT*>& entries) {
    for (const tagCHECKITEMRESULT* entry : entries) {
      for (const tagLOGICERROR& line : entry->lines) {
        if (!line.message.empty())
          findings.insert(where + ToUtf8(entry->key + L" " + line.message));
      }
      if (!entry->mark.empty()) findings.insert(where + ToUtf8(entry->key + L" " + entry->mark));
    }
  }

  // What the file's check and comparison left on its own tables, and what the comparison left on
  // the tender's beyond the tender's own check.
  void AddFindings(Verdict& verdict, TextView unitKey) {
    verdict.findings.merge(FindingsOn(unitKey));
    std::ranges::set_difference(FindingsOn(unit_key::kTender), tenderFindings_,
                                std::inserter(verdict.findings, verdict.findings.end()));
  }

  TestHost host_;
  standin::Setup setup_;
  CtrptAnalysis analysis_;
  CCompaertAnalysis comparison_;
  Verdict tender_;
  Findings tenderFindings_;
};

constexpr int kLastEdition = 25;
constexpr int kLastStyle = 19;

// A failed evaluation with nothing to show for it is a finding too.
Findings Listed(Verdict verdict) {
  if (!verdict.passed) verdict.findings.insert("failed");
  return verdict.findings;
}

std::string Lines(const Texts& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += "\n  " + text;
  return lines;
}

// What the copies of a tender find: the tender's own check, a copy as the price limit and as a bid
// find what `expected` names for them, and nothing else; each changed copy fails its comparison
// and finds more, and only in the table that was changed.
struct Invariant {
  std::map<CString, Rows> (*tender)(Style);
  std::span<const Change> changes;
  std::map<std::string, Findings> expected;  // By file: "the tender", "the price limit", "the bid".
  // What the price limit and the bid hand in, where they price more than the tender: a copy of it.
  std::map<CString, Rows> (*priced)(Style) = nullptr;
  std::string configFolder = SHIPPED_CONFIG;
};

// Runs an invariant over every style of one edition and gathers what breaks it.
class InvariantRun {
 public:
  InvariantRun(int edition, const Invariant& invariant)
      : edition_(edition), invariant_(invariant) {}

  void OverEveryStyle() {
    for (int style = 1; style <= kLastStyle; ++style) {
      name_ = "style " + std::to_string(style) + ", ";
      const std::map<CString, Rows> tender = invariant_.tender(Style{style});
      const std::map<CString, Rows> copy =
          invariant_.priced ? invariant_.priced(Style{style}) : tender;
      CopiesFindNothingMore(Style{style}, tender, copy);
      for (const Change& change : invariant_.changes)
        ChangeIsFound(Style{style}, tender, copy, change);
    }
    EXPECT_TRUE(differences_.empty()) << "findings beyond those expected:" << Lines(differences_);
    EXPECT_TRUE(missed_.empty()) << "changes not found:" << Lines(missed_);
    EXPECT_TRUE(stray_.empty()) << "findings beyond the change:" << Lines(stray_);
  }

 private:
  void CopiesFindNothingMore(Style style, const std::map<CString, Rows>& tender,
                             const std::map<CString, Rows>& copy) {
    Evaluation evaluation(edition_, style, tender, invariant_.configFolder);
    Expect("the tender", Listed(evaluation.Tender()));
    limitFindings_ = Listed(evaluation.Limit(copy));
    bidFindings_ = Listed(evaluation.Bid(copy));
    Expect("the price limit", limitFindings_);
    Expect("the bid", bidFindings_);
  }

  void Expect(const std::string& file, const Findings& found) {
    const auto known = invariant_.expected.find(file);
    const Findings expected = known == invariant_.expected.end() ? Findings{} : known->second;
    Texts unexpected;
    std::ranges::set_symmetric_difference(found, expected, std::back_inserter(unexpected));
    for (const std::string& finding : unexpected)
      differences_.emplace_back(name_).append(file).append(": ").append(finding);
  }

  void ChangeIsFound(Style style, const std::map<CString, Rows>& tender,
                     std::map<CString, Rows> copy, const Change& change) {
    copy.at(change.table).at(change.row).fields[change.field] = change.value;
    Evaluation evaluation(edition_, style, tender, invariant_.configFolder);
    const std::string with = std::string(" with ") + change.what;
    Check(name_ + "the price limit" + with, change, evaluation.Limit(copy), limitFindings_);
    Check(name_ + "the bid" + with, change, evaluation.Bid(copy), bidFindings_);
  }

  // Findings that name a table name the one that was changed.
  void Check(const std::string& where, const Change& change, const Verdict& verdict,
             const Findings& ofTheCopy) {
    Texts more;
    std::ranges::set_difference(Listed(verdict), ofTheCopy, std::back_inserter(more));
    if ((change.compared && verdict.comparedAlike) || more.empty()) missed_.push_back(where);
    const std::string changedTable = ToUtf8(change.table);
    for (const std::string& finding : more) {
      if (!finding.starts_with("info ") && finding != "failed" &&
          !finding.starts_with("message ") && !finding.starts_with(changedTable))
        stray_.emplace_back(where).append(": ").append(finding);
    }
  }

  int edition_;
  const Invariant& invariant_;
  std::string name_;
  Findings limitFindings_;
  Findings bidFindings_;
  Texts differences_;
  Texts missed_;
  Texts stray_;
};

// Each edition is a test of its own, so that the editions run side by side; each runs every style.
class IdenticalBidTest : public testing::TestWithParam<int> {};

TEST_P(IdenticalBidTest, ACopyOfTheTenderDiffersInNothingAndOneChangedValueIsFound) {
  InvariantRun(GetParam(), {FullTender, kChanges, {}}).OverEveryStyle();
}

TEST_P(IdenticalBidTest, ABidThatPricesWhatTheTenderLeftOpenDiffersInNothing) {
  InvariantRun(GetParam(), {TenderLeavingDayworkOpen, kChanges, {}, FullTender}).OverEveryStyle();
  InvariantRun(GetParam(), {TenderTotallingWhatItPriced, kChanges, {}, FullTender})
      .OverEveryStyle();
}

// What a copy of a tender that repeats something finds: each file's own check marks the rows of
// each repeat with `key`, and fails the tender and the bid for them where the edition lets a bid
// fail its check; the comparisons find nothing.
std::map<std::string, Findings> RepeatsMarkedByTheChecks(int edition, TextView table,
                                                         std::span<const int> rows, TextView key,
                                                         int repeats) {
  const std::string where = ToUtf8(table);
  const auto marked = [&](const std::string& side) {
    Findings marks;
    for (const int row : rows)
      marks.insert(where + side + " row " + std::to_string(row) + ": " + ToUtf8(key));
    return marks;
  };
  const std::string count = " " + std::to_string(repeats);
  Findings tender = marked(" of the tender");
  tender.insert({"info 80" + count, "failed"});
  Findings bid = marked("");
  bid.insert({"info 78" + count, "message 以下报表项目编码重复：" + where + "。"});
  if (!PassesEveryBidCheck(Edition{edition})) bid.insert("failed");
  return {{"the tender", tender}, {"the price limit", marked("")}, {"the bid", bid}};
}

TEST_P(IdenticalBidTest, ACopyOfATenderThatRepeatsACodeFindsOnlyThatRepeat) {
  constexpr int kRepeats[] = {kBackfill, kBackfill + 1};
  const Invariant invariant = {
      TenderWithARepeatedCode, kChangesOfTheRepeat,
      RepeatsMarkedByTheChecks(GetParam(), kBuildingBill, kRepeats, L"code-repeat", 1)};
  InvariantRun(GetParam(), invariant).OverEveryStyle();
}

TEST_P(IdenticalBidTest, ACopyOfATenderThatRepeatsMaterialsFindsOnlyThoseRepeats) {
  constexpr int kRepeats[] = {kSplitCable - 1, kSplitCable, kCableInTwoSections - 2,
                              kCableInTwoSections};
  const Invariant invariant = {
      TenderWithRepeatedMaterials, kChangesOfTheRepeatedMaterials,
      RepeatsMarkedByTheChecks(GetParam(), kOwnerPurchases, kRepeats, field::kMaterialName, 2)};
  InvariantRun(GetParam(), invariant).OverEveryStyle();
}

const Change kChangesOfTheRepeatedEstimates[] = {
    {"the split cable's first quantity", kMaterialEstimates, kSplitEstimate - 1, field::kAmount,
     L"1250"},
    {"the split cable's second quantity", kMaterialEstimates, kSplitEstimate, field::kAmount,
     L"650"},
    {"the quantity in the second group", kMaterialEstimates, kEstimateInTwoGroups, field::kAmount,
     L"350"},
    {"the second group's price", kMaterialEstimates, kEstimateInTwoGroups, field::kAvePrice,
     L"640"},
};

// Where a configuration compares the estimated prices of materials, a tender that repeats one
// within a group and across groups is held to the same: a copy finds nothing, a change is found.
TEST_P(IdenticalBidTest, ACopyOfATenderThatRepeatsEstimatedMaterialsFindsNothing) {
  Invariant invariant = {TenderWithRepeatedEstimates, kChangesOfTheRepeatedEstimates, {}};
  invariant.configFolder = ConfigComparingEstimates(GetParam());
  InvariantRun(GetParam(), invariant).OverEveryStyle();
}

// One more row of a material that the tender's owner's purchases list once, put before their
// total, as another program or another hand may write it.
struct AddedMaterial {
  const char* what;
  Rows rows;
  CString total;   // Of the purchases with the row.
  bool markedNew;  // Else it may be merged with the tender's row and found by its quantity.
};

const AddedMaterial kAddedMaterials[] = {
    {"under a heading of its own, with a blank in the name",
     {Fee(L"三", L"安装", L"", L"4700000"),
      Material(L"5", L"变 压器", L"SZ-50000/110", L"台", L"2", L"2350000", L"4700000")},
     L"13562000",
     true},
    {"at another price",
     {Material(L"5", L"变压器", L"SZ-50000/110", L"台", L"2", L"2400000", L"4800000")},
     L"13662000",
     true},
    {"with a blank in the name",
     {Material(L"5", L"变 压器", L"SZ-50000/110", L"台", L"2", L"2350000", L"4700000")},
     L"13562000",
     false},
};

std::map<CString, Rows> WithAMaterialAdded(Style style, const AddedMaterial& added) {
  std::map<CString, Rows> tables = FullTender(style);
  Rows& purchases = tables.at(kOwnerPurchases);
  purchases.insert(purchases.end() - 1, added.rows.begin(), added.rows.end());
  purchases.back().total = added.total;
  return tables;
}

// What the copies with an added material leave that they should not, over every style of one
// edition.
class AddedMaterialRun {
 public:
  explicit AddedMaterialRun(int edition) : edition_(edition) {}

  void OverEveryStyle() {
    for (int style = 1; style <= kLastStyle; ++style) {
      for (const AddedMaterial& added : kAddedMaterials) Evaluate(Style{style}, added);
    }
    EXPECT_TRUE(passed_.empty()) << "passed its comparison:" << Lines(passed_);
    EXPECT_TRUE(unmarked_.empty()) << "the added row not marked new:" << Lines(unmarked_);
    EXPECT_TRUE(stray_.empty()) << "findings beyond the table:" << Lines(stray_);
  }

 private:
  void Evaluate(Style style, const AddedMaterial& added) {
    Evaluation evaluation(edition_, style, FullTender(style));
    const std::map<CString, Rows> copy = WithAMaterialAdded(style, added);
    const int row = static_cast<int>(copy.at(kOwnerPurchases).size()) - 2;
    const std::string markedNew = table_ + " row " + std::to_string(row) + ": err-new";
    std::string where = "style " + std::to_string(static_cast<int>(style)) + ", with a row ";
    where += added.what;
    Judge(where + ", the price limit", evaluation.Limit(copy), added.markedNew ? markedNew : "");
    Judge(where + ", the bid", evaluation.Bid(copy), added.markedNew ? markedNew : "");
  }

  void Judge(const std::string& where, const Verdict& verdict, const std::string& markedNew) {
    if (verdict.comparedAlike) passed_.push_back(where);
    if (!markedNew.empty() && !verdict.findings.contains(markedNew)) unmarked_.push_back(where);
    for (const std::string& finding : verdict.findings) {
      if (!finding.starts_with("info ") && !finding.starts_with("message ") &&
          !finding.starts_with(table_))
        stray_.emplace_back(where).append(": ").append(finding);
    }
  }

  int edition_;
  std::string table_ = ToUtf8(kOwnerPurchases);
  Texts passed_;
  Texts unmarked_;
  Texts stray_;
};

// However a copy lists and spells it, a row of a material beyond the tender's fails the file, as
// the price limit and as a bid, and whatever is found is found in that table.
TEST_P(IdenticalBidTest, ACopyThatAddsARowOfAMaterialThatTheTenderListsOnceFails) {
  AddedMaterialRun(GetParam()).OverEveryStyle();
}

// Every edition, which covers each one that a rule names.
INSTANTIATE_TEST_SUITE_P(EveryEdition, IdenticalBidTest, testing::Range(0, kLastEdition + 1),
                         [](const testing::TestParamInfo<int>& edition) {
                           return "Edition" + std::to_string(edition.param);
                         });

}  // namespace
}  // namespace zentrix::test
