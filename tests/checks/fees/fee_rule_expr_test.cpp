/*
 * Hands single rule texts and cell values to CFeeRuleExpr and compares its verdict with the
 * expected one, then does the same for VoltageMatches with pairs of voltage texts. Values fill the
 * bracketed fields by position, while literals such as 5% stand in the rule itself. How a number
 * is read depends on the field's name, the operator, the installation's edition, the project's
 * tender network type and the table passed as owner. Tests that depend on such settings therefore
 * change the host first and evaluate afterwards.
 */
#include "checks/fees/fee_rule_expr.h"

#include <span>

#include "checks/fees/fee_fixture.h"
#include "checks/fees/fee_rules.h"

namespace zentrix::test {
namespace {

// One row of a table-driven test. The entries of values go to the rule's fields from left to
// right, so [a]<[b]<100 takes two values and the literal 100 takes none. The text in what is
// printed when the verdict is wrong.
struct RuleCase {
  const char* what;
  TextView rule;
  CTextArray values;
  bool holds;
};

class FeeRuleExprTest : public FeeFixture {
 protected:
  // Builds a new expression on each call, so no value is carried over from an earlier rule and
  // changes made to the host between calls are seen. The values have to be set before Check.
  // Without an owner the rule is evaluated apart from any table.
  bool Holds(TextView rule, const CTextArray& values, const IQuantityMgr* owner = nullptr) {
    CFeeRuleExpr expression(host.project, rule, owner);
    for (std::size_t i = 0; i < values.size(); ++i) expression.SetValue(i, values[i]);
    return expression.Check();
  }

  void ExpectEach(std::span<const RuleCase> cases) {
    for (const RuleCase& c : cases) EXPECT_EQ(Holds(c.rule, c.values), c.holds) << c.what;
  }
};

// Covers which number is taken from a cell, how two cells with several rates are compared, when a
// remark counts as a fraction, and what happens to rules with odd syntax.
TEST_F(FeeRuleExprTest, EvaluatesRules) {
  // With an equals sign the expected rate is looked for among several, so 2.9% is found beside
  // 15%; with <= the first rate counts, and 15 fails against 3. A remark is a fraction, so 0.029
  // meets 2.9%, but not when it is compared with a total price. In doubles 0.07 * 100 lands just
  // above 7 and 0.29 * 100 just below 29, so the rows on 7% and 29% break if scaled values are
  // compared without tolerance. A rule without an operator holds, one with an unknown operator
  // does not.
  const RuleCase kCases[] = {
      {"a bare percentage", L"[rate]=5%", {L"5"}, true},
      {"another rate", L"[rate]=5%", {L"5.01%"}, false},
      {"the expected one of two rates", L"[remark]=2.9%", {L"人工费×15%+机械费×2.9％"}, true},
      {"otherwise the first rate", L"[remark]<=3%", {L"按2018版，15%+2.9%"}, false},
      {"a year is no rate", L"[remark]<=3%", {L"按2018版，2.9%"}, true},
      {"equal texts that start with words", L"[rate]=[rate]", {L"费率3%", L"费率3%"}, true},
      {"equal texts that name a year first",
       L"[rate]=[rate]",
       {L"按2018版，2.93%", L"按2018版，2.93%"},
       true},
      {"equal remarks that name a year first",
       L"[remark]=[remark]",
       {L"按2018版，2.93%", L"按2018版，2.93％"},
       true},
      {"a year on the right only", L"[rate]=[rate]", {L"2.93%", L"按2018版，2.93%"}, true},
      {"a rate after the same year",
       L"[rate]=[rate]",
       {L"按2018版，2.93%", L"按2018版，2.5%"},
       false},
      {"or below the same year", L"[rate]>=[rate]", {L"按2018版，3%", L"按2018版，2.93%"}, true},
      {"every rate of a sentence",
       L"[rate]=[rate]",
       {L"按2018版，15%+2.9%", L"按2018版，15%+3.5%"},
       false},
      {"every rate of a formula", L"[rate]=[rate]", {L"15%+2.9%", L"15%+3.5%"}, false},
      {"the same rates", L"[rate]=[rate]", {L"按2018版，15%+2.9%", L"按2018版，15%+2.9％"}, true},
      {"the same rates in words of their own",
       L"[rate]=[rate]",
       {L"人工费×15%+机械费×2.9%", L"15%+2.9%"},
       true},
      {"the same rates in another order", L"[rate]=[rate]", {L"15%+2.9%", L"2.9%+15%"}, false},
      {"a rate more", L"[rate]=[rate]", {L"15%+2.9%", L"15%+2.9%+1%"}, false},
      {"a rate of nothing that became one", L"[rate]=[rate]", {L"15%+0%", L"15%+2.9%"}, false},
      {"a rate of nothing on either side", L"[rate]=[rate]", {L"15%+0%", L"15%+0％"}, true},
      {"rates as bare numbers", L"[rate]=[rate]", {L"15+2.9", L"15+3.5"}, false},
      {"remarks rate by rate", L"[remark]=[remark]", {L"0.15+0.029", L"15%+2.9%"}, true},
      {"a changed remark", L"[remark]=[remark]", {L"0.15+0.029", L"0.15+0.035"}, false},
      {"rates that differ", L"[rate]!=[rate]", {L"15%+2.9%", L"15%+3.5%"}, true},
      {"rates that do not", L"[rate]!=[rate]", {L"15%+2.9%", L"15%+2.9%"}, false},
      {"one rate is found among several", L"[rate]=[rate]", {L"2.9%", L"15%+2.9%"}, true},
      {"a rate is held above others by the first",
       L"[rate]>=[rate]",
       {L"15%+2.9%", L"15%+3.5%"},
       true},
      {"words are no zero", L"[rate]=0", {L"费率5%"}, false},
      {"a remark is a fraction", L"[Remark]=2.9%", {L"0.029"}, true},
      {"other fields are not", L"[rate]=2.9%", {L"0.029"}, false},
      {"nor a remark against a price", L"[remark]=[totalprice]", {L"350", L"350"}, true},
      {"nor a price against a remark", L"[totalprice]=[remark]", {L"350", L"350"}, true},
      {"a remark on the right", L"[rate]=[remark]", {L"3", L"0.03"}, true},
      {"which two characters hide", L"[rate]<=[remark]", {L"3", L"0.03"}, false},
      {"0.07 is not above 7%", L"[remark]>7%", {L"0.07"}, false},
      {"0.29 is not below 29%", L"[remark]<29%", {L"0.29"}, false},
      {"but reaches it", L"[remark]>=29%", {L"0.29"}, true},
      {"a negative price", L"[totalprice]>0", {L"-12"}, false},
      {"unequal", L"[totalprice]!=0", {L"12"}, true},
      {"a chain", L"[a]<[b]<100", {L"20", L"50"}, true},
      {"a broken chain", L"[a]<[b]<100", {L"20", L"150"}, false},
      {"digits in a name are a literal", L"[a]=[b2]", {L"7", L"7"}, false},
      {"but not in a tax rule", L"[a]=[税金2]", {L"7", L"7"}, true},
      {"words around a rate", L"[name]has税率", {L"税率9%"}, true},
      {"a full-width sign", L"[name]has9%", {L"税率9％"}, true},
      {"missing words", L"[name]has税率", {L"费率9%"}, false},
      {"no operator", L"[a] [b]", {L"1", L"2"}, true},
      {"an unknown operator", L"[a]==[b]", {L"2", L"2"}, false},
      {"one operand", L"[a]=[b", {L"2", L"2"}, false},
  };
  ExpectEach(kCases);
}

// Rates are written beside the number of the document that sets them, its date or its edition,
// and in full-width digits as an input method writes them.
TEST_F(FeeRuleExprTest, ReadsOnlyRatesAsRatesHoweverTheyAreWritten) {
  // Numbers tied to a document, date, edition or ordinal drop out before the rates are compared:
  // 〔2018〕3号 leaves 15 and 2.9. A slash alone does not make a date, since in 15%/2 the 2 still
  // counts and differs from 15%/3, as do the factors 1.1 and 1.2. Blanks before 年 or 号 and
  // full-width digits, signs and slashes must not change the result.
  const RuleCase kCases[] = {
      {"a document's number",
       L"[rate]=[rate]",
       {L"按国网〔2018〕3号，15%+2.9%", L"15%+2.9%"},
       true},
      {"two documents' numbers",
       L"[rate]=[rate]",
       {L"按2018年第3号文，15%+2.9%", L"按2019年第5号文，15%+2.9%"},
       true},
      {"two dates", L"[rate]=[rate]", {L"2018年7月，15%+2.9%", L"2019年1月，15%+2.9%"}, true},
      {"a day", L"[rate]=[rate]", {L"自7月1日起，15%+2.9%", L"15%+2.9%"}, true},
      {"an edition", L"[rate]=[rate]", {L"按18版，15%+2.9%", L"15%+2.9%"}, true},
      {"an ordinal", L"[rate]=[rate]", {L"第3批，15%+2.9%", L"15%+2.9%"}, true},
      {"a changed rate beside a document's number",
       L"[rate]=[rate]",
       {L"按国网〔2018〕3号，15%+2.9%", L"按国网〔2018〕3号，15%+3.5%"},
       false},
      {"a changed rate beside a date",
       L"[rate]=[rate]",
       {L"2018年7月，15%+2.9%", L"2018年7月，15%+3.5%"},
       false},
      {"a changed factor", L"[rate]=[rate]", {L"2.9%×1.1", L"2.9%×1.2"}, false},
      {"a month against a rate", L"[remark]<=3%", {L"2018年1月，2.9%"}, true},
      {"dates with slashes",
       L"[rate]=[rate]",
       {L"2018/7/1起，15%+2.9%", L"2019/01/05起，15%+2.9%"},
       true},
      {"a month with a slash", L"[rate]=[rate]", {L"2018/7，15%+2.9%", L"15%+2.9%"}, true},
      {"dates with dashes and points",
       L"[rate]=[rate]",
       {L"2018-07-01起，15%+2.9%", L"2019.1.5起，15%+2.9%"},
       true},
      {"a slashed date against a rate", L"[remark]<=3%", {L"2018/1/1起，2.9%"}, true},
      {"a changed rate beside a slashed date",
       L"[rate]=[rate]",
       {L"2018/7/1起，15%+2.9%", L"2018/7/1起，15%+3.5%"},
       false},
      {"a rate divided", L"[rate]=[rate]", {L"15%/2+2.9%", L"15%/2+2.9%"}, true},
      {"a rate divided otherwise", L"[rate]=[rate]", {L"15%/2+2.9%", L"15%/3+2.9%"}, false},
      {"blanks beside the words of a date and a document",
       L"[rate]=[rate]",
       {L"2018 年 7 月，按第 3 号文，15%+2.9%", L"2019年1月，按第5号文，15%+2.9%"},
       true},
      {"a full-width blank before a document's number",
       L"[rate]=[rate]",
       {L"按国网〔2018〕3　号，15%+2.9%", L"15%+2.9%"},
       true},
      {"a full-width rate", L"[rate]=[rate]", {L"３％", L"3%"}, true},
      {"full-width rates", L"[rate]=[rate]", {L"１５％＋２．９％", L"15%+2.9%"}, true},
      {"a changed full-width rate", L"[rate]=[rate]", {L"１５％＋２．９％", L"15%+3.5%"}, false},
      {"full-width dates",
       L"[rate]=[rate]",
       {L"２０１８／７／１起，１５％＋２．９％", L"２０１９－０１－０５起，15%+2.9%"},
       true},
      {"a full-width rate against a literal", L"[rate]=3%", {L"３％"}, true},
      {"a full-width rate above a literal", L"[rate]>3%", {L"３．５％"}, true},
      {"a single rate against several", L"[rate]=[rate]", {L"3.2%+1%", L"3.2%"}, true},
  };
  ExpectEach(kCases);
}

TEST_F(FeeRuleExprTest, JiangsuReadsTheFirstNumber) {
  host.installation.edition = L"Norvel江苏";
  // Under this edition the first number is taken even if it is a year: 2018 is held against 2.9
  // and fails. With 2.9% written ahead of the year the same rule holds.
  EXPECT_FALSE(Holds(L"[remark]=2.9%", {L"按2018版，2.9%"}));
  EXPECT_TRUE(Holds(L"[remark]=2.9%", {L"2.9%，按2018版"}));
}

// No rate is picked out of a sentence there, yet two fields of several rates still agree only
// rate by rate.
TEST_F(FeeRuleExprTest, JiangsuHoldsFieldsOfSeveralRatesRateByRate) {
  host.installation.edition = L"Norvel江苏";
  // The second and third rows share the year 2018, so a reading that stopped at the first number
  // would call both equal. The second has to fail on 2.9 against 3.5.
  const struct {
    TextView rule;
    CTextArray values;
    bool holds;
  } kCases[] = {
      {L"[rate]=[rate]", {L"15%+2.9%", L"15%+3.5%"}, false},
      {L"[rate]=[rate]", {L"按2018版，15%+2.9%", L"按2018版，15%+3.5%"}, false},
      {L"[rate]=[rate]", {L"按2018版，15%+2.9%", L"按2018版，15%+2.9%"}, true},
      {L"[rate]!=[rate]", {L"15%+2.9%", L"15%+3.5%"}, true},
      {L"[rate]=[rate]", {L"按国网〔2018〕3号，15%+2.9%", L"15%+2.9%"}, true},
      {L"[rate]=[rate]", {L"３％", L"3%"}, true},
  };
  for (const auto& c : kCases) {
    // The failure message reads values[1], so a row added here needs at least two values. The text
    // is converted because the test's output stream takes narrow characters.
    EXPECT_EQ(Holds(c.rule, c.values), c.holds) << standin::ToUtf8(c.values[1]);
  }
}

TEST_F(FeeRuleExprTest, NetworkMeasuresOf2017StatePercentages) {
  // Both tables are empty, as the rules get their values from Holds. They differ in their table
  // name, which is what decides how a bare remark is read.
  const auto* measures = &host.AddTable(bidder, table_name::kLumpSumMeasures, {});
  const auto* fees = &host.AddTable(bidder, table_name::kFeesAndTax, {});
  // Until the network type is set, a remark of 2.9 is a fraction even for the measures, that is
  // 290%, and misses 2.9%.
  EXPECT_FALSE(Holds(L"[remark]=2.9%", {L"2.9"}, measures));
  // Changes the reading for the calls below, since Holds builds its expression from the project
  // anew.
  host.project.GetPrjInfo().SetValue(info_key::kTenderNetworkType,
                                     ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017));
  EXPECT_TRUE(Holds(L"[remark]=2.9%", {L"2.9"}, measures));
  // The fees table keeps reading fractions under the same network type, so the switch must look at
  // the owner as well as at the project.
  EXPECT_FALSE(Holds(L"[remark]=2.9%", {L"2.9"}, fees));
  // Both remarks are percentages alike, so the same remark agrees with itself.
  EXPECT_TRUE(Holds(L"[remark]=[remark]", {L"2.93", L"2.93"}, measures));
  EXPECT_TRUE(Holds(L"[remark]=[remark]", {L"2.93", L"2.93%"}, measures));
  // As a percentage 0.0293 is far below 2.93. In the fees table on the next line it is a fraction
  // and equals 2.93%.
  EXPECT_FALSE(Holds(L"[remark]=[remark]", {L"2.93", L"0.0293"}, measures));
  EXPECT_TRUE(Holds(L"[remark]=[remark]", {L"2.93%", L"0.0293"}, fees));
  EXPECT_FALSE(Holds(L"[remark]=[remark]", {L"15+2.9", L"15+3.5"}, measures));
  EXPECT_TRUE(Holds(L"[remark]=[remark]", {L"15+2.9", L"15%+2.9%"}, measures));
}

// An empty rule matches, a bare voltage asks for equality and <= includes its limit. The ± sign
// separates two kinds of voltage: ±500kV fails <=750kV although 500 is smaller, and 500kV fails
// <=±660kV for the same reason.
TEST(FeeRulesTest, MatchesVoltages) {
  const struct {
    TextView rule;
    TextView project;
    bool matches;
  } kCases[] = {
      {L"", L"220kV", true},          {L"110kV", L"110kV", true},
      {L"110kV", L"35kV", false},     {L"<=110kV", L"35kV", true},
      {L"<=110kV", L"110kV", true},   {L"<=110kV", L"220kV", false},
      {L"<=750kV", L"±500kV", false}, {L"<=±660kV", L"500kV", false},
      {L"<=±660kV", L"±500kV", true}, {L"<=±660kV", L"±800kV", false},
  };
  for (const auto& c : kCases) {
    // Prints the rule and the project's voltage together, as the compared booleans would not tell
    // which row failed.
    EXPECT_EQ(VoltageMatches(c.rule, c.project), c.matches)
        << standin::ToUtf8(Concat(c.rule, L" ", c.project));
  }
}

}  // namespace
}  // namespace zentrix::test
