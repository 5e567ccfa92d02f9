/*
 * Runs the bill checker over small tables and compares the outcome, the marks left on the rows and
 * the kind settled for each row. A test sets up check items and rows, runs a check and then
 * inspects the table, so marks and kinds belong to the latest check. Marks pair a row's index,
 * counted from 0, with the keys that failed there. The style, the edition and the special dealer
 * on the host change which rows and items are checked.
 */
#include "checks/bills/bill_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using enum ItemType;

class BillCheckerTest : public BillFixture {
 protected:
  // These are the kinds as the check left them, which may differ from those the rows were given,
  // so call this after a check.
  std::vector<ItemType> Kinds() const {
    std::vector<ItemType> kinds;
    for (const IWorkItem* row : RowsOf(table)) kinds.push_back(row->GetItemType());
    return kinds;
  }
};

Row Title(TextView name) { return {.name = CString(name)}; }

TEST_F(BillCheckerTest, FindsThePlantedFaultsAndNothingElse) {
  Items items;
  for (const wchar_t* key :
       {L"code-bill", L"code-item", L"code-billpartitem", L"code-repeat", L"amount", L"unit",
        L"character", L"comprice", L"totalprice", L"comprice-logic", L"totalprice-logic"}) {
    items.push_back({.key = key});
  }
  // 4 * 25 = 100 in each item, and three items make the 300 of 合计, so the price checks find
  // nothing at first.
  const auto priced = [](const wchar_t* code) {
    return Row{{}, code, L"挖土方", L"三类土", L"m3", L"4", L"25", L"100"};
  };
  Rows rows{{.code = L"BT1101", .name = L"土石方"},
            priced(L"BT1101A01001"),
            priced(L"BT1101A01002"),
            priced(L"BT1101A01003"),
            {.name = L"合计", .total = L"300"}};
  EXPECT_EQ(Check(items, rows), Outcome{});
  EXPECT_EQ(MarksOf(*table), Marks{});

  // Rows 2 and 3 now share a code that does not continue the heading BT1101. The repeat counts
  // once for the pair, so the errors are 1 + 2 + 1 = 4. Row 3 has 4 * 30 = 120 against 100. 合计 is
  // marked although the written totals still add up to 300, so its check rests on more than those.
  rows[1].character.clear();
  rows[2].code = rows[3].code = L"BT1102A01001";
  rows[3].price = L"30";
  EXPECT_EQ(Check(items, rows), (Outcome{false, false, false, true, 4, 0, 2}));
  EXPECT_EQ(MarksOf(*table), (Marks{{1, {L"character"}},
                                    {2, {L"code-billpartitem", L"code-repeat"}},
                                    {3, {L"code-billpartitem", L"code-repeat", L"comprice-logic"}},
                                    {4, {L"totalprice-logic"}}}));
  EXPECT_TRUE(
      table->GetAt(3)->HasError(eQuanCheckTypeToText(eQuanCheckType::Field), L"code-repeat"));
  EXPECT_TRUE(table->GetAt(3)->HasError(eQuanCheckTypeToText(eQuanCheckType::PriceLogic),
                                        L"comprice-logic"));
}

// A key that joins two names counts once for each row, so two rows give 2 and not 4.
// amount_opposed fails the table without a count and, when tolerated, leaves no trace in the
// outcome. A repeated code still sets repeated when tolerated. Price logic has its own count,
// leaves passed alone and ignores tolerance.
TEST_F(BillCheckerTest, CountsEachKindOfFailureInItsWay) {
  const struct {
    const wchar_t* key;
    Outcome strict;
    Outcome tolerated;
  } kCases[] = {
      {L"character", {.passed = false, .errors = 2}, {.warnings = 2}},
      {L"singlede,singlepeople", {.passed = false, .errors = 2}, {.warnings = 2}},
      {L"amount_opposed", {.passed = false}, {}},
      {L"code-repeat",
       {.passed = false, .codeUnique = false, .repeated = true, .errors = 1},
       {.repeated = true, .warnings = 1}},
      {L"singlede-logic,comprice-logic",
       {.logicOk = false, .logicErrors = 2},
       {.logicOk = false, .logicErrors = 2}},
      {L"nocomprice-logic",
       {.logicOk = false, .logicErrors = 2},
       {.logicOk = false, .logicErrors = 2}},
  };
  Row faulty = Item(L"BT1101A01001");
  faulty.total = faulty.fields[L"totalde"] = L"9";
  const Rows rows(2, faulty);
  for (const auto& [key, strict, tolerated] : kCases) {
    SCOPED_TRACE(standin::ToUtf8(key));
    EXPECT_EQ(Check({{.key = key}}, rows), strict);
    EXPECT_EQ(Check({{.key = key, .tolerated = true}}, rows), tolerated);
  }
}

TEST_F(BillCheckerTest, RunsTheStylesOwnItemsAndThenThePriceLogic) {
  const Rows rows{Item(L"BT11"), {.code = L"BT1101A01001", .type = Remark}};
  host.items.AddBillItems(report, {.priceLogic = true}, {{.key = L"nocomprice-logic"}});
  EXPECT_EQ(Check(rows), Outcome{}) << "without a list of check items nothing runs";

  EXPECT_EQ(MarksBy(L"character", rows), (Marks{{0, {L"character", L"nocomprice-logic"}}}));
  // Once there is a list for the report with its style, code-bill runs in place of character,
  // while the price logic item runs as before. The Remark row is marked by none of them.
  host.items.AddBillItems(report + host.StyleText(), {}, {{.key = L"code-bill"}});
  EXPECT_EQ(MarksBy(L"character", rows), (Marks{{0, {L"code-bill", L"nocomprice-logic"}}}));
}

TEST_F(BillCheckerTest, EachPhaseHasItsOwnItems) {
  host.items.AddBillItems(report, {.phase = L"投标"}, {{.key = L"unit"}});
  host.items.AddBillItems(report, {.phase = L"招标"}, {{.key = L"amount"}});
  auto& tender = host.AddTable(unit_key::kTender, report, {{.code = L"BT1101A01001"}});
  // The phase passed here picks the list, so amount is checked and unit is not.
  CCheckBillRpt().CheckReport(host.project, tender, report, ePrjPhaseType::Tender, tally);
  EXPECT_EQ(MarksOf(tender), Marked(L"amount", {0})) << "though the host is in the bid phase";
}

// Even with no item to run, the Remark row with a unit becomes a Heading, while the Detail row
// keeps its kind.
TEST_F(BillCheckerTest, AnEmptyListStillSettlesTheKinds) {
  EXPECT_EQ(
      Check({}, {Item(L"BT11"), {.unit = L"项", .type = Remark}, {.unit = L"t", .type = Detail}}),
      Outcome{});
  EXPECT_EQ(Kinds(), (std::vector{Bill, ItemType::Heading, Detail}));
}

// One checker serves all the calls. The empty table resets the logic flag, but the failure and the
// repeated code of the first table carry over, so a fresh verdict needs a new checker. The table
// that was not imported gives true even so and adds no error.
TEST_F(BillCheckerTest, OnlyTheLogicFlagStartsAfreshWithEachTable) {
  host.items.AddBillItems(kBill, {}, {{.key = L"code-repeat"}, {.key = L"nocomprice-logic"}});
  CCheckBillRpt checker;
  const auto check = [&](const Rows& rows, bool imported = true) {
    auto& bill = host.AddTable(L"bidder", kBill, rows);
    bill.SetImported() = imported;
    return checker.CheckReport(host.project, bill, kBill, ePrjPhaseType::Bid, tally);
  };
  const Rows faulty(2, Item(L"BT1101A01001"));
  EXPECT_FALSE(check(faulty));
  EXPECT_FALSE(checker.IsLogicOk());
  EXPECT_FALSE(check({}));
  EXPECT_TRUE(checker.IsLogicOk());
  EXPECT_FALSE(checker.IsCodeUnique());
  EXPECT_TRUE(check(faulty, /*imported=*/false));
  EXPECT_EQ(tally.errors, 1);
}

// 2 * 5 = 10 against a total of 20 breaks the price logic in each item. Row 2 follows 安装措施项目 and
// becomes a Measure, so its missing character is not reported; 安装工程 ends that stretch. That makes
// 2 errors but 3 logic errors. In kUnitPriceMeasures row 2 is checked in full.
TEST_F(BillCheckerTest, MeasureItemsAreOnlyMultipliedOut) {
  const Row item{.unit = L"项", .amount = L"2", .price = L"5", .total = L"20"};
  const Rows rows{item, Title(L"安装措施项目"), item, Title(L"安装工程"), item};
  const Items items{{.key = L"character"}, {.key = L"comprice-logic"}};
  const std::set<CString> both{L"character", L"comprice-logic"};
  EXPECT_EQ(Check(items, rows),
            (Outcome{.passed = false, .logicOk = false, .errors = 2, .logicErrors = 3}));
  EXPECT_EQ(MarksOf(*table), (Marks{{0, both}, {2, {L"comprice-logic"}}, {4, both}}));
  EXPECT_EQ(table->GetAt(2)->GetItemType(), Measure);

  report = kUnitPriceMeasures;
  Check(items, rows);
  EXPECT_EQ(MarksOf(*table), (Marks{{0, both}, {2, both}, {4, both}}));
}

// Style 12 does not go by the name alone: 直接费 is Unchecked in row 0 but a Heading in row 7. 小计一 is
// left out, yet 分项小计 is checked. Under the fixture's own style, and in kDismantling, each row is
// checked.
TEST_F(BillCheckerTest, ARenovationBillsFeeRowsAreLeftOut) {
  Rows rows;
  for (const wchar_t* name : {L"直接费", L"人工费", L"合计", L"拆除构架", L"人力运输(平地)",
                              L"小计一", L"分项小计", L"直接费", L"材料费", L"主材损耗费"}) {
    rows.push_back(Item({}, name));
  }
  EXPECT_EQ(MarksBy(L"character", rows).size(), rows.size());

  host.SetStyle(12);
  EXPECT_EQ(MarksBy(L"character", rows), Marked(L"character", {3, 6}));
  EXPECT_EQ(Kinds(), (std::vector{Unchecked, Unchecked, Unchecked, Bill, Unchecked, Unchecked, Bill,
                                  ItemType::Heading, ItemType::Heading, Unchecked}));
  report = kDismantling;
  EXPECT_EQ(MarksBy(L"character", rows).size(), rows.size());
}

TEST_F(BillCheckerTest, TheDealerTakesRowsOverItemByItem) {
  // Returning true skips one check item for one row, so row 1 loses character but keeps comprice.
  host.specialDealing->takesOver = [&](const CNamedValueList& list) {
    EXPECT_EQ(list.GetAt(list.Find(L"报表名")).text, report);
    EXPECT_EQ(list.GetAt(list.Find(L"工程类型")).text, host.StyleText());
    const auto* row = static_cast<IWorkItem*>(list.GetAt(list.Find(L"工程量")).object);
    return row->GetName() == L"余土外运" && list.GetAt(list.Find(L"检测项")).text == L"character";
  };
  Check({{.key = L"character"}, {.key = L"comprice"}}, {Item({}), Item({}, L"余土外运")});
  EXPECT_EQ(MarksOf(*table), (Marks{{0, {L"character", L"comprice"}}, {1, {L"comprice"}}}));
}

TEST_F(BillCheckerTest, ARowTakenOverIsStillAnotherRowsTwin) {
  int offered = 0;
  // The first three offers take rows 0 to 2, which leaves only row 3 to be checked. It finds its
  // twin in row 2 and marks both, while rows 0 and 1 repeat each other unmarked.
  host.specialDealing->takesOver = [&](const CNamedValueList&) { return ++offered <= 3; };
  EXPECT_EQ(MarksBy(L"code-repeat", {Item(L"BT01"), Item(L"BT01"), Item(L"BT02"), Item(L"BT02")}),
            Marked(L"code-repeat", {2, 3}));
}

TEST_F(BillCheckerTest, WithoutTheServiceEveryRowIsChecked) {
  // This dealer would take over each row and the check would pass, so the failure shows that it is
  // not asked once the service is withdrawn.
  host.specialDealing->takesOver = [](const CNamedValueList&) { return true; };
  host.serviceManager->Withdraw(ISpeDealService::kName);
  EXPECT_FALSE(Passes(L"character", Item({})));
}

TEST_F(BillCheckerTest, OneEditionChecksCompleteCompositionRowsAsItems) {
  report = Concat(L"建筑", kComposition);
  const Row complete{.order = L"1",
                     .code = L"YT1-1",
                     .name = L"人工挖土",
                     .unit = L"m3",
                     .amount = L"4",
                     .type = ItemType::Heading};
  // Row 1 drops out because its code is blank, row 2 stays because accordingly is filled, and row
  // 3 drops out without an order. That leaves 0 and 2, marked for their missing character although
  // they are typed as Heading.
  Rows rows(4, complete);
  rows[1].code = rows[2].code = L" ";
  rows[2].fields[L"accordingly"] = L"YT1-2";
  rows[3].order.clear();
  host.installation.edition = L"Norvel上海";
  EXPECT_EQ(MarksBy(L"character", rows), Marks{}) << "there is no dealer";
  host.specialDealing->takesOver = [](const CNamedValueList&) { return false; };
  EXPECT_EQ(MarksBy(L"character", rows), Marked(L"character", {0, 2}));
  host.SetEdition(0);
  EXPECT_EQ(MarksBy(L"character", rows), Marks{});
}

}  // namespace
}  // namespace zentrix::test
