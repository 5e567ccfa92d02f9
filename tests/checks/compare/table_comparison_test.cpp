/*
 * Compares a tender's table with a bid's and checks three results: the marks left on the bid's
 * rows, the counts of differences and the verdict. Tests hand rows, and sometimes items, to
 * Compare and match the Outcome it returns; some then change the host or the tables and call
 * CompareAgain on the same pair. Positional Outcome values read as marks by bid row index,
 * lacking, mismatched, added, passed. PairedInOrder is a second, simple account of the pairing,
 * held against the real one on random tables. The edition, the table's name and the items change
 * the rules, so a test sets them before it compares.
 */
#include <algorithm>
#include <map>
#include <random>

#include "checks/compare/compare_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using TableComparisonTest = CompareFixture;

// A bill of the tender, a bid's, and what comparing them finds.
struct TenderAndBid {
  const char* what;
  Rows tender;
  Rows bid;
  Outcome outcome;
};

const Rows kTenderBill = {Heading(L"0101", L"土方"), Bill(L"A", L"10"), Bill(L"B", L"20"),
                          Bill(L"C", L"30")};
// Holds one difference of each kind: D is new, C has 31 for 30, and B lacks. A agrees although it
// stands elsewhere, and the headings differ without counting. The heading takes index 0, so D is
// marked at 1 and C at 2.
const Rows kFaultyBid = {Heading(L"0102", L"石方"), Bill(L"D"), Bill(L"C", L"31"),
                         Bill(L"A", L"10")};

TEST_F(TableComparisonTest, FindsNewChangedAndLackingItems) {
  EXPECT_EQ(Compare(kBill, kTenderBill, kTenderBill), Outcome{});
  EXPECT_EQ(Compare(kBill, kTenderBill, kFaultyBid),
            (Outcome{{{1, {L"err-new"}}, {2, {L"cmp_amount"}}}, 1, 1, 1, false}));
  // One lacking, one mismatched and one added row make three.
  EXPECT_EQ(differences, 3);
  const CString type = eQuanCheckTypeToText(eQuanCheckType::Compare);
  EXPECT_TRUE(bid->GetAt(1)->HasError(type, L"err-new"));
  EXPECT_TRUE(bid->GetAt(2)->HasError(type, L"cmp_amount"));

  // Row 1 now answers to B but not with its amount of 20, and row 2 agrees with C. The single mark
  // expected shows that err-new on row 1 and cmp_amount on row 2 were removed by the second run.
  bid->GetAt(1)->SetField(field::kCode, L"B");
  bid->GetAt(2)->SetField(field::kAmount, L"30");
  EXPECT_EQ(CompareAgain(), (Outcome{{{1, {L"cmp_amount"}}}, 0, 1, 0, false})) << "old marks go";
}

TEST_F(TableComparisonTest, EachItemFindsItsOwnDifferenceAndFailsUnlessTolerated) {
  // The expected outcomes leave passed at its default of true, which is the tolerated result; the
  // loop clears it for the strict run. A tolerated item still marks and counts.
  const std::pair<CString, Outcome> kCases[] = {
      {L"err-lack", {.lack = 1}},
      {L"err-new", {.marks = {{1, {L"err-new"}}}, .added = 1}},
      {L"cmp_colour,cmp_amount", {.marks = {{2, {L"cmp_amount"}}}, .mismatch = 1}},
  };
  // Binds a copy, not a reference, because the body changes expected.
  for (auto [key, expected] : kCases) {
    EXPECT_EQ(Compare(kBill, kTenderBill, kFaultyBid, {{.key = key, .tolerated = true}}), expected);
    expected.passed = false;
    EXPECT_EQ(Compare(kBill, kTenderBill, kFaultyBid, {{.key = key}}), expected);
  }
  // These two names joined in one key report nothing, while the joined cmp_ names above still find
  // the amount.
  EXPECT_EQ(Compare(kBill, kTenderBill, kFaultyBid, {{.key = L"err-lack,err-new"}}), Outcome{});

  // One item at a time is strict and the others are tolerated. The verdict must fail each time, so
  // no tolerated item may cover for the strict one.
  for (std::size_t strict = 0; strict < kUsualItems.size(); ++strict) {
    Items items = kUsualItems;
    for (std::size_t i = 0; i < items.size(); ++i) items[i].tolerated = i != strict;
    EXPECT_FALSE(Compare(kBill, kTenderBill, kFaultyBid, items).passed) << items[strict].key;
  }
}

TEST_F(TableComparisonTest, FindsNothingWithoutBothTablesAndItems) {
  // The tables are added by hand, without items, so even the faulty bid yields nothing.
  tender = &host.AddTable(unit_key::kTender, kBill, kTenderBill);
  bid = &host.AddTable(bidder, kBill, kFaultyBid);
  EXPECT_EQ(CompareAgain(), Outcome{});

  // With items in place, the zeros below can only come from the missing table.
  host.items.AddBillItems(kBill, {.compare = true}, kUsualItems);
  tagCMPCOUNTS counts;
  EXPECT_EQ(CompareReportTable(host.project, tender, nullptr, counts).differences, 0);
  EXPECT_EQ(CompareReportTable(host.project, nullptr, bid, counts).differences, 0);
}

TEST_F(TableComparisonTest, TheRepeatsOfAKeyAnswerToEachOtherInTheirOrder) {
  const Row first = Bill(L"010101001001", L"100");
  const Row second = Bill(L"010101001001", L"50");
  const Rows twice = {first, second};
  // The nth repeat in the bid meets the nth in the tender, whatever the amounts. In the other
  // order, 50 meets 100 and 100 meets 50, which gives two mismatches though both tables hold the
  // same rows. The second alone meets the first, 100, so it mismatches and the tender's 50 lacks.
  const TenderAndBid kCases[] = {
      {"a copy", twice, twice, {}},
      {"the second amount changed",
       twice,
       {first, Bill(L"010101001001", L"60")},
       {{{1, {L"cmp_amount"}}}, 0, 1, 0, false}},
      {"in the other order",
       twice,
       {second, first},
       {{{0, {L"cmp_amount"}}, {1, {L"cmp_amount"}}}, 0, 2, 0, false}},
      {"one repeat more", twice, {first, second, second}, {{{2, {L"err-new"}}}, 0, 0, 1, false}},
      {"one repeat less", twice, {first}, {.lack = 1, .passed = false}},
      {"the second alone", twice, {second}, {{{0, {L"cmp_amount"}}}, 1, 1, 0, false}},
      {"a repeat the tender lacks", {first}, twice, {{{1, {L"err-new"}}}, 0, 0, 1, false}},
      {"under two headings",
       {Heading(L"010101", L"土方"), first, Heading(L"010102", L"石方"), second},
       {Heading(L"010101", L"土方"), first, Heading(L"010102", L"石方"), second},
       {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Compare(kBill, c.tender, c.bid), c.outcome) << c.what;

  EXPECT_EQ(Compare(kBill, {first}, twice, {{.key = L"cmp_amount"}}), Outcome{})
      << "a repeat beyond the tender's is no difference without an item that reports it";
  EXPECT_EQ(
      Compare(kBill, {{.code = L"A", .excluded = true}, Bill(L"A")}, {Bill(L"A"), Bill(L"A")}),
      Outcome{})
      << "a repeat beyond the tender's may answer to the tender's excluded row";
}

// Pairs the rows of each key in order, as the comparison is meant to: what the reference has
// beyond the checked rows of a key lacks, what the checked table has beyond it is new, and a pair
// differs when its amounts do. A key is the code, without its marker where markers are ignored;
// there a row takes the first free row of its own code, and the key's next free row without one.
Outcome PairedInOrder(const Rows& tender, const Rows& bid, bool ignoresMarkers) {
  // Strips just the one marker spelling that the random codes below use.
  const auto keyOf = [&](const Row& row) {
    return ignoresMarkers ? RemoveAll(row.code, L"(补)") : row.code;
  };
  // Holds the tender rows still free under each key, in table order. The pointers refer into
  // tender, which outlives the map.
  std::map<CString, std::vector<const Row*>> answers;
  for (const Row& row : tender) {
    if (row.type == ItemType::Bill) answers[keyOf(row)].push_back(&row);
  }
  Outcome outcome;
  for (std::size_t at = 0; at < bid.size(); ++at) {
    const Row& row = bid[at];
    if (row.type != ItemType::Bill) continue;
    // A key the tender does not have gets an empty list here, which makes the row new and adds
    // nothing to lack at the end.
    std::vector<const Row*>& free = answers[keyOf(row)];
    // Where markers are kept, the rows of a list share one code, so this finds the first. Where
    // they are ignored, a bid's A passes over a free A(补) to reach a free A, and takes A(补) only
    // when no A is left.
    auto answer = std::ranges::find(free, row.code, &Row::code);
    if (answer == free.end()) answer = free.begin();
    const int index = static_cast<int>(at);
    if (answer == free.end()) {
      outcome.marks[index].insert(L"err-new");
      ++outcome.added;
      continue;
    }
    if ((*answer)->amount != row.amount) {
      outcome.marks[index].insert(L"cmp_amount");
      ++outcome.mismatch;
    }
    // Each tender row answers once. Erasing keeps the order of the rest for later repeats, and
    // comes last because the amount is read through the iterator.
    free.erase(answer);
  }
  for (const auto& [key, free] : answers) outcome.lack += static_cast<int>(free.size());
  // New and mismatched rows each leave a mark, so the marks and lack together cover the three
  // kinds of difference.
  outcome.passed = outcome.marks.empty() && outcome.lack == 0;
  return outcome;
}

TEST_F(TableComparisonTest, PairsRepeatsInOrderWhateverTheShapeOfTheTables) {
  RandomShapes shapes(19);
  // Few codes and amounts make repeats common. A and A(补) are two keys in the first comparison of
  // each shape and one key in the second.
  const CString kCodes[] = {L"A", L"A(补)", L"B", L"C"};
  const CString kAmounts[] = {L"1", L"2"};
  const auto anyRow = [&] {
    return shapes.Pick(5) == 0 ? Heading(L"0101", L"土方")
                               : Bill(kCodes[shapes.Pick(4)], kAmounts[shapes.Pick(2)]);
  };
  for (int shape = 0; shape < 2000; ++shape) {
    const Rows tenderRows = shapes.Tender(anyRow);
    const Rows bidRows = shapes.Edited(tenderRows, anyRow, kAmounts);
    // Set anew in each round, because the second comparison leaves edition 16 behind.
    host.SetEdition(0);
    ASSERT_EQ(Compare(kBill, tenderRows, bidRows), PairedInOrder(tenderRows, bidRows, false))
        << "shape " << shape;
    host.SetEdition(16);
    ASSERT_EQ(Compare(kUnitPriceMeasures, tenderRows, bidRows),
              PairedInOrder(tenderRows, bidRows, true))
        << "shape " << shape << ", markers ignored";
  }
}

TEST_F(TableComparisonTest, OnlyBillItemsThatAreNotExcludedAreExpected) {
  // A is excluded and B is a detail row, so neither lacks, and the bid's measure D is not new. C
  // pairs although its marker stands in full-width brackets on one side and in plain ones on the
  // other.
  const Rows tenderRows = {
      {.code = L"A", .excluded = true}, {.code = L"B", .type = ItemType::Detail}, Bill(L"（补）C")};
  EXPECT_EQ(Compare(kBill, tenderRows, {{.code = L"D", .type = ItemType::Measure}, Bill(L"(补)C")}),
            Outcome{});
}

TEST_F(TableComparisonTest, ARowTakenOutOfTheEvaluationIsOutOfItOnBothSides) {
  const Row outA = {.code = L"A", .amount = L"10", .excluded = true};
  const Row outB = {.code = L"B", .amount = L"20", .excluded = true};
  const Rows tenderRows = {outA, Bill(L"B", L"20")};
  // An excluded tender row may be left out, or priced at 10 or 11, without a difference. When a
  // second A is kept in, the bid's A is measured against that one, so 11 for 10 mismatches. A row
  // the bid itself excludes still answers to the tender's: B at 20 agrees, and at 21 it is marked.
  const TenderAndBid kCases[] = {
      {"a copy", tenderRows, tenderRows, {}},
      {"a copy that prices the row", tenderRows, {Bill(L"A", L"10"), Bill(L"B", L"20")}, {}},
      {"at another quantity", tenderRows, {Bill(L"A", L"11"), Bill(L"B", L"20")}, {}},
      {"a key that another row keeps in",
       {outA, Bill(L"A", L"10"), Bill(L"B", L"20")},
       {Bill(L"A", L"11"), Bill(L"B", L"20")},
       {{{0, {L"cmp_amount"}}}, 0, 1, 0, false}},
      {"the bid's own", {Bill(L"A", L"10"), Bill(L"B", L"20")}, {Bill(L"A", L"10"), outB}, {}},
      {"the bid's own, changed",
       {Bill(L"A", L"10"), Bill(L"B", L"20")},
       {Bill(L"A", L"10"), {.code = L"B", .amount = L"21", .excluded = true}},
       {{{1, {L"cmp_amount"}}}, 0, 1, 0, false}},
      {"a new row still",
       tenderRows,
       {Bill(L"B", L"20"), Bill(L"C", L"1")},
       {{{1, {L"err-new"}}}, 0, 0, 1, false}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Compare(kBill, c.tender, c.bid), c.outcome) << c.what;

  host.SetEdition(16);
  EXPECT_EQ(Compare(kUnitPriceMeasures, {{.code = L"A(补)", .excluded = true}}, {Bill(L"A")}),
            Outcome{})
      << "nor once its markers are dropped";
}

TEST_F(TableComparisonTest, SomeEditionsIgnoreMarkersOnCodes) {
  const Rows tenderRows = {Bill(L"A(补)"), Bill(L"B"), Bill(L"C（费、补）")};
  const Rows bidRows = {Bill(L"A(补)"), Bill(L"(费)B"), Bill(L"C")};
  // With markers kept, only A(补) pairs. B and C each lack under the tender's spelling and are new
  // under the bid's, hence two and two.
  const Outcome differing = {{{1, {L"err-new"}}, {2, {L"err-new"}}}, 2, 0, 2, false};
  // Neither the edition nor the table decides alone: 16 ignores markers in one table and 18 in the
  // other, and the last two cases swap them.
  const struct {
    int edition;
    TextView table;
    bool ignored;
  } kCases[] = {{16, kUnitPriceMeasures, true},
                {18, kComposition, true},
                {20, kComposition, true},
                {16, kComposition, false},
                {18, kUnitPriceMeasures, false}};
  for (const auto& [edition, table, ignored] : kCases) {
    host.SetEdition(edition);
    EXPECT_EQ(Compare(table, tenderRows, bidRows), ignored ? Outcome{} : differing) << edition;
  }

  host.SetEdition(16);
  const Rows twice = {Bill(L"A(补)", L"1"), Bill(L"A", L"2")};
  EXPECT_EQ(Compare(kUnitPriceMeasures, twice, twice), Outcome{})
      << "a code with markers and without is one key, whose rows answer in their order";
  // The bid's rows choose in their order. A(补) comes first and takes the tender's only A, so the
  // bid's own A at row 1 finds nothing free and is new.
  EXPECT_EQ(Compare(kUnitPriceMeasures, {Bill(L"A")}, {Bill(L"A(补)"), Bill(L"A"), Bill(L"A(补)")}),
            (Outcome{{{1, {L"err-new"}}, {2, {L"err-new"}}}, 0, 0, 2, false}));
}

TEST_F(TableComparisonTest, WhereMarkersAreIgnoredACodeAnswersFirstToItsOwnSpelling) {
  // For one spelling twice, C at 10 takes the tender's C, and C at 20 falls back to (补)C at 20, so
  // both agree. The other spelling alone pairs with its own row at 20; pairing by order would have
  // set it against 10.
  const Rows tenderRows = {Bill(L"C", L"10"), Bill(L"(补)C", L"20")};
  const struct {
    const char* what;
    Rows bid;
    Outcome outcome;
  } kCases[] = {
      {"in the other order", {Bill(L"(补)C", L"20"), Bill(L"C", L"10")}, {}},
      {"in the other order, one changed",
       {Bill(L"(补)C", L"20"), Bill(L"C", L"11")},
       {{{1, {L"cmp_amount"}}}, 0, 1, 0, false}},
      {"one spelling twice", {Bill(L"C", L"10"), Bill(L"C", L"20")}, {}},
      {"the other spelling alone", {Bill(L"(补)C", L"20")}, {.lack = 1, .passed = false}},
  };
  for (const auto& [edition, table] : {std::pair(16, kUnitPriceMeasures),
                                       std::pair(18, kComposition), std::pair(20, kComposition)}) {
    host.SetEdition(edition);
    for (const auto& c : kCases) {
      EXPECT_EQ(Compare(table, tenderRows, c.bid), c.outcome) << edition << ", " << c.what;
    }
  }
}

TEST_F(TableComparisonTest, TransportFeesOfARenovationAreLeftOutOnBothSides) {
  // The codes differ, so only the names can keep these rows out. In the ordinary bill the same
  // pair gives one lacking and one new row.
  const Rows tenderRows = {{.code = L"A", .name = L"人力运输"}};
  const Rows bidRows = {{.code = L"B", .name = L"主变设备运杂费"}};
  EXPECT_EQ(Compare(L"技改分部分项工程量清单", tenderRows, bidRows), Outcome{});
  EXPECT_EQ(Compare(kBill, tenderRows, bidRows), (Outcome{{{0, {L"err-new"}}}, 1, 0, 1, false}));
}

TEST_F(TableComparisonTest, SomeEditionsLetTheBidderAddMeasures) {
  // In editions 22 and 23, B and C under the first numbered heading of the bidder's section are
  // allowed. A stands before the section and D after the next numbered heading, so rows 0 and 6
  // stay new.
  const Rows bidRows = {Bill(L"A"),
                        Heading(L"二", L"投标人增列项目"),
                        Heading(L"1", L"建筑"),
                        Bill(L"B"),
                        Bill(L"C"),
                        Heading(L"2", L"安装"),
                        Bill(L"D")};
  EXPECT_EQ(Compare(kUnitPriceMeasures, {}, bidRows).added, 4);
  for (const int edition : {22, 23}) {
    host.SetEdition(edition);
    EXPECT_EQ(Compare(kUnitPriceMeasures, {}, bidRows),
              (Outcome{{{0, {L"err-new"}}, {6, {L"err-new"}}}, 0, 0, 2, false}));
  }
  // Edition 23 is still set here, and this table makes no allowance.
  EXPECT_EQ(Compare(kBill, {}, bidRows).added, 4);
}

TEST_F(TableComparisonTest, AnItemPricedAtNothingNeedsNoBreakdown) {
  // A at 0.0000004 and B below zero count as priced at nothing, but C at 0.01 does not, and D is
  // not in this bill. The installation analysis therefore lacks C and D, while the building
  // analysis does not draw on this bill and lacks all four.
  host.AddTable(bidder, kInstallationBill,
                {{.code = L"A", .price = L"0.0000004"},
                 {.code = L"B", .price = L"-5"},
                 {.code = L"C", .price = L"0.01"}});
  const Rows tenderRows = {Bill(L"A"), Bill(L"B"), Bill(L"C"), Bill(L"D")};
  EXPECT_EQ(Compare(L"安装工程量清单综合单价分析表", tenderRows, {}).lack, 2);
  EXPECT_EQ(Compare(L"建筑工程量清单综合单价分析表", tenderRows, {}).lack, 4);
  // The composition table goes by this bill, which excuses D alone; A, B and C lack despite their
  // prices in the installation bill.
  host.AddTable(bidder, kBill, {{.code = L"D", .price = L"0"}});
  EXPECT_EQ(Compare(kComposition, tenderRows, {}).lack, 3);
  EXPECT_EQ(Compare(kUnitPriceMeasures, tenderRows, {}).lack, 4);
}

TEST_F(TableComparisonTest, ATenderMadeFromABidHasItsOwnItems) {
  host.items.AddBillItems(Concat(L"投标转招标", kBill), {.compare = true}, {{.key = L"err-lack"}});
  host.project.GetPrjInfo().SetValue(L"投标转招标", L"1");
  // The project's flag is not enough: until the edition is 24 the usual items run and report the
  // new row.
  EXPECT_EQ(Compare(kBill, kTenderBill, kFaultyBid).added, 1);
  host.SetEdition(24);
  // Now only err-lack runs, so D and the changed C go unreported.
  EXPECT_EQ(CompareAgain(), (Outcome{.lack = 1, .passed = false}));
  EXPECT_EQ(Compare(kBuildingBill, kTenderBill, kFaultyBid).added, 1) << "has none of its own";
}

TEST_F(TableComparisonTest, EachFieldHasItsOwnMeasureOfAgreement) {
  // Both tender rows hold the same value; the bid's row A holds the agreeing one and row B the
  // differing one. A single mark on row 1 thus proves both sides of the limit. An aveprice may be
  // off by 1 but not by 1.01, while totalprice and comprice here go by their text, so 100.00
  // differs from 100.
  const struct {
    CString key, field, tender, agreeing, differing;
    // The two cases that name another table scale the tender's total by 10,000: 12.3456 becomes
    // 123456, which agrees with 123457 but not with 123458.
    TextView table = kBill;
  } kCases[] = {
      {L"cmp_name", L"name", L"挖土方（人工）", L"挖土方 (人工)", L"挖土方(机械)"},
      {L"cmp_character", L"character", L"深度：2M", L"深度:2m", L"深度:3m"},
      {L"cmp_unit", L"unit", L"m³", L"m3", L"m2"},
      {L"cmp_amount", L"amount", L"10", L"10.0000000001", L"10.001"},
      {L"cmp_aveprice", L"aveprice", L"127.02", L"128.02", L"128.03"},
      {L"cmp_HSaveprice", L"HSaveprice", L"100", L"99", L"101.5"},
      {L"cmp_totalprice", L"totalprice", L"100", L"100", L"100.00"},
      {L"cmp_comprice", L"comprice", L"2.5", L"2.5", L"2.50"},
      {L"cmp_prjcontent", L"prjcontent", L"运输", L"运输", L"运 输"},
      {L"cmp_totalprice", L"totalprice", L"12.3456", L"123457", L"123458", kRenovationOtherCosts},
      {L"cmp_totalprice", L"totalprice", L"12", L"120000", L"12", kRenovationOtherCosts},
  };
  for (const auto& c : kCases) {
    const auto rows = [&](const CString& a, const CString& b) {
      return Rows{{.code = L"A", .fields = {{c.field, a}}},
                  {.code = L"B", .fields = {{c.field, b}}}};
    };
    EXPECT_EQ(
        Compare(c.table, rows(c.tender, c.tender), rows(c.agreeing, c.differing), {{.key = c.key}}),
        (Outcome{{{1, {c.key}}}, 0, 1, 0, false}));
  }
}

TEST_F(TableComparisonTest, ASamePriceIsMarkedButIsNoDifference) {
  // The spaces and the sign do not matter. From 100, prices of 93 and 107 are the same and 92.99
  // is not. The 7 is no plain amount, since 0.01 is already too far from 0. Below zero, even close
  // prices are not the same.
  host.SetProgramInfo(eProgramEnum::SamePriceThreshold, L" -7 ");
  const struct {
    CString tender, bid;
    bool same;
  } kCases[] = {{L"100", L"93", true},   {L"100", L"107", true}, {L"100", L"92.99", false},
                {L"0", L"0.005", true},  {L"0", L"0.01", false}, {L"-2.02", L"-2.01", false},
                {L"-100", L"-99", false}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Compare(kBill, {{.code = L"A", .price = c.tender}}, {{.code = L"A", .price = c.bid}},
                      {{.key = L"same_Comprice"}}),
              (c.same ? Outcome{{{0, {L"same_Comprice"}}}} : Outcome{}))
        << c.bid;
    // The mark is filed under its own check type, not under that of the comparison.
    EXPECT_EQ(
        bid->GetAt(0)->HasError(eQuanCheckTypeToText(eQuanCheckType::SamePrice), L"same_Comprice"),
        c.same);
  }
}

TEST_F(TableComparisonTest, OtherItemsCanBeComparedByTheirTwoTotalsAlone) {
  // While the totals item is present, this table is not compared row by row, so err-new stays
  // silent about the extra row below.
  Items items = {{.key = L"err-new"}, {.key = L"totalprice-diff"}};
  // The names are written with plain and full-width spaces, which must not keep them from
  // matching.
  const Row sum = {.name = L"暂列 金额", .total = L"5000", .type = ItemType::Heading};
  const Row price = {.name = L"暂　估　价", .total = L"800"};
  EXPECT_EQ(Compare(kOtherItems, {sum, price}, {price, sum, Bill(L"计日工")}, items), Outcome{});
  // A row without a total may be missing from the bid; the next line gives it 800, and then its
  // absence fails the table without a mark or a count.
  EXPECT_EQ(Compare(kOtherItems, {sum, {.name = L"暂估价"}}, {sum}, items), Outcome{});
  EXPECT_EQ(Compare(kOtherItems, {sum, price}, {sum}, items), Outcome{.passed = false});

  // Row 0 has 4000 for 5000, row 1 agrees, and row 2 has a total of 800 that the tender does not
  // list, so rows 0 and 2 are marked.
  const Rows changed = {{.name = L"暂列金额", .total = L"4000"}, sum, price};
  EXPECT_EQ(
      Compare(kOtherItems, {sum}, changed, items),
      (Outcome{.marks = {{0, {L"cmp_totalprice"}}, {2, {L"cmp_totalprice"}}}, .passed = false}));
  items[1].tolerated = true;
  EXPECT_TRUE(Compare(kOtherItems, {sum}, changed, items).passed);
  // Tolerating the item changes the verdict, not the number of differences.
  EXPECT_EQ(differences, 2);

  EXPECT_EQ(Compare(kBill, {}, {price}, items).added, 1) << "no other table is";
}

TEST_F(TableComparisonTest, OnlyTheRateItemsBeforeTheTotalsItemRun) {
  // Both sides get the same rows, so a mark can only come from the rate rule, which wants 2 where
  // the row has 3.
  const Rows rows = {{.name = L"服务费", .amount = L"3", .type = ItemType::Unchecked}};
  const tagLOGICITEMCFG totals = {.key = L"totalprice-diff"};
  const tagLOGICITEMCFG rate = {.key = L"cmp_gfrate",
                                .feeName = L"服务费",
                                .rateRules = {{.text = L"=2", .styles = {kSubstation}}}};
  EXPECT_EQ(Compare(kOtherItems, rows, rows, {totals, rate}), Outcome{});
  EXPECT_EQ(Compare(kOtherItems, rows, rows, {rate, totals}),
            (Outcome{{{0, {L"cmp_gfrate"}}}, 0, 1, 0, false}));
}

}  // namespace
}  // namespace zentrix::test
