#include "checks/fees/fee_item_maps.h"

#include <map>

#include "checks/fees/fee_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;
using Indexes = std::map<CString, int>;
using PartIndexes = std::vector<Indexes>;

class FeeItemMapsTest : public FeeFixture {
 protected:
  PartIndexes Sort(TextView name, const Rows& rows) {
    table = &host.AddTable(bidder, name, rows, kFeeTable);
    const FeeItemMaps maps({host.project, *table, name, bidder});
    PartIndexes parts;
    for (const FeePart& part : maps.GetParts()) {
      Indexes& indexes = parts.emplace_back();
      for (const auto& [itemName, item] : part.items) indexes[itemName] = item.index;
    }
    return parts;
  }

  // A letter for each row's part: b, i, or "-" for none.
  std::string PartsOf(const Rows& rows) {
    Sort(kLumpSumMeasures, rows);
    std::string letters;
    for (const CString& part : ColumnOf(*table, L"jzantype")) {
      letters += part.empty() ? '-' : part == L"建筑" ? 'b' : 'i';
    }
    return letters;
  }
};

TEST_F(FeeItemMapsTest, FindsTheSections) {
  const struct {
    const char* what;
    Rows rows;
    const char* parts;
  } kCases[] = {
      {"both headings", Named({L"说明", L"建筑措施项目", L"甲费", L"安装措施项目", L"甲费"}),
       "bbbii"},
      {"installation first", Named({L"说明", L"安装措施项目", L"甲费", L"建筑措施项目"}), "iiib"},
      {"a heading beats a prefix", Named({L"建筑措施项目", L"安装机具费", L"安装措施项目"}), "bbi"},
      {"prefixes only", Named({L"建筑甲费", L"建筑乙费", L"安装甲费", L"安装乙费"}), "bbii"},
      {"the first row recurs", Named({L"", L"甲费", L"乙费", L"甲 费", L"乙费"}), "bbbii"},
      {"the second row recurs", Named({L"建筑措施项目", L"甲费", L"乙费", L"甲费"}), "bbbi"},
      {"it came before", Named({L"说明", L"甲费", L"安装甲费", L"安装乙费"}), "-bii"},
      {"only the third recurs", Named({L"甲费", L"乙费", L"丙费", L"丁费", L"丙费"}), "ib-bb"},
      {"a short name recurs", Named({L"建筑措施项目", L"建筑甲", L"乙费", L"甲"}), "bbbi"},
      {"but starts no search", Named({L"建筑措施项目", L"甲", L"乙费", L"丙费", L"乙费"}), "bbbbi"},
      {"no rows", {}, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(PartsOf(c.rows), c.parts) << c.what;
}

TEST_F(FeeItemMapsTest, OneBillMakesOneSection) {
  SetBills({kInstallationBill});
  EXPECT_EQ(PartsOf(Named({L"甲费", L"安装措施项目", L"安装甲费"})), "-ii");
  EXPECT_EQ(PartsOf(Named({L"甲费", L"乙费"})), "bb");
}

TEST_F(FeeItemMapsTest, KeysSectionsByBareNames) {
  Rows rows = Named({L"建筑规费项目", L"建筑社会\r\n保险费（含医疗）", L"住房公积金",
                     L"住房公积金(补)", L"安装规费项目", L"安装社会保险费", L"住房公积金"});
  rows[6].excluded = true;
  EXPECT_EQ(Sort(kFeesAndTax, rows),
            (PartIndexes{{{L"建筑规费项目", 0}, {L"社会保险费", 1}, {L"住房公积金", 3}},
                         {{L"安装规费项目", 4}, {L"社会保险费", 5}},
                         {}}));
  EXPECT_EQ(table->GetAt(6)->GetField(L"jzantype"), L"安装");
}

TEST_F(FeeItemMapsTest, AnUndividedBillTakesEveryRow) {
  SetBills({kBill, kBuildingBill});
  const Rows rows = Named({L"建筑措施项目", L"临时（含拆除）设施费"});
  EXPECT_EQ(Sort(kLumpSumMeasures, rows),
            (PartIndexes{{}, {}, {{L"建筑措施项目", 0}, {L"临时设施费", 1}}}));
  EXPECT_EQ(Sort(kFeesAndTax, rows),
            (PartIndexes{{}, {}, {{L"建筑措施项目", 0}, {L"临时（含拆除）设施费", 1}}}));
}

TEST_F(FeeItemMapsTest, SomeEditionsLeaveTheBidSummaryWhole) {
  const Rows rows = Named({L"建筑工程", L"安装工程", L"增值税税金"});
  EXPECT_EQ(Sort(kBidSummary, rows),
            (PartIndexes{{{L"建筑工程", 0}}, {{L"安装工程", 1}, {L"增值税税金", 2}}, {}}));
  host.SetEdition(16);
  EXPECT_EQ(Sort(kBidSummary, rows),
            (PartIndexes{{{L"建筑工程", 0}, {L"安装工程", 1}, {L"税金", 2}}, {}, {}}));
}

}  // namespace
}  // namespace zentrix::test
