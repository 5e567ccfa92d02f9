/*
 * Compares the tables of bidders and of the price limit with a reference, and checks the marks on
 * the rows and the status and counts that are recorded. A comparison needs a relation, configured
 * items and a table on both sides, so the fixture plants these together with a known number of
 * faults. The tests then vary edition, phase, program type and style to show which route compares
 * which table. Comparing units records a status and counts, while the comparisons against a chosen
 * reference or baseline are expected to leave marks alone.
 */
#include "checks/compare/compare_analysis.h"

#include "checks/compare/compare_fixture.h"
#include "frame/settings.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using enum ePrjInfoEnum;
using enum ePrjPhaseType;
using enum eTbFileStatus;
using unit_key::kPriceLimit;
using unit_key::kTender;

const Rows kTenderRows = {Bill(L"A"), Bill(L"B"), Bill(L"C"), Bill(L"D"), Bill(L"E")};
// One new, two changed and three lacking.
const Rows kFaultyRows = {Bill(L"A", L"2"), Bill(L"B", L"2"), Bill(L"X")};
// The lacking rows C, D and E have no row here that could carry a mark; they appear in the counts
// alone.
const Marks kFaultyMarks = {{0, {L"cmp_amount"}}, {1, {L"cmp_amount"}}, {2, {L"err-new"}}};

class CompareAnalysisTest : public testing::Test {
 protected:
  CompareAnalysisTest() { host.SetPhase(Bid); }

  // Fills compareColumn but not priceLimitColumn, so the price limit is not compared until a test
  // sets that column. Tests keep the returned reference while they add further relations, so it
  // must stay valid.
  tagRPTREL& Relate(TextView table, ePrjPhaseType kind = Bid) {
    host.items.AddBillItems(table, {.compare = true}, kUsualItems);
    return host.relations.Add(
        RelationKeyOf(host.project), kind,
        {.compareColumn = L"1", .tableName = CString(table), .comparesRows = true});
  }

  // Gives the unit a faulty copy of the tender's table.
  standin::Table& PlantFaults(TextView table, TextView unitKey) {
    host.AddTable(kTender, table, kTenderRows);
    return host.AddTable(unitKey, table, kFaultyRows);
  }

  // A table compared by configured items, in which one row's total differs.
  tagRPTREL& PlantFeeFault(TextView table, TextView row, TextView unitKey) {
    const auto rows = [&](const CString& total) {
      return Rows{{.order = L"1", .name = CString(row), .total = total}};
    };
    host.AddTable(kTender, table, rows(L"100"), kSummaryTable);
    host.AddTable(unitKey, table, rows(L"90"), kSummaryTable);
    tagRPTREL& relation = Relate(table);
    // With row comparison off, the rule below decides: the tender's 100 against the other table's
    // 90 makes one mismatch.
    relation.comparesRows = false;
    host.items.AddFeeItems(
        table, {.compare = true},
        {{.key = CString(row), .rules = {{L"[totalprice]=[totalprice]", L"不一致"}}}});
    return relation;
  }

  // Reads the status from unit, so it relies on unit, the one added last, being the host's current
  // one.
  eTbFileStatus CompareCurrentUnit() {
    analysis.CompareCurrentUnit(&host.project);
    return unit.GetFileStatus();
  }

  // The order is new, mismatched, lacking, all differences, warnings. An empty text means that the
  // count was not written, unlike 0.
  static CTextArray CountsOf(const IPrjUnit& bidder) {
    return {Info(bidder, UnitNewItems), Info(bidder, UnitMismatches),
            Info(bidder, UnitLackingItems), Info(bidder, UnitDifferences),
            Info(bidder, UnitWarnings)};
  }

  CTextArray LimitOutcome() {
    analysis.CheckPriceLimitFile(&host.project);
    return {host.Info(LimitStatus), host.Info(LimitNewItems), host.Info(LimitMismatches),
            host.Info(LimitLackingItems)};
  }

  // Members are built in the order declared: the units come from host and id comes from unit, so
  // host has to stay first.
  TestHost host;
  standin::Unit& rival = host.AddUnit(L"投标人1");
  standin::Unit& unit = host.AddUnit(L"投标人2");
  const CString id = unit.GetId();
  CCompaertAnalysis analysis;
};

TEST_F(CompareAnalysisTest, RecordsTheCurrentUnitsStatusAndCountsOverAllTables) {
  for (const TextView table : {kBuildingBill, kInstallationBill}) {
    Relate(table);
    PlantFaults(table, id);
  }
  // A matching table, related after two faulty ones, must not turn the status back to passed.
  Relate(kBill);
  host.AddTable(kTender, kBill, kTenderRows);
  host.AddTable(id, kBill, kTenderRows);
  EXPECT_EQ(CompareCurrentUnit(), CompareFailed);
  EXPECT_EQ(host.Info(BidStatus), eTbFileStatusToText(CompareFailed));
  EXPECT_EQ(CountsOf(unit), (CTextArray{L"2", L"4", L"6", L"", L""}));
  EXPECT_EQ(CountsOf(rival), CTextArray(5));

  // This edition writes the warnings too, and zeros replace the old counts even when there is no
  // table left to compare.
  host.SetEdition(24);
  host.project.RemoveTables(id);
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed) << "a missing table fails nothing";
  EXPECT_EQ(CountsOf(unit), (CTextArray{L"0", L"0", L"0", L"", L"0"}));
}

TEST_F(CompareAnalysisTest, WritesNothingWithoutACurrentUnit) {
  host.project.GetUnitMgr().SetCurrent(nullptr);
  EXPECT_EQ(CompareCurrentUnit(), eTbFileStatus::Unchecked);
  EXPECT_EQ(host.Info(BidStatus), L"");
}

TEST_F(CompareAnalysisTest, ThePricingModeChoosesTheColumn) {
  tagRPTREL& relation = Relate(kBill);
  PlantFaults(kBill, id);
  // Full cost reads fullCostCompareColumn, which is empty at first, so the faults go unseen. The
  // swap fills it and empties the other column, and the results reverse.
  host.SetInfo(PricingMode, ePriceModeEnumToText(ePriceModeEnum::FullCost));
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed);
  std::swap(relation.compareColumn, relation.fullCostCompareColumn);
  EXPECT_EQ(CompareCurrentUnit(), CompareFailed);
  host.SetInfo(PricingMode, L"");
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed);
}

TEST_F(CompareAnalysisTest, OneEditionEvaluatesTheCurrentUnitByTheEvaluationsRelations) {
  Relate(kBill, Evaluation);
  PlantFaults(kBill, id);
  // It takes edition 14 and the evaluation phase together; with either one missing, the relation
  // filed under Evaluation is not used.
  host.SetEdition(14);
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed);
  host.SetPhase(Evaluation);
  EXPECT_EQ(CompareCurrentUnit(), CompareFailed);
  host.SetEdition(0);
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed);
}

TEST_F(CompareAnalysisTest, AnIndustryNetworkLeavesTheOwnersPurchasesOut) {
  PlantFaults(kOwnerEquipment, id);
  for (const auto& [type, status] : {std::pair(eBaoPrjTypeEnum::BillPriced, CompareFailed),
                                     std::pair(eBaoPrjTypeEnum::IndustryNetwork, ComparePassed)}) {
    host.SetProgramType(type);
    // Relations are filed under a key taken from the project, so they are added again after the
    // program type changes. CompareCurrentUnit goes by the first of these kinds and CompareUnits
    // by the second.
    Relate(kOwnerEquipment);
    Relate(kOwnerEquipment, Evaluation);
    EXPECT_EQ(CompareCurrentUnit(), status);
    analysis.CompareUnits(&host.project, id);
    EXPECT_EQ(unit.GetFileStatus(), status);
  }
}

TEST_F(CompareAnalysisTest, TheSummaryIsComparedInSomeProgramsAndEditionsOnly) {
  // Plants the relation afresh on each call, because a setting changed in between may change the
  // key it is filed under.
  const auto compareSummary = [&] {
    PlantFeeFault(kBidSummary, L"暂列金额", id);
    return CompareCurrentUnit();
  };
  EXPECT_EQ(compareSummary(), CompareFailed);
  // In these editions the summary is compared in the evaluation but not in a bid.
  for (const int edition : {16, 25}) {
    host.SetEdition(edition);
    host.SetPhase(Evaluation);
    EXPECT_EQ(compareSummary(), CompareFailed);
    host.SetPhase(Bid);
    EXPECT_EQ(compareSummary(), ComparePassed);
  }
  host.SetEdition(0);
  host.SetProgramType(eBaoPrjTypeEnum::BillPriced);
  EXPECT_EQ(compareSummary(), ComparePassed);
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  EXPECT_EQ(compareSummary(), CompareFailed);
  for (const auto style : {kNetworkStyle, kIndustryNetworkStyle}) {
    host.SetStyle(style);
    EXPECT_EQ(compareSummary(), ComparePassed);
  }

  // Relations that the caller passes in are followed even where the edition and phase would leave
  // the summary out. The list holds pointers, so the host must keep the relation alive.
  const RelationList relations = {&PlantFeeFault(kBidSummary, L"暂列金额", id)};
  host.SetEdition(25);
  analysis.CompareUnitsByRelations(&host.project, id, &relations);
  EXPECT_EQ(unit.GetFileStatus(), CompareFailed) << "the evaluation knows none of these rules";
}

TEST_F(CompareAnalysisTest, OneEditionComparesABidsOtherItemsByBlock) {
  tagRPTREL& relation = Relate(kOtherItems);
  relation.comparesRows = false;
  relation.priceLimitColumn = L"1";
  const auto rows = [](const CString& total) {
    return Rows{{.order = L"1", .name = L"暂列金额"},
                {.order = L"1.1", .name = L"预备费", .total = total},
                {.order = L"2", .name = L"暂估价"},
                {.order = L"3", .name = L"计日工"}};
  };
  host.AddTable(kTender, kOtherItems, rows(L"100"), kFeeTable);
  host.AddTable(id, kOtherItems, rows(L"90"), kFeeTable);
  host.AddTable(kPriceLimit, kOtherItems, rows(L"90"), kFeeTable);
  // No fee items are configured, so the ordinary comparison finds nothing. Edition 1 sets row
  // 1.1's 90 against 100 within the block of 暂列金额, but in a bid alone: the price limit has the
  // same 90 and passes.
  host.items.AddFeeItems(kOtherItems, {.compare = true}, {});
  EXPECT_EQ(CompareCurrentUnit(), ComparePassed);
  host.SetEdition(1);
  EXPECT_EQ(CompareCurrentUnit(), CompareFailed);
  EXPECT_EQ(LimitOutcome()[0], eXjFileStatusToText(eXjFileStatus::Passed));
}

TEST_F(CompareAnalysisTest, MergedTablesAndBreakdownsHaveTheirOwnSources) {
  host.AddTable(kTender, kBill, kTenderRows);
  // Both relations name kBill, where the tender's rows are, as the first source. The merged
  // table's checked rows come from the second source, the breakdown's from kComposition itself.
  for (const CString& table : CTextArray{kOwnerPurchasesMerged, kComposition}) {
    for (const ePrjPhaseType kind : {Bid, Evaluation}) {
      tagRPTREL& relation = Relate(table, kind);
      relation.firstSourceTable = kBill;
      relation.secondSourceTable = kBuildingBill;
    }
  }
  host.items.AddBillItems(kBuildingBill, {.compare = true}, kUsualItems);
  const auto& merged = host.AddTable(id, kBuildingBill, kFaultyRows);
  const auto& breakdown = host.AddTable(id, kComposition, kFaultyRows);
  CompareCurrentUnit();
  EXPECT_EQ(MarksOf(merged), kFaultyMarks);
  EXPECT_EQ(MarksOf(breakdown), Marks{});
  // Unlike the current unit's comparison, this one includes the breakdown; two tables with six
  // differences each make 12.
  analysis.CompareUnits(&host.project, id);
  EXPECT_EQ(MarksOf(breakdown), kFaultyMarks);
  EXPECT_EQ(Info(unit, UnitDifferences), L"12");
}

TEST_F(CompareAnalysisTest, ComparesEveryUnitOrTheOneAskedFor) {
  Relate(kBill, Evaluation);
  // Without a compare column, the faults planted in unit's building table stay uncounted.
  Relate(kBuildingBill, Evaluation).compareColumn.clear();
  PlantFaults(kBuildingBill, id);
  PlantFaults(kBill, rival.GetId());
  host.AddTable(id, kBill, kTenderRows);

  // An unknown id writes nothing, a known one compares that unit alone, and an empty one compares
  // them all.
  analysis.CompareUnits(&host.project, L"nobody");
  EXPECT_EQ(host.Info(BidStatus), L"");
  analysis.CompareUnits(&host.project, rival.GetId());
  EXPECT_EQ(CountsOf(unit), CTextArray(5));

  analysis.CompareUnits(&host.project, L"");
  EXPECT_EQ(CountsOf(rival), (CTextArray{L"1", L"2", L"3", L"6", L""}));
  EXPECT_EQ(CountsOf(unit), (CTextArray{L"0", L"0", L"0", L"0", L""}));
  EXPECT_EQ(rival.GetFileStatus(), CompareFailed);
  EXPECT_EQ(host.Info(BidStatus), eTbFileStatusToText(ComparePassed)) << "the last unit's";
}

TEST_F(CompareAnalysisTest, OneBidsBestMatchDoesNotHideTheNextBidsDifference) {
  Relate(kOwnerMaterials, Evaluation);
  const Row cable = {.unit = L"m", .amount = L"1", .material = L"电缆"};
  host.AddTable(kTender, kOwnerMaterials, {cable}, kMaterialTable);
  // The rival's first row equals the tender's and its second differs in unit. Were that best match
  // carried over to the next bid, the quantity of 2 against 1 there would go uncounted.
  host.AddTable(rival.GetId(), kOwnerMaterials, {cable, {.unit = L"km", .material = L"电缆"}},
                kMaterialTable);
  host.AddTable(id, kOwnerMaterials, {{.unit = L"m", .amount = L"2", .material = L"电缆"}},
                kMaterialTable);
  analysis.CompareUnits(&host.project, L"");
  EXPECT_EQ(Info(unit, UnitMismatches), L"1");
}

TEST_F(CompareAnalysisTest, RecordsThePriceLimitsStatusAndCounts) {
  tagRPTREL& bill = Relate(kBill);
  PlantFaults(kBill, kPriceLimit);
  tagRPTREL& summary = PlantFeeFault(kBidSummary, L"暂列金额", kPriceLimit);
  host.SetProgramType(eBaoPrjTypeEnum::IndustryNetwork);
  const CString failed = eXjFileStatusToText(eXjFileStatus::Failed);
  EXPECT_EQ(LimitOutcome(),
            (CTextArray{eXjFileStatusToText(eXjFileStatus::Passed), L"0", L"0", L"0"}));
  // Nothing was compared while no relation had a price limit column. The summary brings one
  // mismatch; the bill then adds 1 new, 2 mismatched and 3 lacking.
  summary.priceLimitColumn = L"1";
  EXPECT_EQ(LimitOutcome(), (CTextArray{failed, L"0", L"1", L"0"}));
  bill.priceLimitColumn = L"1";
  EXPECT_EQ(LimitOutcome(), (CTextArray{failed, L"1", L"3", L"3"}));
  EXPECT_EQ(host.startPage->paths, CTextArray{});
}

TEST_F(CompareAnalysisTest, OneEditionHandsThePriceLimitToTheStartPage) {
  host.SetEdition(15);
  // The folder's text is joined to the file's name without a separator, so 限价 becomes the start of
  // that name.
  host.installation.folders[folder::kTemporary] = host.files.Path(L"tmp/限价");
  const CString path = host.files.Write(L"tmp/限价zyxjtmp.xlsx", "sheet");
  LimitOutcome();
  EXPECT_EQ(host.startPage->paths, CTextArray{path});
  EXPECT_EQ(host.files.Files(L"tmp"), CTextArray{});

  // Without the activator the status is still written, but the start page gets no second path.
  host.activator.reset();
  host.SetInfo(LimitStatus, L"");
  EXPECT_EQ(LimitOutcome()[0], eXjFileStatusToText(eXjFileStatus::Passed));
  EXPECT_EQ(host.startPage->paths.size(), 1U);
}

TEST_F(CompareAnalysisTest, MarksThePartTablesAgainstTheTenderBillOrABid) {
  // The kind matters: the building bill, related as Tender, is marked against the tender bill, and
  // the installation bill, related as Bid, against another bid. Dismantling stays unmarked against
  // the tender bill although it is related as Tender.
  Relate(kBuildingBill, Tender);
  Relate(kInstallationBill, Bid);
  Relate(kDismantling, Tender);
  const auto& building = PlantFaults(kBuildingBill, id);
  const auto& installation = PlantFaults(kInstallationBill, id);
  const auto& dismantling = PlantFaults(kDismantling, id);
  host.AddTable(rival.GetId(), kInstallationBill, {Bill(L"A", L"2"), Bill(L"X")});
  const auto marksAgainst = [&](TextView reference) {
    host.SetInfo(CompareReference, reference);
    analysis.CompareWithTenderBill(&host.project);
    return std::vector{MarksOf(building), MarksOf(installation), MarksOf(dismantling)};
  };
  EXPECT_EQ(marksAgainst(L""), std::vector<Marks>(3));
  EXPECT_EQ(marksAgainst(L"投标人9"), std::vector<Marks>(3));
  // With the rival chosen alone, unit's tables get no marks; unit has to be among the chosen.
  host.project.GetUnitMgr().Choose(standin::Analysis::Comparison, {&rival});
  EXPECT_EQ(marksAgainst(L"招标工程量清单"), std::vector<Marks>(3));
  host.project.GetUnitMgr().Choose(standin::Analysis::Comparison, {&rival, &unit});
  EXPECT_EQ(marksAgainst(L"招标工程量清单"), (std::vector<Marks>{kFaultyMarks, {}, {}}));
  // The rival has A and X in the same quantities, so B at row 1 is the one row new to it.
  EXPECT_EQ(marksAgainst(L"投标人1")[1], (Marks{{1, {L"err-new"}}}));
  EXPECT_EQ(unit.GetFileStatus(), Unchecked);
}

TEST_F(CompareAnalysisTest, MarksThePriceAnalysisTablesByTheirOwnItems) {
  for (const CString& table : CTextArray{kBill, kDismantling, kComposition}) {
    Relate(table);
    host.items.AddAnalysisItems(table, {{.key = L"cmp_amount"}});
    host.AddTable(kPriceLimit, table, {Bill(L"A")});
    host.AddTable(rival.GetId(), table, {Bill(L"B")});
    host.AddTable(id, table, kFaultyRows);
  }
  host.project.GetUnitMgr().Choose(standin::Analysis::Reasonableness, {&unit});
  const auto marksAgainst = [&](TextView reference) {
    host.SetInfo(ReasonBaseline, reference);
    analysis.CompareWithPriceLimit(&host.project);
    const auto marks = [&](TextView table) {
      return MarksOf(*host.project.GetQuantityMgr(id, table));
    };
    return std::vector{marks(kBill), marks(kDismantling), marks(kComposition)};
  };
  // The price limit holds just A and the rival just B, so the marked row tells which baseline was
  // used. With cmp_amount as the single item, rows without a counterpart get no mark.
  const Marks first = {{0, {L"cmp_amount"}}};
  const Marks second = {{1, {L"cmp_amount"}}};
  EXPECT_EQ(marksAgainst(L"平均价"), std::vector<Marks>(3));
  EXPECT_EQ(marksAgainst(L"最高投标限价"), (std::vector<Marks>{first, first, {}}));
  EXPECT_EQ(marksAgainst(L"投标人1"), (std::vector<Marks>{second, second, {}}));
  EXPECT_EQ(CountsOf(unit), CTextArray(5));
}

TEST_F(CompareAnalysisTest, ComparesTheFieldsOfRowsWithExactlyEqualKeysInTheirOrder) {
  const Items items = {{.key = L"err-new"}, {.key = L"cmp_amount,same_Comprice"}};
  // A occurs twice, and rows pair up by order of occurrence: the second A's quantity of 2 answers
  // to 1, and the third, with 7, has no partner. Brackets of another width make （补）C and (补)C
  // different keys, and this call does not report the unmatched row as err-new.
  const Rows referenceRows = {{.code = L"A", .amount = L"5", .price = L"200"},
                              {.code = L"A", .amount = L"1", .price = L"100"},
                              {.code = L"B", .price = L"100"},
                              Bill(L"（补）C")};
  auto& reference = host.AddTable(kTender, kBill, referenceRows);
  auto& checked = host.AddTable(id, kBill,
                                {{.code = L"A", .amount = L"5", .price = L"150"},
                                 {.code = L"A", .amount = L"2", .price = L"96"},
                                 {.code = L"B", .price = L"100"},
                                 Bill(L"(补)C", L"2"),
                                 Heading(L"A", L""),
                                 Bill(L"A", L"7")});
  host.SetProgramInfo(eProgramEnum::SamePriceThreshold, L"5");
  analysis.CompareBillRows(nullptr, &checked, items);
  analysis.CompareBillRows(&reference, nullptr, items);
  analysis.CompareBillRows(&reference, &checked, items);
  EXPECT_EQ(MarksOf(checked), (Marks{{1, {L"cmp_amount"}}, {2, {L"same_Comprice"}}}))
      << "the n-th row of a key answers to the n-th, and a repeat beyond them to none";

  // This run makes the threshold of 5 known to the analysis. A price of 96 then counts as the same
  // as 100, while 150 against 200 still does not.
  analysis.CompareWithTenderBill(&host.project);
  analysis.CompareBillRows(&reference, &checked, items);
  EXPECT_EQ(MarksOf(checked),
            (Marks{{1, {L"cmp_amount", L"same_Comprice"}}, {2, {L"same_Comprice"}}}))
      << "the project's threshold is known now";

  auto& copy = host.AddTable(id, kBill, referenceRows);
  // same_Comprice is left out because it would mark the equal prices of a copy.
  analysis.CompareBillRows(&reference, &copy, Items{{.key = L"cmp_amount"}});
  EXPECT_EQ(MarksOf(copy), Marks{}) << "a copy differs in nothing";
}

}  // namespace
}  // namespace zentrix::test
