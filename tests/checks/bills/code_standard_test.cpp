/*
 * Pins down the rules that relate codes, names and materials to the rows around them: the length
 * of heading codes, the division an item falls under, and repeats. Several tests check the same
 * rows again under another style, report or program, so the change in the expected marks shows
 * what that setting does.
 */
#include "checks/bills/bill_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using CodeStandardTest = BillFixture;

constexpr TextView kInDivision = L"code-billpartitem";
constexpr TextView kRepeat = L"code-repeat";
constexpr TextView kMaterial = L"matiralname";

Row Material(const CString& name, const CString& type = L"Φ20") {
  return {.unit = L"t", .material = name, .materialType = type};
}

Row Section(const CString& name) { return {.material = name}; }

TEST_F(CodeStandardTest, AHeadingsCodeHasSixCharactersOrInSomeStylesFour) {
  // Without blanks the codes have six, four and five characters. The heading without a code and
  // the item BT1 are spared.
  const Rows rows{Heading(L" BT1101 ", {}), Heading(L"BT11", {}), Heading(L"BT110", {}),
                  Heading({}, L"合计"), Item(L"BT1")};
  EXPECT_EQ(MarksBy(L"code-item", rows), Marked(L"code-item", {2}));
  EXPECT_EQ(table->GetAt(0)->GetCode(), L"BT1101");
  // Style 3 does not take four characters, so BT11 at row 1 joins BT110.
  host.SetStyle(3);
  EXPECT_EQ(MarksBy(L"code-item", rows), Marked(L"code-item", {1, 2}));
}

TEST_F(CodeStandardTest, AnItemsCodeBeginsWithItsDivisions) {
  // Row 0 stands before any division, and row 3 names BT1102 while BT1101 is in force. Neither the
  // heading 1.1 nor the excluded BT1102 ends that division, so row 6 passes. A leading 补 marker is
  // skipped. Row 9 does not begin with BT1201, yet it is spared outside the dismantling report.
  const Rows rows{Item(L"BT1101A01001"),
                  Heading(L"BT1101", L"土石方"),
                  Item(L"（补）BT1101A01002"),
                  Item(L"(补)BT1102A01001"),
                  Heading(L"1.1", L"基坑"),
                  Excluded(Heading(L"BT1102", L"桩基")),
                  Item(L"BT1101A01003"),
                  Excluded(Item(L"BT1109A01001")),
                  Heading(L"BT1201", L"站外通信线路"),
                  Item(L"TX0101A01001")};
  EXPECT_EQ(MarksBy(kInDivision, rows), Marked(kInDivision, {0, 3}));
  EXPECT_EQ(MarksBy(kInDivision,
                    {Heading(L"BT11", {}), Heading(L"BT12", {}), Item(L"BT11"), Item(L"BT12")}),
            Marked(kInDivision, {3}))
      << "without a division the first heading counts";
  report = kDismantling;
  EXPECT_EQ(MarksBy(kInDivision, rows), Marked(kInDivision, {0, 3, 9}));
  host.SetInfo(ePrjInfoEnum::DataType, ePwDataTypeEnumToText(ePwDataTypeEnum::Rules2017));
  EXPECT_EQ(MarksBy(kInDivision, rows), Marks{});
}

TEST_F(CodeStandardTest, AGroupOfEqualCodesFailsOnceWhateverScanRanBefore) {
  // BT01 at rows 0, 2 and 3 makes three marks but one error. The names 回填 and 其他 make two groups,
  // counted as warnings because fee_name is tolerated. Empty codes do not match each other, and
  // the excluded row 4 pairs with no one.
  const Rows rows{Item(L"BT01", L"挖土"), Item(L"BT02", L"回填"),           Item(L"BT01", L"外运"),
                  Item(L"BT01", L"回填"), Excluded(Item(L"BT02", L"挖土")), Item({}, L"其他"),
                  Item({}, L"其他")};
  EXPECT_EQ(
      Check({{.key = L"fee_name", .tolerated = true}, {.key = L"code-repeat"}}, rows),
      (Outcome{
          .passed = false, .codeUnique = false, .repeated = true, .errors = 1, .warnings = 2}));
  EXPECT_EQ(MarksOf(*table), (Marks{{0, {L"code-repeat"}},
                                    {1, {L"fee_name"}},
                                    {2, {L"code-repeat"}},
                                    {3, {L"code-repeat", L"fee_name"}},
                                    {5, {L"fee_name"}},
                                    {6, {L"fee_name"}}}));
}

TEST_F(CodeStandardTest, HeadingsMayShareACodeInMeasuresAndInANetworkOutsideAProgram) {
  const Rows rows(2, Heading(L"BT1101", L"土石方"));
  EXPECT_EQ(MarksBy(kRepeat, rows), Marked(kRepeat, {0, 1}));
  host.SetStyle(kNetworkStyle);
  EXPECT_EQ(MarksBy(kRepeat, rows), Marks{});
  // The style stays; the program type alone brings the rule back.
  host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
  EXPECT_EQ(MarksBy(kRepeat, rows), Marked(kRepeat, {0, 1}));
  report = kUnitPriceMeasures;
  EXPECT_EQ(MarksBy(kRepeat, rows), Marks{});
}

TEST_F(CodeStandardTest, ANameRepeatsOnlyUnderHeadingsOfOneName) {
  // Item's default name stands at rows 1, 4 and 6. Rows 1 and 6 repeat because headings 1 and 3
  // share a name, though not a code.
  EXPECT_EQ(MarksBy(L"bill-repeat",
                    {Heading(L"1", L"主控楼"), Item(L"A"), Item(L"B", L"回填"),
                     Heading(L"2", L"围墙"), Item(L"C"), Heading(L"3", L"主控楼"), Item(L"D")}),
            Marked(L"bill-repeat", {1, 6}));
  // Joined without a break, both pairs would read 基础土方开挖.
  EXPECT_EQ(MarksBy(L"bill-repeat", {Heading(L"1", L"基础"), Item(L"A", L"土方开挖"),
                                     Heading(L"2", L"基础土方"), Item(L"B", L"开挖")}),
            Marks{})
      << "a heading's name does not run on into the item's";
}

TEST_F(CodeStandardTest, MaterialsRepeatHoweverTheyAreSpelt) {
  // Rows 0 and 1 are equal once width, case and trailing blanks are levelled. Row 2 would pair
  // with row 3, but that is excluded, and nameless rows are not compared.
  const Rows rows{Material(L"钢管(Q235)"),
                  Material(L"钢管（ｑ235） "),
                  Material(L"钢管(Q235)", L"Φ25"),
                  Excluded(Material(L"钢管(Q235)", L"Φ25")),
                  Material({}),
                  Material({})};
  EXPECT_EQ(MarksBy(kMaterial, rows), Marks{}) << "this is no material table";
  traits = kMaterialTable;
  EXPECT_EQ(MarksBy(kMaterial, rows), Marked(kMaterial, {0, 1}));
  EXPECT_EQ(tally.errors, 1);
}

TEST_F(CodeStandardTest, SectionsAndHeadingsKeepMaterialsApartInSomeTables) {
  const Rows rows{Section(L"建筑"),
                  Material(L"钢管"),
                  Section(L"地下部分"),
                  Material(L"钢管"),
                  Section(L"安装措施项目（二）"),
                  Material(L"钢管"),
                  Material(L"钢管")};
  const struct {
    CString report;
    int edition;
    ePrjPhaseType phase;
    // Marks cannot tell one group of four from the two groups {1, 3} and {5, 6}, so the error
    // count does. Where 地下部分 splits rows 1 and 3 as well, {5, 6} is the single group left.
    int groups;
    Marks marks;
  } kCases[] = {
      {kOwnerMaterials, 0, ePrjPhaseType::Bid, 2, Marked(kMaterial, {1, 3, 5, 6})},
      {kOwnerMaterials, 0, ePrjPhaseType::Tender, 1, Marked(kMaterial, {1, 3, 5, 6})},
      {kOwnerMaterials, 10, ePrjPhaseType::Bid, 1, Marked(kMaterial, {1, 3, 5, 6})},
      {kBidderMaterials, 0, ePrjPhaseType::Bid, 1, Marked(kMaterial, {1, 3, 5, 6})},
      {kMaterialEstimates, 0, ePrjPhaseType::Tender, 1, Marked(kMaterial, {5, 6})},
      {kMaterialEstimates, 16, ePrjPhaseType::Bid, 2, Marked(kMaterial, {1, 3, 5, 6})},
  };
  traits = kMaterialTable;
  for (const auto& c : kCases) {
    SCOPED_TRACE(&c - kCases);
    report = c.report;
    host.SetEdition(c.edition);
    host.SetPhase(c.phase);
    EXPECT_EQ(MarksBy(kMaterial, rows), c.marks);
    EXPECT_EQ(tally.errors, c.groups);
  }
}

}  // namespace
}  // namespace zentrix::test
