/*
 * Checks configured rules that hold a table to something outside it. One fixture compares
 * insurance and tax rates with the standard values of the host's model, separately for the
 * building and the installation part. The other compares a row of the bid summary with a total
 * found in another table of the same bidder. Both register an item, run Check or Compare, and read
 * the counts from the outcome and the findings from lines.
 */
#include "checks/fees/sample_tables.h"

namespace zentrix::test {
namespace {

using namespace table_name;

class StandardRateTest : public FeeFixture {
 protected:
  // The item below writes JAXTypePrjType where these keys have 建筑变电站工程 and 安装变电站工程, so a single
  // item reaches both standards.
  StandardRateTest() {
    host.model->standardValues.SetValue(L"建筑变电站工程保险费率", L"28");
    host.model->standardValues.SetValue(L"安装变电站工程保险费率", L"28");
  }

  // Registers the item again on each call, so a test can change item first and the next check
  // follows it.
  Outcome CheckFees(const Rows& rows) {
    host.items.AddFeeItems(kFeesAndTax, {}, {item});
    return Check(kFeesAndTax, rows);
  }

  // The building rate is too low, and the installation row is missing.
  static Rows FaultyFees() {
    // Index 4 is the insurance row of the installation part. The remark 0.25 set below is a
    // fraction, 25% against the standard of 28.
    Rows rows = Without(FeesAndTax(), 4);
    rows[1].remark = L"0.25";
    return rows;
  }

  tagLOGICITEMCFG item{.key = kInsurance,
                       .displayText = L"社保费率",
                       .mismatchMessage = L"应为[JAXTypePrjType保险费率]",
                       .missingMessage = L"缺少name",
                       .expression = L"[remark]=[JAXTypePrjType保险费率]"};
};

TEST_F(StandardRateTest, HoldsEachPartToItsStandard) {
  EXPECT_EQ(CheckFees(FeesAndTax()), Outcome{});
  EXPECT_EQ(CheckFees(FaultyFees()), (Outcome{.tableOk = false, .compareOk = false, .errors = 2}));
  // The message names the part and puts the standard's value inside the brackets. The missing row
  // has no row number or field to point to.
  EXPECT_EQ(lines, (Lines{{kInsurance, L"建筑社保费率,应为[28]", 1, L"remark"},
                          {kInsurance, L"缺少安装社会保险费"}}));
}

TEST_F(StandardRateTest, ShowsAMessageWithoutAKey) {
  item.mismatchMessage = L"与标准不符";
  EXPECT_EQ(CheckFees(FaultyFees()).errors, 2);
  EXPECT_EQ(lines.at(0).message, L"建筑社保费率,与标准不符");
}

TEST_F(StandardRateTest, FindsNothingWithoutAStandard) {
  // A standard of 0 counts as none, so the missing installation row goes unreported and the
  // building rate is the one error left.
  host.model->standardValues.SetValue(L"安装变电站工程保险费率", L"0");
  EXPECT_EQ(CheckFees(FaultyFees()).errors, 1);
  host.activator.reset();
  EXPECT_EQ(CheckFees(FaultyFees()), Outcome{});
}

TEST_F(StandardRateTest, FindsAnItemOfATableWithoutSectionsInEveryPart) {
  host.items.AddFeeItems(kOtherItems, {}, {item});
  // The single row has to satisfy both parts; tied to one of them, it would leave the other
  // reported as missing.
  EXPECT_EQ(Check(kOtherItems, {Fee(L"1", kInsurance, L"28000", L"28%")}), Outcome{});
  EXPECT_EQ(lines, Lines{});
}

// Neither a heading, a prefix nor a row that recurs divides these fees between the two parts.
TEST_F(StandardRateTest, HoldsAPlainListToEveryPart) {
  const Rows plain{Fee(L"1", kHousingFund, L"18000", L"12%"),
                   Fee(L"2", kInsurance, L"42000", L"28%")};
  EXPECT_EQ(CheckFees(plain), Outcome{});
  EXPECT_EQ(lines, Lines{});

  host.items.AddFeeItems(kFeesAndTax, {.compare = true}, {item});
  EXPECT_EQ(Compare(kFeesAndTax, plain, plain), Outcome{});
  EXPECT_EQ(lines, Lines{});
  // Removes the insurance row. Both parts then miss it, and a comparison counts this as two
  // mismatches, not as lacking rows.
  EXPECT_EQ(Compare(kFeesAndTax, plain, Without(plain, 1)),
            (Outcome{.compareOk = false, .mismatch = 2}));
  EXPECT_EQ(lines,
            (Lines{{kInsurance, L"缺少建筑社会保险费"}, {kInsurance, L"缺少安装社会保险费"}}));
}

TEST_F(StandardRateTest, FailsAComparisonEvenWhenTolerated) {
  host.items.AddFeeItems(kFeesAndTax, {.compare = true}, {item});
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), FaultyFees()),
            (Outcome{.compareOk = false, .mismatch = 2}));
  item.tolerated = true;
  // The list registered before holds a copy of item, so the change needs a new registration.
  // Tolerating the item clears the mismatch count but leaves compareOk false.
  host.items.AddFeeItems(kFeesAndTax, {.compare = true}, {item});
  EXPECT_EQ(Compare(kFeesAndTax, FeesAndTax(), FaultyFees()), Outcome{.compareOk = false});
}

TEST_F(StandardRateTest, ReadsTheTaxRateFromItsNameOnce) {
  host.model->standardValues.SetValue(L"税金税率", L"9");
  item = {.key = kTax, .mismatchMessage = L"应为[税金税率]", .expression = L"[name]=[税金税率]"};
  Rows rows = FeesAndTax();
  // The year 2019 comes before the rate and must be passed over to reach 9. The wrong 6% in row 6
  // stays unreported because the first tax row is the one checked.
  rows[2].name = L"税金（2019年，税率： 9%）";
  rows[6].name = L"税金（税率：6%）";
  EXPECT_EQ(CheckFees(rows), Outcome{});
  rows[2].name = rows[6].name;
  EXPECT_EQ(CheckFees(rows).errors, 1);
  EXPECT_EQ(lines, (Lines{{kTax, L"税金,应为[9]", 2, L"name"}}));
}

using SummaryReferenceTest = FeeFixture;

// The reference names a table, the text to find in a row's name, and the field to read from that
// row.
constexpr TextView kMeasuresTotal = L"[totalprice]=[(措施项目清单一)(name-合计)(totalprice)]";

TEST_F(SummaryReferenceTest, HoldsASummaryRowToItsTable) {
  host.SetEdition(15);
  SetBills({kBill});
  host.AddTable(bidder, kLumpSumMeasures,
                {Fee(L"1", kSafety, L"70"), Fee(L"", L"合计(元)", L"100")});
  // Two rows carry the name 暂列金额. The case expecting 100 holds only if the heading is read and not
  // the row with 7.
  Rows others = {Fee(L"1", L"暂列金额", L"7"), Fee(L"一", L"暂列金额", L"100")};
  others[1].type = ItemType::Heading;
  host.AddTable(bidder, kOtherItems, others);

  constexpr TextView kBillKey = L"分部分项工程量清单部分费用";
  // Amounts are compared as text, so 100.0 differs from 100. A summary row may have a longer name
  // than the key, and without a matching row nothing is reported. A missing table counts as a
  // difference, whereas a reference without its field part passes with an empty amount.
  const struct {
    const char* what;
    TextView key;
    TextView expression;
    Row row;
    bool differs;
  } kCases[] = {
      {"equal", L"措施费", kMeasuresTotal, Fee(L"1", L"措施费", L"100"), false},
      {"to the letter", L"措施费", kMeasuresTotal, Fee(L"1", L"措施费", L"100.0"), true},
      {"a longer name", L"措施费", kMeasuresTotal, Fee(L"1", L"措施费用", L"90"), true},
      {"no such row", L"措施费", kMeasuresTotal, Fee(L"1", L"规费", L"90"), false},
      {"stringing", kBillKey, kMeasuresTotal, Fee(L"1", L"架线线路工程费", L"90"), true},
      {"an overhead line", kBillKey, kMeasuresTotal, Fee(L"1", L"架空线路工程费用", L"90"), true},
      {"headings of the other items", L"其他",
       L"[totalprice]=[(其他项目清单)(name-暂列)(totalprice)]", Fee(L"1", L"其他", L"100"), false},
      {"a missing table", L"规费", L"[totalprice]=[(规费项目清单)(name-合计)(totalprice)]",
       Fee(L"1", L"规费", L"100"), true},
      {"a short reference", L"措施费", L"[totalprice]=[(措施项目清单一)(name-合计)]",
       Fee(L"1", L"措施费", L""), false},
  };
  for (const auto& c : kCases) {
    const CString key(c.key);
    host.items.AddFeeItems(
        kBidSummary, {.compare = true},
        {{.key = key, .mismatchMessage = L"与分表不符", .expression = CString(c.expression)}});
    // The tender's summary is empty, so the finding rests on the bidder's own tables. A case that
    // differs yields exactly one mismatch.
    EXPECT_EQ(Compare(kBidSummary, {}, {c.row}),
              (Outcome{.compareOk = !c.differs, .mismatch = c.differs}))
        << c.what;
    const Line line{key, L"与分表不符", 0, L"totalprice", 0, L"totalprice"};
    EXPECT_EQ(lines, c.differs ? Lines{line} : Lines{}) << c.what;
  }
}

TEST_F(SummaryReferenceTest, ChecksASummaryRowAgainstTheUnitsOwnTable) {
  host.SetEdition(15);
  SetBills({kBill});
  // The tender's total of 90 is a decoy: if it were read instead of the bidder's 100, both checks
  // below would turn around.
  host.AddTable(kTender, kLumpSumMeasures, {Fee(L"", L"合计(元)", L"90")});
  host.AddTable(bidder, kLumpSumMeasures, {Fee(L"", L"合计(元)", L"100")});
  host.items.AddFeeItems(kBidSummary, {.priceLogic = true},
                         {{.key = L"措施费",
                           .mismatchMessage = L"与分表不符",
                           .expression = CString(kMeasuresTotal)}});
  EXPECT_EQ(Check(kBidSummary, {Fee(L"1", L"措施费", L"100")}, kSummaryTable), Outcome{});
  EXPECT_EQ(lines, Lines{});
  EXPECT_EQ(Check(kBidSummary, {Fee(L"1", L"措施费", L"90")}, kSummaryTable),
            (Outcome{.tableOk = false, .compareOk = false, .errors = 1}));
  EXPECT_EQ(lines, (Lines{{L"措施费", L"与分表不符", 0, L"totalprice", 0, L"totalprice"}}));
}

}  // namespace
}  // namespace zentrix::test
