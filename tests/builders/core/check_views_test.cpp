/*
 * Checks how the views of a single bidder's table present rules that have failed. A test registers
 * rules, marks rows as failed by hand, builds the view and compares the grid's cells and the tree
 * of findings with what it expects. The rules must be registered and the rows marked before the
 * build, which reads both. Grid and tree are checked separately because a failure can reach one
 * without the other.
 */
#include "frame/rows.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using enum eQuanCheckType;

class CheckViews : public ViewTest {
 protected:
  // Each rule is an item of the table, and concerns the fields given.
  void Configure(TextView table, eQuanCheckType type,
                 const std::vector<std::pair<CString, CTextArray>>& rules) {
    // A rule is registered twice: as an item, which gives it a group in the tree, and as a rule
    // key, which names the fields to star. The two are independent, so a test can add a rule key
    // without an item, or give an item no fields.
    std::vector<tagLOGICITEMCFG> items;
    for (const auto& [key, fields] : rules) {
      items.push_back({.key = key});
      host.ruleKeys.Add(type, key, fields);
    }
    host.items.AddBillItems(table, {.priceLogic = type == PriceLogic}, items);
  }

  // The check operation takes no columns as an argument, so they are configured for this table and
  // kind before the call. Without a tree a null pointer is passed, and the grid must still be
  // filled.
  void Build(const CString& table, BuilderKind kind, const CTextArray& keys, bool withTree = true) {
    ConfigureColumns(table, kind, keys);
    service.BuildCheckInfo(&host.project, withTree ? &root : nullptr, &grid, unitId, table, kind);
  }

  CString unitId = host.AddUnit(L"投标人1").GetId();
};

// Grid and tree differ on purpose here. The amount_opposed failure is filed under its rule but
// leaves -4 without a star, while the rule that has no item stars the code x and appears nowhere
// in the tree. The heading row is shown and stays unmarked.
TEST_F(CheckViews, FlagTheFieldsOfFailedRules) {
  Configure(kBill, Field, {{L"unit", {L"unit"}}, {L"amount_opposed", {L"amount"}}});
  host.ruleKeys.Add(Field, L"without an item", {L"code"});
  auto& bill = host.AddTable(unitId, kBill,
                             {Heading(L"01", L"土方"),
                              {.code = L"0101", .name = L"挖土", .amount = L"-4"},
                              {.code = L"x", .name = L"回填", .unit = L"m3", .amount = L"2"}});
  Mark(*bill.GetAt(1), Field, L"unit");
  Mark(*bill.GetAt(1), Field, L"amount_opposed");
  Mark(*bill.GetAt(2), Field, L"without an item");
  Build(kBill, BuilderKind::UnitCheck, {L"code", L"unit", L"amount"});

  EXPECT_EQ(Shown(), (Lines{L"01||", L"0101|*|-4", L"x*|m3|2"}));
  EXPECT_EQ(Tree(), (Lines{L"unit", L"  0101|挖土 @1", L"amount_opposed", L"  0101|挖土 @1"}));
}

// The first row fails a rule of each type, so each kind of view must pick out its own: the unit
// check stars m3, the price logic check stars the amount and the total. The price rules name no
// fields, so those stars come from the view itself.
TEST_F(CheckViews, FlagFailuresWhetherOrNotThereIsATree) {
  Configure(kBill, Field, {{L"unit", {L"unit"}}});
  Configure(kBill, PriceLogic, {{L"comprice-logic", {}}, {L"totalprice-logic", {}}});
  auto& bill = host.AddTable(
      unitId, kBill,
      {{.code = L"01", .unit = L"m3", .amount = L"4", .price = L"2.5", .total = L"12"},
       {.name = L"合计", .total = L"30"}});
  Mark(*bill.GetAt(0), Field, L"unit");
  Mark(*bill.GetAt(0), PriceLogic, L"comprice-logic");
  Mark(*bill.GetAt(1), PriceLogic, L"totalprice-logic");
  const struct {
    BuilderKind kind;
    Lines expected;
  } kCases[] = {
      {BuilderKind::UnitCheck, {L"01|m3*|4|12", L"|||30"}},
      {BuilderKind::PriceLogicCheck, {L"01|m3|4*|12*", L"!|||30"}},
  };
  for (const auto& c : kCases) {
    for (const bool withTree : {true, false}) {
      Build(kBill, c.kind, {L"code", L"unit", L"amount", L"totalprice"}, withTree);
      EXPECT_EQ(Shown(), c.expected)
          << "kind " << static_cast<int>(c.kind) << ", tree " << withTree;
    }
  }
}

// The rule on the name also stars the type beside it. The detail row fails a rule of its own,
// which names the field matname; that stars the name column and leaves the type U plain.
TEST_F(CheckViews, FlagAMaterialsTypeWithItsNameAndADetailRowByItsOwnRule) {
  Configure(kOwnerMaterials, Field,
            {{L"matiralname", {L"matiralname"}}, {L"detail", {L"matname"}}});
  auto& table =
      host.AddTable(unitId, kOwnerMaterials,
                    {{.material = L"电缆", .materialType = L"YJV"},
                     {.material = L"金具", .materialType = L"U", .type = ItemType::Detail}},
                    kMaterialTable);
  Mark(*table.GetAt(0), Field, L"matiralname");
  Mark(*table.GetAt(1), Field, L"detail");
  Build(kOwnerMaterials, BuilderKind::UnitCheck, {L"matiralname", L"matiraltype"});

  EXPECT_EQ(Shown(), (Lines{L"电缆*|YJV*", L"金具*|U"}));
  EXPECT_EQ(Findings(), (Lines{L"matiralname:  @0", L"detail:  @1"}));
}

TEST_F(CheckViews, ExplainProductsAndTheTotal) {
  Configure(kBill, PriceLogic, {{L"comprice-logic", {}}, {L"totalprice-logic", {}}});
  auto& bill = host.AddTable(unitId, kBill,
                             {{.code = L"01", .amount = L"4", .price = L"2.5", .total = L"12"},
                              {.code = L"02", .amount = L"2", .total = L"7.5", .avePrice = L"3"},
                              {.code = L"03", .price = L"1", .total = L"1"},
                              {.name = L"小计", .total = L"20.5", .type = ItemType::Heading},
                              {.name = L"合计", .total = L"30"}});
  for (const int row : {0, 1, 2}) Mark(*bill.GetAt(row), PriceLogic, L"comprice-logic");
  for (const int row : {0, 4}) Mark(*bill.GetAt(row), PriceLogic, L"totalprice-logic");
  Build(kBill, BuilderKind::PriceLogicCheck, {L"code", L"amount", L"totalprice", L"comprice"});

  // The subtotal is not added in, as the total expected is 12+7.5+1 = 20.50. Row 0 is marked for
  // the total rule as well, but just the 合计 row is blamed for it.
  EXPECT_EQ(Shown(),
            (Lines{L"01|4*|12*|2.5*", L"02|2*|7.5*|*", L"03|*|1*|1*", L"||20.5|", L"!||30|"}));
  // A product is written as price*amount, then the total given: 2.5*4 against 12. Row 1 has no
  // unit price, so its average price of 3 is used. Row 2 has no amount, and "/" stands in place of
  // a product.
  EXPECT_EQ(Tree(), (Lines{L"comprice-logic", L"  01| @0 2.5*4|12", L"  02| @1 3*2|7.5",
                           L"  03| @2 /|1", L"totalprice-logic", L"  合计|20.50 @4 30.00|"}));
}

TEST_F(CheckViews, AddFreightToAPurchaseTotalAndBlameNoRowWhileTheTotalRowIsMissing) {
  Configure(kOwnerEquipment, PriceLogic, {{L"totalprice-logic", {}}});
  auto& table =
      host.AddTable(unitId, kOwnerEquipment,
                    {{.total = L"100", .material = L"变压器"},
                     {.total = L"3", .material = L"设备运杂费含税", .type = ItemType::Heading},
                     {.total = L"9", .type = ItemType::Heading}},
                    kMaterialTable);
  Mark(*table.GetAt(2), PriceLogic, L"totalprice-logic");
  Build(kOwnerEquipment, BuilderKind::PriceLogicCheck, {L"totalprice"});
  EXPECT_EQ(Shown(), (Lines{L"100", L"3", L"9"}));
  // The freight row counts although it is a heading: 100+3 = 103. The marked row is not labelled
  // 合计, so the finding points at no row, shown as -2, and gives 0.00 as the stated total.
  EXPECT_EQ(Tree(), (Lines{L"totalprice-logic", L"  |103.00 @-2 0.00|"}));

  // Once the same row is labelled 合计, the finding has a row to point at and the 9 to set against
  // 103.
  table.GetAt(2)->SetField(field::kOrder, L"合计");
  Build(kOwnerEquipment, BuilderKind::PriceLogicCheck, {L"totalprice"});
  EXPECT_EQ(Shown(), (Lines{L"100", L"3", L"!9"}));
  EXPECT_EQ(Tree(), (Lines{L"totalprice-logic", L"  合计|103.00 @2 9.00|"}));
}

TEST_F(CheckViews, AddTheMainMaterialsFeesToTheTotalOfSomeNetworkProjects) {
  Configure(kOwnerMaterials, PriceLogic, {{L"totalprice-logic", {}}});
  auto& table =
      host.AddTable(unitId, kOwnerMaterials,
                    {{.total = L"100", .material = L"电缆"},
                     {.total = L"2", .material = L"主材保管费", .type = ItemType::Heading},
                     {.order = L"合计", .total = L"99"}},
                    kMaterialTable);
  Mark(*table.GetAt(2), PriceLogic, L"totalprice-logic");
  // The fee of 2 is added for style 11, and for style 9 in edition 7. Style 9 without that edition
  // and style 16 in edition 24 leave it out, so their sum is 100. The mark on the total row stays
  // in place, and each pass builds the view anew.
  const struct {
    int style;
    int edition;
    TextView expected;
  } kCases[] = {{11, 0, L"102.00"}, {9, 7, L"102.00"}, {9, 0, L"100.00"}, {16, 24, L"100.00"}};
  for (const auto& c : kCases) {
    host.SetStyle(c.style);
    host.SetEdition(c.edition);
    Build(kOwnerMaterials, BuilderKind::PriceLogicCheck, {L"totalprice"});
    EXPECT_EQ(Tree(), (Lines{L"totalprice-logic", Concat(L"  合计|", c.expected, L" @2 99.00|")}))
        << "style " << c.style << ", edition " << c.edition;
  }
}

// A failure of a rule that names two fields stars both columns but must give one finding for the
// row. The rule parts fails on two rows and so is filed twice, once for each.
TEST_F(CheckViews, FileARuleOnceForItsGroupOfColumns) {
  Configure(
      kBill, PriceLogic,
      {{L"single", {L"singlede", L"singlepeople"}}, {L"parts", {L"unit_labour", L"unit_machine"}}});
  auto& bill = host.AddTable(unitId, kBill, {{.code = L"01"}, {.code = L"02"}});
  Mark(*bill.GetAt(0), PriceLogic, L"single");
  for (const int row : {0, 1}) Mark(*bill.GetAt(row), PriceLogic, L"parts");
  Build(kBill, BuilderKind::PriceLogicCheck,
        {L"code", L"singlede", L"singlepeople", L"unit_labour", L"unit_machine"});

  EXPECT_EQ(Shown(), (Lines{L"01|*|*|*|*", L"02|||*|*"}));
  EXPECT_EQ(Findings(), (Lines{L"single: 01 @0", L"parts: 01 @0", L"parts: 02 @1"}));
}

TEST_F(CheckViews, TakeTheMostSpecificColumnsThatAreConfigured) {
  // The rule names no fields; it is there because a check view builds nothing for a table without
  // items.
  Configure(kBill, Field, {{L"unit", {}}});
  host.AddTable(unitId, kBill, {{.code = L"01"}});
  const auto kind = BuilderKind::UnitCheck;
  const auto add = [&](const CString& prefix, TextView style, bool clarification,
                       const CString& key) {
    host.columnSets.Add(prefix + host.columnSets.MakeConfigKey(style, kBill, kind, clarification),
                        {.columns = {{.key = key}}});
  };
  // Returns the key of the first cell in row 0. Each column set added below has a single column
  // whose key names the set, so this tells which set was taken. The grid is emptied first so that
  // no earlier build can answer.
  const auto columnTaken = [&] {
    grid = {};
    service.BuildCheckInfo(&host.project, nullptr, &grid, unitId, kBill, kind);
    const auto& cells = grid.GetAt(0)->GetCells();
    return cells.empty() ? CString() : cells.begin()->first;
  };
  const CString style2017 = host.StyleText() + L"2017";

  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  // With nothing more specific configured, the set filed under the program type is taken. It stays
  // registered, so the later steps also show that it is outranked.
  add(L"", eBaoPrjTypeEnumToText(eBaoPrjTypeEnum::MainGrid), false, L"program");
  EXPECT_EQ(columnTaken(), L"program");

  host.SetInfo(ePrjInfoEnum::DataType, ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017));
  host.project.GetProgramInfo().SetValue(L"工程类型", L"澄清工程");
  add(L"", style2017, true, L"plain");
  // The pricing mode has no column set of its own yet, so the view falls back to the plain one.
  // The same holds for a bid used as a tender below, until a set with that prefix is added.
  host.SetInfo(ePrjInfoEnum::PricingMode, L"全费用综合单价");
  EXPECT_EQ(columnTaken(), L"plain");

  host.SetEdition(24);
  host.project.GetPrjInfo().SetValue(info_key::kBidAsTender, L"1");
  EXPECT_EQ(columnTaken(), L"plain");
  add(L"投标转招标", style2017, true, L"bid as tender");
  EXPECT_EQ(columnTaken(), L"bid as tender");
  // When both conditions hold, the prefixes are joined with the pricing mode first. This set then
  // wins over the one that carries a single prefix.
  add(L"全费用综合单价投标转招标", style2017, true, L"both");
  EXPECT_EQ(columnTaken(), L"both");
}

}  // namespace
}  // namespace zentrix::test
