/*
 * Builds the key bill list and the key bill price comparison from tables and libraries held by
 * `host`, then compares the grid with expected text. `Shown()` gives one line per row with `|`
 * between the cells, and a star follows a flagged cell. The libraries, tables and columns have to
 * be set before the builder is called, since it fills the grid from them.
 */
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kBuildingBill;
using table_name::kInstallationBill;

// The reference price goes into a named field because the tender's column reads `keybillcomprice`,
// whereas the bidders' amounts are given in `.price`.
Row KeyBill(TextView code, TextView name, TextView referencePrice) {
  return {.code = CString(code),
          .name = CString(name),
          .fields = {{L"keybillcomprice", CString(referencePrice)}}};
}

class KeyBillViews : public ViewTest {
 protected:
  void FillLibrary(KeyBillLibrary kind, const std::vector<Row>& entries) {
    AppendRows(*host.model->GetLibraryByKind(kind), entries);
  }

  Lines KeyBillsOf(TextView tableName, TextView gridName = L"关键清单") {
    UseColumns({L"招标.code", L"投标.name", L"匹配数量", L"投标.comprice"}, gridName);
    service.BuildKeyBillInfo(&host.project, &grid, CString(tableName), false, &columns);
    return Shown();
  }
};

TEST_F(KeyBillViews, GiveEachLibraryEntryARowUnderEveryKeyBillOfItsOwnName) {
  FillLibrary(KeyBillLibrary::Installation, {{.name = L"管_DN50", .price = L"12"},
                                             {.name = L"管_DN100", .price = L"30"},
                                             {.name = L"管_DN50", .price = L"14"}});
  // The heading shares a key bill's name but must get no rows, 0302 has no library entry, and 0303
  // has to match although its DN50 is in full-width characters.
  host.AddTable(unit_key::kTender, kInstallationBill,
                {Heading(L"03", L"管_DN50"),
                 {.code = L"0301", .name = L"管_DN50"},
                 {.code = L"0302", .name = L"支架"},
                 {.code = L"0303", .name = L"管_ＤＮ５０"},
                 {.code = L"0304", .name = L"管_DN100"}});

  // Two entries are named 管_DN50, so 0301 shows the count 2 with the first price, 12, and then a
  // row with 14 alone.
  EXPECT_EQ(KeyBillsOf(kInstallationBill),
            (Lines{L"0301||2|12", L"|||14", L"0303||2|12", L"|||14", L"0304||1|30"}));
  EXPECT_EQ(grid.GetAt(1)->GetSourceItem()->GetCode(), L"0301");
  EXPECT_EQ(AnalysedRows(), std::vector<int>{});

  // Only the grid name differs from the build above, yet now all five rows count as analysed.
  KeyBillsOf(kInstallationBill, L"关键清单库");
  EXPECT_EQ(AnalysedRows(), (std::vector{0, 1, 2, 3, 4}));
}

TEST_F(KeyBillViews, TakeTheLibraryOfTheTablesTrade) {
  FillLibrary(KeyBillLibrary::Building, {{.name = L"挖土", .price = L"8"}});
  for (const TextView name : {TextView(kBuildingBill), TextView(kInstallationBill)}) {
    host.AddTable(unit_key::kTender, name, {{.code = L"0101", .name = L"挖土"}});
  }
  EXPECT_EQ(KeyBillsOf(kBuildingBill), Lines{L"0101||1|8"});
  EXPECT_EQ(KeyBillsOf(kInstallationBill), Lines{});
}

TEST_F(KeyBillViews, StayEmptyWithoutTheModelService) {
  FillLibrary(KeyBillLibrary::Building, {{.name = L"挖土"}});
  host.AddTable(unit_key::kTender, kBuildingBill, {{.name = L"挖土"}});
  host.serviceManager->Withdraw(IModelSercice::kName);
  EXPECT_EQ(KeyBillsOf(kBuildingBill), Lines{});
}

TEST_F(KeyBillViews, FlagBidsBeyondTheToleranceAroundTheReferencePrice) {
  host.SetInfo(ePrjInfoEnum::KeyBillTolerance, L"5");
  FillLibrary(KeyBillLibrary::Building, {{.name = L"挖土"}});
  host.AddTable(unit_key::kTender, kBuildingBill,
                {KeyBill(L"1", L"挖土", L"10.1"), KeyBill(L"2", L"挖土", L""),
                 KeyBill(L"3", L"挖土", L"0"), KeyBill(L"4", L"垫层", L"9")});
  // These lines carry no names, so the code has to pair them; the heading with code 1 must not
  // displace the bill.
  host.AddTable(host.AddUnit(L"投标人1").GetId(), kBuildingBill,
                {{.code = L"1", .price = L"10.605"},
                 {.code = L"2", .price = L"7"},
                 {.code = L"3", .price = L"0"},
                 Heading(L"1", L"土方")});
  host.AddTable(host.AddUnit(L"投标人10").GetId(), kBuildingBill,
                {{.code = L"1", .price = L"9.59"}, {.code = L"3", .price = L"0.01"}});
  host.AddUnit(L"投标人2");

  UseColumns({L"招标.code", L"招标.keybillcomprice", L"投标人1.comprice", L"投标人10.comprice"});
  service.BuildKeyBillCompareInfo(&host.project, &grid, kBuildingBill, true, &columns);
  // A deviation of exactly 5 percent passes: 10.605 against 10.1 does, while 9.59 is about 5.05
  // percent below and is flagged. An empty reference is flagged together with the bid of 7.
  // Against 0, only a bid of 0 passes. 垫层 has no library entry, hence no row.
  EXPECT_EQ(Shown(), (Lines{L"1|10.1|10.605|9.59*", L"2|*|7*|", L"3|0|0|0.01*"}));

  // With the first unit chosen, the plain 投标 column shows that bidder's prices.
  host.project.GetUnitMgr().Choose(standin::Analysis::KeyBills,
                                   {host.project.GetUnitMgr().GetAt(0)});
  UseColumns({L"招标.code", L"招标.keybillcomprice", L"投标.comprice"});
  service.BuildKeyBillCompareInfo(&host.project, &grid, kBuildingBill, false, &columns);
  EXPECT_EQ(Shown(), (Lines{L"1|10.1|10.605", L"2|*|7*", L"3|0|0"}));
}

TEST_F(KeyBillViews, PairTheRepeatsOfAKeyInTheirOrder) {
  host.SetInfo(ePrjInfoEnum::KeyBillTolerance, L"5");
  FillLibrary(KeyBillLibrary::Building, {{.name = L"挖土"}});
  host.AddTable(unit_key::kTender, kBuildingBill,
                {KeyBill(L"1", L"挖土", L"10"), KeyBill(L"1", L"挖土", L"10")});
  host.AddTable(host.AddUnit(L"投标人1").GetId(), kBuildingBill,
                {{.code = L"1", .price = L"10"}, {.code = L"1", .price = L"20"}});
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kBuildingBill,
                {{.code = L"1", .price = L"10.4"}});

  UseColumns({L"招标.code", L"招标.keybillcomprice", L"投标人1.comprice", L"投标人2.comprice"});
  service.BuildKeyBillCompareInfo(&host.project, &grid, kBuildingBill, true, &columns);
  // The second line of code 1 goes to the second row, where 20 is flagged. 10.4 is 4 percent off
  // and passes, and its bidder's missing second line leaves a blank.
  EXPECT_EQ(Shown(), (Lines{L"1|10|10|10.4", L"1|10|20*|"}));
}

}  // namespace
}  // namespace zentrix::test
