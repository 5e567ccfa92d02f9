/*
 * Checks the rules that judge one row at a time: required fields, the form of an item's code and
 * products of two fields. The larger tests run many keys over the same few rows, each placed for a
 * purpose, so the marked indexes tell which rows a rule spares. Bid and tender are tried in turn
 * because the two phases spare different rows.
 */
#include "checks/bills/bill_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;

class RowCheckerTest : public BillFixture {
 protected:
  // A key that works only in a list gets a word beside it that checks nothing.
  static CString Listed(TextView key) { return Concat(key, L",none"); }
};

TEST_F(RowCheckerTest, EachFieldRuleReadsItsFieldAndSparesItsRows) {
  // Several values sit at a rule's edge: comprice takes 0.0004 for missing but aveprice accepts
  // it, and jg_amount refuses 0 yet lets 0.00 pass.
  const struct {
    CString key;
    CString field;
    CString bad;
    CString good;
    // The first two flags say whether the key works as a whole entry and as part of a
    // comma-separated one; whenDeleted says whether a bid also checks rows marked as deleted.
    bool alone;
    bool listed;
    bool inTender;
    bool whenDeleted;
  } kCases[] = {
      {L"amount", L"amount", L"0.00", L"0.0001", true, false, true, false},
      {L"amount_opposed", L"amount", L"2", L"0.00", true, false, true, false},
      {L"jg_amount", L"amount", L"0", L"0.00", true, false, true, false},
      {L"unit", L"unit", L"", L"t", true, false, true, true},
      {L"jg_unit", L"unit", L"", L"t", true, false, true, true},
      {L"comprice", L"comprice", L"0.0004", L"0.001", true, false, false, false},
      {L"totalprice", L"totalprice", L"", L"-5", true, true, false, false},
      {L"HStotalprice", L"HStotalprice", L"0.0004", L"5", false, true, false, false},
      {L"aveprice", L"aveprice", L"面议", L"0.0004", true, true, true, true},
      {L"HSaveprice", L"HSaveprice", L"0", L"0.0004", false, true, true, true},
      {L"singlepeople", L"singlepeople", L"", L"5", false, true, true, true},
      {L"singlede", L"singlede", L"", L"5", false, true, true, true},
      {L"totalpeople", L"totalpeople", L"", L"5", false, true, true, true},
      {L"totalde", L"totalde", L"", L"5", false, true, true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(standin::ToUtf8(c.key));
    // Row 0 is faulty, row 1 faulty but deleted, row 2 right, and row 3 faulty but excluded, so
    // row 3 must never be marked.
    Rows rows(4, Item(L"BT1101A01001"));
    for (Row& row : rows) row.fields[c.field] = c.bad;
    rows[1].character = L"删减项：取消";
    rows[2].fields[c.field] = c.good;
    rows[3].excluded = true;

    host.SetPhase(ePrjPhaseType::Bid);
    const Marks marks = c.whenDeleted ? Marked(c.key, {0, 1}) : Marked(c.key, {0});
    EXPECT_EQ(MarksBy(c.key, rows), c.alone ? marks : Marks{});
    EXPECT_EQ(MarksBy(Listed(c.key), rows), c.listed ? marks : Marks{});
    host.SetPhase(ePrjPhaseType::Tender);
    // A tender does not spare the deleted row, whatever whenDeleted says.
    EXPECT_EQ(MarksBy(c.alone ? c.key : Listed(c.key), rows),
              c.inTender ? Marked(c.key, {0, 1}) : Marks{});
  }
}

TEST_F(RowCheckerTest, ADetailRowIsAMaterialWithoutAName) {
  EXPECT_EQ(MarksBy(L"matname", {Item({}), {.unit = L"t", .type = ItemType::Detail}}),
            Marked(L"matname", {1}));
}

TEST_F(RowCheckerTest, ACodeHasTwelveCharactersOrAMarker) {
  // 补 can excuse a wrong length where 费 cannot: (费)01 fails, while (费)BT1101A01001 has twelve
  // characters without its marker. A tender takes （补）01 but neither of the short codes that carry
  // both markers.
  const struct {
    CString code;
    bool inTender;
    bool inBid;
  } kCases[] = {
      {L" BT1101A01001\t", true, true},    {L"BT1101A0100", false, false},
      {L"BT1101A010011", false, false},    {L"BT1101A01001（补）", true, true},
      {L"(费)BT1101A01001", true, true},   {L"（补）01", true, true},
      {L"（费、补）01", false, true},      {L"(费)01", false, false},
      {L"(费)BT1101A01(补)", false, true}, {L"BT1101", false, false},
  };
  for (const auto& [code, inTender, inBid] : kCases) {
    SCOPED_TRACE(standin::ToUtf8(code));
    host.SetPhase(ePrjPhaseType::Tender);
    EXPECT_EQ(Passes(L"code-bill", Item(code)), inTender);
    host.SetPhase(ePrjPhaseType::Bid);
    EXPECT_EQ(Passes(L"code-bill", Item(code)), inBid);
    EXPECT_EQ(table->GetAt(0)->GetCode(), Trim(code));
  }
}

TEST_F(RowCheckerTest, SomeReportsAllowABareDivisionCode) {
  const Rows rows{Heading(L"BT11", L"站外电源线路工程"), Item(L"BT1101"),     Item(L"BT110"),
                  Heading(L"BT12", L"站内工程"),         Item(L"(费)BT1201"), Item(L"BT1202(费)")};
  // BT1101 passes under the first heading, while the six characters beside 费 under the second do
  // not. BT110 has five and fails in all four settings.
  EXPECT_EQ(MarksBy(L"code-bill", rows), Marked(L"code-bill", {2, 4, 5}));
  report = kDismantling;
  EXPECT_EQ(MarksBy(L"code-bill", rows), Marked(L"code-bill", {2}));
  report = kUnitPriceMeasures;
  EXPECT_EQ(MarksBy(L"code-bill", rows), Marked(L"code-bill", {1, 2, 4, 5}));
  // This edition accepts a bare code after a leading 费, but not before a trailing one.
  host.installation.edition = L"Norvel河南";
  EXPECT_EQ(MarksBy(L"code-bill", rows), Marked(L"code-bill", {2, 5}));
}

TEST_F(RowCheckerTest, EachProductRuleReadsItsFieldsAndSparesItsRows) {
  const struct {
    CString key;
    CString price;
    CString total;
    bool listed;
    bool scalesPercent;
    bool checksEveryRow;
    CString right = L"1000";
  } kCases[] = {
      {L"comprice-logic", L"comprice", L"totalprice", false, true, false},
      {L"comprice-logic", L"comprice", L"totalprice", true, true, false},
      {L"singlesb-logic", L"singlesb", L"totalsb", false, true, false},
      {L"singlezc-logic", L"singlezc", L"totalzc", false, true, false},
      {L"singlepeople-logic", L"singlepeople", L"totalpeople", true, true, false},
      {L"singlede-logic", L"singlede", L"totalde", true, true, false},
      {L"ratesh-logic", L"aveprice", L"totalprice", false, true, false, L"1030"},
      {L"singleweight-logic", L"singleweight", L"totalweight", false, true, false, L"1030"},
      {L"HStotalprice-logic", L"HSaveprice", L"HStotalprice", true, false, false},
      {L"labour-logic", L"unit_labour", L"com_labour", true, false, true},
      {L"material_tb_logic", L"unit_material_tb", L"com_material_tb", true, false, true},
      {L"material_zb_logic", L"unit_material_zb", L"com_material_zb", true, false, true},
      {L"material_temp_logic", L"unit_temporary", L"com_temporary", true, false, true},
      {L"machine_logic", L"unit_machine", L"com_machine", true, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(standin::ToUtf8(c.key));
    const CString key = c.listed ? Listed(c.key) : c.key;
    // 50 × 20 is 1000; the two rules that add the ratesh of 3 percent expect 1030.
    const Row right{.unit = L"%",
                    .amount = L"50",
                    .fields = {{c.price, L"20"}, {c.total, c.right}, {L"ratesh", L"3"}}};
    // Row 0 is right, row 1 wrong, and row 2 wrong but deleted. Their total of 10 is what 50 % of
    // 20 comes to.
    Rows rows(3, right);
    rows[1].fields[c.total] = rows[2].fields[c.total] = L"10";
    rows[2].character = L"删减项";

    host.SetStyle(kSubstation);
    host.SetPhase(ePrjPhaseType::Tender);
    EXPECT_EQ(MarksBy(key, rows), c.checksEveryRow ? Marked(c.key, {1, 2}) : Marks{});
    host.SetPhase(ePrjPhaseType::Bid);
    EXPECT_EQ(MarksBy(key, rows), c.checksEveryRow ? Marked(c.key, {1, 2}) : Marked(c.key, {1}));
    host.SetStyle(13);
    // This style turns the result around for rules that scale a percentage: 50 × 20 / 100 is 10,
    // so row 1 passes and row 0 is marked.
    EXPECT_EQ(MarksBy(key, {rows[0], rows[1]}), Marked(c.key, {c.scalesPercent ? 0 : 1}));
  }
}

}  // namespace
}  // namespace zentrix::test
