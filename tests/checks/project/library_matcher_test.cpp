#include "checks/project/library_matcher.h"

#include <gtest/gtest.h>

#include "frame/settings.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {
namespace {

using Candidates = std::vector<tagKUMATCH::Candidate>;

constexpr wchar_t kBuildingLibrary[] = L"变电建筑清单库(2014)";
constexpr wchar_t kLineLibrary[] = L"送电线路清单库(2014)";

tagKUMATCH::Candidate Candidate(CString code, CString name, CString unit, CString library) {
  return {{L"code", code}, {L"name", name}, {L"unit", unit}, {L"kuname", library}};
}

class LibraryMatcherTest : public testing::Test {
 protected:
  LibraryMatcherTest() {
    host.SetInfo(ePrjInfoEnum::Style, L"变电土建工程");
    host.SetProgramType(eBaoPrjTypeEnum::MainGrid);
    host.systemInfo.SetValue(L"softtype", ePrjPhaseTypeToText(ePrjPhaseType::Bid));
    Relate({.libraryColumn = L"1", .libraryTableName = table_name::kBill});
    Relate({.libraryColumn = L"1", .libraryTableName = L"没有的表"});
    Relate({.libraryTableName = table_name::kDismantling});
    host.resources->libraries = {
        {L"变电建筑清单库（2014）",
         {{L"A01", L"挖土方（人工）", L"m3"},
          {L"A02", L"回填", L"m3"},
          {L"Ａ02", L"回 填 土", L"t"}}},
        {kLineLibrary, {{L"A02", L"基础", L"基"}, {L"A01", L"杆塔", L"基"}, {L"", L"其他", L"项"}}},
    };
  }

  void Relate(tagRPTREL relation) {
    host.relations.Add(RelationKeyOf(host.project), ePrjPhaseType::Bid, std::move(relation));
  }

  const tagKUMATCH& Match(const Row& row, TextView tableName = table_name::kBill) {
    const auto& table = host.AddTable(unit_key::kTender, tableName, {row});
    EXPECT_TRUE(CKuMatcher().Run(host.project));
    return table.GetAt(0)->GetLibraryMatch();
  }

  TestHost host;
};

TEST_F(LibraryMatcherTest, MatchesByThreeCharactersOfTheCode) {
  const std::pair<Row, CString> kCases[] = {
      {{.code = L"BT1101A01001", .name = L"挖土方(人工)", .unit = L"m³"}, L"清单全匹配"},
      {{.code = L"（补）BT11 01Ａ01001", .name = L"挖　土方\r\n（人工）", .unit = L"m3"},
       L"清单全匹配"},
      {{.code = L"BT1101", .name = L"其他", .unit = L"项"}, L"清单全匹配"},
      {{.code = L"BT1101A01", .name = L"挖土方", .unit = L"m3"}, L"清单匹配"},
      {{.code = L"BT1101A03001", .name = L"回填", .unit = L"m3"}, L""},
      {Heading(L"BT1101A01001", L"挖土方"), L""},
  };
  for (const auto& [row, status] : kCases) EXPECT_EQ(Match(row).status, status) << row.code;
  EXPECT_EQ(Match(kCases[0].first, table_name::kDismantling).status, L"");
}

TEST_F(LibraryMatcherTest, ALibraryBillsUnitIsSpeltAsTheRowsIs) {
  // Full-width letters and digits read as their half-width forms on both sides.
  const std::pair<CString, CString> kUnits[] = {
      {L"m³", L"m³"},   {L"吨", L"吨"},     {L"米", L"m"},    {L"千米", L"km"},
      {L"Km", L"千米"}, {L"ｍ３", L"ｍ３"}, {L"m3", L"ｍ３"}, {L"ｍ３", L"m3"},
  };
  for (const auto& [libraryUnit, rowUnit] : kUnits) {
    host.resources->libraries = {{kBuildingLibrary, {{L"A01", L"挖土方", libraryUnit}}}};
    const tagKUMATCH& match = Match({.code = L"BT1101A01001", .name = L"挖土方", .unit = rowUnit});
    EXPECT_EQ(match.status, L"清单全匹配") << standin::ToUtf8(libraryUnit);
    EXPECT_EQ(match.differingFields, CTextArray{});
  }
}

TEST_F(LibraryMatcherTest, ListsTheCandidatesOfACodeMatchOnceHoweverOftenItRuns) {
  const tagKUMATCH& match = Match({.code = L"BT1101A02001", .name = L"回填", .unit = L"m2"});
  CKuMatcher().Run(host.project);
  EXPECT_EQ(match.status, L"清单匹配");
  EXPECT_EQ(match.itemName, L"回填土");
  EXPECT_EQ(match.differingFields, (CTextArray{L"unit", L"name", L"unit"}));
  EXPECT_EQ(match.candidates,
            (Candidates{Candidate(L"A02", L"回填", L"m3", kBuildingLibrary),
                        Candidate(L"Ａ02", L"回 填 土", L"t", kBuildingLibrary)}));
  EXPECT_EQ(match.libraries.at(kBuildingLibrary)->candidates, Candidates{});
  EXPECT_EQ(match.libraries.at(kLineLibrary)->candidates,
            Candidates{Candidate(L"A02", L"基础", L"基", kLineLibrary)});
}

TEST_F(LibraryMatcherTest, AFullMatchInAnyLibraryLeavesNoCandidatesAndStays) {
  const tagKUMATCH& match = Match({.code = L"BT1101A02001", .name = L"基础", .unit = L"基"});
  EXPECT_EQ(match.status, L"清单全匹配");
  EXPECT_EQ(match.differingFields, CTextArray{});
  EXPECT_EQ(match.candidates, Candidates{});
  EXPECT_TRUE(match.libraries.empty());
  EXPECT_EQ(match.itemName, L"回填土") << "of the last code match before it";

  host.resources->libraries.pop_back();
  CKuMatcher().Run(host.project);
  EXPECT_EQ(match.status, L"清单全匹配");
  EXPECT_EQ(match.candidates, Candidates{});
  EXPECT_EQ(match.libraries.size(), 1U);
}

TEST_F(LibraryMatcherTest, FiveStylesHaveALibraryOfTheirOwn) {
  const auto candidates = [&](TextView style, TextView library) {
    host.SetInfo(ePrjInfoEnum::Style, style);
    Relate({.libraryColumn = L"1", .libraryTableName = table_name::kBill});
    host.resources->libraries = {{library, {{L"A01", L"杆塔", L"基"}}}};
    return Match({.code = L"BT1101A01001"}).candidates.size();
  };
  EXPECT_EQ(candidates(L"变电土建工程", kBuildingLibrary), 1U);
  EXPECT_EQ(candidates(L"变电安装工程", L"变电安装清单库(2014)"), 1U);
  EXPECT_EQ(candidates(L"系统通信工程", L"通信安装清单库(2014)"), 1U);
  EXPECT_EQ(candidates(L"光缆接续工程", kLineLibrary), 1U);
  EXPECT_EQ(candidates(L"线路工程", kLineLibrary), 1U);
  EXPECT_EQ(candidates(L"变电站工程", kBuildingLibrary), 0U);
}

TEST_F(LibraryMatcherTest, NeedsTheResourceService) {
  host.serviceManager->Withdraw(IResourceService::kName);
  EXPECT_FALSE(CKuMatcher().Run(host.project));
}

}  // namespace
}  // namespace zentrix::test
