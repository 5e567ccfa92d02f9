#include "checks/fees/fee_item_maps.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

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

  void HoldBills(bool building, bool installation) {
    for (const TextView unitKey : {kTender, TextView(bidder)}) {
      host.project.RemoveTables(unitKey);
      if (building) host.AddTable(unitKey, kBuildingBill, {{.code = L"010101001001"}});
      if (installation) host.AddTable(unitKey, kInstallationBill, {{.code = L"030101001001"}});
    }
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
      {"only the third recurs", Named({L"甲费", L"乙费", L"丙费", L"丁费", L"丙费"}), "bb-bb"},
      {"a short name recurs", Named({L"建筑措施项目", L"建筑甲", L"乙费", L"甲"}), "bbbi"},
      {"but starts no search", Named({L"建筑措施项目", L"甲", L"乙费", L"丙费", L"乙费"}), "bbbbi"},
      {"no rows", {}, ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(PartsOf(c.rows), c.parts) << c.what;
}

TEST_F(FeeItemMapsTest, OneBillMakesOneSection) {
  SetBills({kInstallationBill});
  EXPECT_EQ(PartsOf(Named({L"甲费", L"安装措施项目", L"安装甲费"})), "-ii");
  EXPECT_EQ(PartsOf(Named({L"甲费", L"乙费"})), "ii");
  EXPECT_EQ(PartsOf(Named({L"建筑甲费", L"乙费"})), "bb");
  SetBills({kBuildingBill});
  EXPECT_EQ(PartsOf(Named({L"甲费", L"乙费"})), "bb");
}

// A measures list in one of the shapes that say plainly where each row goes: two headings with
// their rows; one heading in a project with at most one part to tell apart; or no heading, where
// a project with both parts lists no measure twice.
struct Shape {
  std::vector<bool> bills;  // Building, installation.
  Rows rows;
  // The part of each row, as the plain rule has it: under two headings, the part whose heading is
  // nearest above, the rows above both going with the first; under one heading, its part; without
  // headings, the installation part where the project has only that bill, else the building part.
  std::vector<int> parts;
  bool servesEveryPart = false;  // Without headings, the list names each measure for every part.
};

constexpr TextView kMeasureNames[] = {L"安全文明施工费", L"临时设施费", L"夜间施工增加费",
                                      L"二次搬运费", L"冬雨季施工增加费"};
constexpr TextView kHeadings[] = {L"建筑措施项目", L"安装措施项目"};
constexpr TextView kPrefixes[] = {L"建筑", L"安装"};

// Some measures, repeated, left out and in any order.
std::vector<TextView> SomeMeasures(std::mt19937& random) {
  std::vector<TextView> names;
  for (int n = std::uniform_int_distribution(0, 4)(random); n > 0; --n) {
    names.push_back(kMeasureNames[std::uniform_int_distribution(0, 4)(random)]);
  }
  return names;
}

// Some measures, each at most once, in any order.
std::vector<TextView> DistinctMeasures(std::mt19937& random) {
  std::vector<TextView> names(std::begin(kMeasureNames), std::end(kMeasureNames));
  std::ranges::shuffle(names, random);
  names.resize(std::uniform_int_distribution<std::size_t>(0, names.size())(random));
  return names;
}

Shape GenerateShape(std::mt19937& random) {
  Shape shape;
  const int headings = std::uniform_int_distribution(0, 2)(random);
  const int held = std::uniform_int_distribution(0, headings == 1 ? 2 : 3)(random);
  shape.bills = {held == 0 || held == 3, held == 1 || held == 3};
  shape.servesEveryPart = headings == 0;
  const int first = std::uniform_int_distribution(0, 1)(random);
  const int plainPart = held == 1 ? 1 : 0;
  int part = headings == 0 ? plainPart : first;
  const auto add = [&shape](TextView name, int inPart) {
    shape.rows.push_back(Fee({}, name));
    shape.parts.push_back(inPart);
  };
  if (std::bernoulli_distribution(0.5)(random)) add(L"说明", part);
  for (int heading = 0; heading < headings; ++heading) {
    part = (first + heading) % 2;
    add(kHeadings[part], part);
    for (const TextView name : SomeMeasures(random)) add(name, part);
  }
  if (headings == 0) {
    for (const TextView name : held == 3 ? DistinctMeasures(random) : SomeMeasures(random)) {
      add(name, part);
    }
  }
  return shape;
}

// Of rows with one name in one part the last counts.
PartIndexes ExpectedMaps(const Shape& shape) {
  PartIndexes maps(3);
  for (std::size_t i = 0; i < shape.rows.size(); ++i) {
    maps[shape.parts[i]][shape.rows[i].name] = static_cast<int>(i);
  }
  return maps;
}

// A measure lacks in each part that the project has a bill for and the table does not list it for.
Lines ExpectedLacks(const Shape& shape) {
  const PartIndexes maps = ExpectedMaps(shape);
  const auto listsFor = [&](int part, TextView name) {
    const auto lists = [name](const Indexes& map) { return map.contains(CString(name)); };
    return shape.servesEveryPart ? std::ranges::any_of(maps, lists) : lists(maps[part]);
  };
  Lines lacking;
  for (int part = 0; part < 2; ++part) {
    for (const TextView name : kMeasureNames) {
      if (!shape.bills[part] || listsFor(part, name)) continue;
      lacking.push_back({.key = CString(name), .message = Concat(L"缺少", kPrefixes[part], name)});
    }
  }
  return lacking;
}

Lines Sorted(Lines lines) {
  std::ranges::sort(lines, {}, [](const Line& l) { return std::tie(l.key, l.message); });
  return lines;
}

std::string Describe(const Shape& shape) {
  std::string described;
  for (const Row& row : shape.rows) described += standin::ToUtf8(row.name) + ' ';
  return described + "with bills " + std::to_string(shape.bills[0]) +
         std::to_string(shape.bills[1]);
}

TEST_F(FeeItemMapsTest, PutsEveryRowOfAPlainShapeWhereThePlainRuleDoes) {
  Items items;
  for (const TextView name : kMeasureNames) {
    items.push_back({.key = CString(name), .rules = {{.kind = L"exist", .message = L"缺少name"}}});
  }
  host.items.AddFeeItems(kLumpSumMeasures, {}, items);
  std::mt19937 random(19);
  constexpr int kShapes = 500;
  for (int tried = 0; tried < kShapes; ++tried) {
    const Shape shape = GenerateShape(random);
    SCOPED_TRACE(Describe(shape));
    HoldBills(shape.bills[0], shape.bills[1]);
    ASSERT_EQ(Sort(kLumpSumMeasures, shape.rows), ExpectedMaps(shape));
    Check(kLumpSumMeasures, shape.rows);
    ASSERT_EQ(Sorted(lines), Sorted(ExpectedLacks(shape)));
  }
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
