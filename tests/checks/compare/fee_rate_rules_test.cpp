/*
 * Holds a fee's rate in a bid to configured rate rules instead of to the tender, whose table stays
 * empty here. The tests run a comparison through the fixture, then look at the returned marks and
 * counts or at the notes left on the bid's rows. Notes reads the bid of the latest comparison, so
 * a Check must come before it.
 */
#include "checks/compare/compare_fixture.h"

namespace zentrix::test {
namespace {

using enum eProjectItemType;
using RateRules = std::vector<tagRATERULE>;

constexpr wchar_t kKey[] = L"cmp_csrate";
constexpr wchar_t kFee[] = L"施工机构迁移费";

Row Rate(TextView rate, TextView name = kFee) {
  return {.name = CString(name), .amount = CString(rate), .type = ItemType::Unchecked};
}

tagRATERULE Rule(TextView text, eProjectItemType section = Undivided, CTextArray voltages = {}) {
  return {CString(text), section, {Style{15}, kSubstation}, std::move(voltages)};
}

class FeeRateRulesTest : public CompareFixture {
 protected:
  Outcome Check(const Rows& rows, RateRules rules, TextView table = L"措施费") {
    // This one item replaces the usual ones; without err-new, the rows that the tender lacks are
    // not counted as added.
    return Compare(table, {}, rows,
                   {{.key = kKey, .feeName = kFee, .rateRules = std::move(rules)}});
  }

  CTextArray Notes(TextView name) const {
    // One entry per row, empty where there is no note, so positions match row indexes.
    CTextArray notes;
    for (int i = 0; i < bid->GetCount(); ++i)
      notes.push_back(bid->GetAt(i)->GetErrorNote(kKey, name));
    return notes;
  }
};

TEST_F(FeeRateRulesTest, ARateIsFixedOrLimited) {
  const Rows rows = {Rate(L"2.50%"),
                     Rate(L"2.4"),
                     Rate(L"2.6%%", L"施工机构转移费"),
                     Rate(L"9", L"临时设施费"),
                     {.name = kFee, .amount = L"9"}};
  // Row 2 is held to the rule despite its slightly different name. Neither 9 is marked: one
  // belongs to another fee, the other row lacks the Unchecked type.
  EXPECT_EQ(Check(rows, {Rule(L"<= 2.5% ")}), (Outcome{{{2, {kKey}}}, 0, 1, 0, false}));
  EXPECT_EQ(Notes(L"正确值"), (CTextArray{L"", L"", L"<=2.5", L"", L""}));

  EXPECT_EQ(Check(rows, {Rule(L"=2.5")}), (Outcome{{{1, {kKey}}, {2, {kKey}}}, 0, 2, 0, false}));
  EXPECT_EQ(Notes(L"正确值"), (CTextArray{L"", L"2.5", L"2.5", L"", L""}));
  EXPECT_EQ(Notes(L"实际值"), (CTextArray{L"", L"2.4", L"2.6", L"", L""}));
}

TEST_F(FeeRateRulesTest, AToleratedRateIsCountedAndPasses) {
  const tagLOGICITEMCFG item = {
      .key = L"cmp_gfrate", .tolerated = true, .feeName = kFee, .rateRules = {Rule(L"=3")}};
  EXPECT_EQ(Compare(L"规费", {}, {Rate(L"3.01")}, {item}), (Outcome{{{0, {L"cmp_gfrate"}}}, 0, 1}));
}

TEST_F(FeeRateRulesTest, TheVoltageChoosesTheRule) {
  // The rule without voltages is the fallback, as for 20kV. At 500kV only the Style{9} rule
  // matches, which yields no note and also blocks the fallback.
  const RateRules rules = {Rule(L"=1"),
                           {L"=2", Undivided, {Style{9}}, {L"500kV", L"220kV"}},
                           Rule(L"=3", Undivided, {L"<=10kV"}),
                           Rule(L"=4", Undivided, {L"35~110kV", L"220kV"})};
  const std::pair<CString, CString> kExpectedByVoltage[] = {
      {L"10kV", L"3"},  {L"20kV", L"1"},  {L"35kV", L"4"}, {L"110kV", L"4"},
      {L"220kV", L"4"}, {L"220kv", L"1"}, {L"500kV", L""},
  };
  for (const auto& [voltage, expected] : kExpectedByVoltage) {
    host.SetProgramInfo(eProgramEnum::Voltage, voltage);
    Check({Rate(L"9")}, rules);
    EXPECT_EQ(Notes(L"正确值"), CTextArray{expected}) << voltage;
  }
}

TEST_F(FeeRateRulesTest, TheTableOrElseTheHeadingChoosesTheSection) {
  const RateRules rules = {Rule(L"=1", Building), Rule(L"=2", Installation), Rule(L"=3")};
  const Rows rows = {Rate(L"9"), Heading(L"", L"建筑拆除工程"), Heading(L"", L"安装工程"),
                     Rate(L"9"), Heading(L"", L"安装拆除"),     Rate(L"9")};
  Check(rows, rules);
  // The heading 安装工程 leaves the building section in force, so row 3 still gets 1; 安装拆除 switches
  // row 5 to 2.
  EXPECT_EQ(Notes(L"正确值"), (CTextArray{L"3", L"", L"", L"1", L"", L"2"}));
  Check(rows, rules, L"安装措施费");
  EXPECT_EQ(Notes(L"正确值"), (CTextArray{L"2", L"", L"", L"2", L"", L"2"}));
  Check(rows, rules, L"建筑安装措施费");
  // A table name with both words counts as building, whatever the headings say.
  EXPECT_EQ(Notes(L"正确值"), (CTextArray{L"1", L"", L"", L"1", L"", L"1"}));
}

}  // namespace
}  // namespace zentrix::test
