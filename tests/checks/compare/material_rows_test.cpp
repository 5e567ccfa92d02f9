#include "checks/compare/material_rows.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "checks/compare/compare_fixture.h"

namespace zentrix::test {
namespace {

using namespace table_name;

Row Cable(TextView amount, TextView unit = L"m", TextView price = L"50") {
  return {.unit = CString(unit),
          .amount = CString(amount),
          .material = L"电缆",
          .materialType = L"YJV",
          .avePrice = CString(price)};
}

Row Steel(TextView amount) {
  return {.unit = L"t", .amount = CString(amount), .material = L"角钢"};
}

CTextArray AmountsOf(const Rows& rows) {
  CTextArray amounts;
  for (const Row& row : rows) amounts.push_back(row.amount);
  return amounts;
}

class MaterialRowsTest : public CompareFixture {
 protected:
  Outcome CompareMaterials(TextView name, const Rows& tenderRows, const Rows& bidRows) {
    return Compare(name, tenderRows, bidRows, kUsualItems, kMaterialTable);
  }

  // Compares a copy of the tender in which one row's quantity is changed; the tender keeps its
  // own quantities.
  Outcome CompareChanged(TextView name, const Rows& tenderRows, int changed) {
    Rows bidRows = tenderRows;
    bidRows.at(changed).amount = L"7";
    const Outcome outcome = CompareMaterials(name, tenderRows, bidRows);
    EXPECT_EQ(ColumnOf(*tender, field::kAmount), AmountsOf(tenderRows));
    return outcome;
  }

  // The bid fails its comparison, and each side keeps its own quantities.
  void ExpectFound(TextView name, const Rows& tenderRows, const Rows& bidRows,
                   const std::string& what) {
    EXPECT_FALSE(CompareMaterials(name, tenderRows, bidRows).passed) << what;
    EXPECT_EQ(ColumnOf(*bid, field::kAmount), AmountsOf(bidRows)) << what;
    EXPECT_EQ(ColumnOf(*tender, field::kAmount), AmountsOf(tenderRows)) << what;
  }
};

TEST_F(MaterialRowsTest, RowsOfOneMaterialAreComparedByTheirSum) {
  const Rows split = {Cable(L"0.10"), Steel(L"2"), Cable(L"0.2", L"米"), Cable(L"3", L" m ")};
  EXPECT_EQ(CompareMaterials(kOwnerMaterials, {Cable(L"3.3"), Steel(L"2")}, split), Outcome{});
  EXPECT_EQ(ColumnOf(*bid, field::kAmount), (CTextArray{L"0.10", L"2", L"0.2", L"3"}));
  EXPECT_EQ(bid->GetAt(3)->GetUnit(), L"m");

  EXPECT_EQ(CompareMaterials(kOwnerMaterials, {Cable(L"0.1"), Steel(L"2")}, split),
            (Outcome{{{0, {L"cmp_amount"}}}, 0, 1, 0, false}));
  EXPECT_EQ(CompareMaterials(kOwnerMaterials, {Steel(L"2"), {.material = L"水泥"}}, split),
            (Outcome{{{0, {L"err-new"}}}, 1, 0, 1, false}))
      << "a new material is reported once";
}

Row Switchgear(TextView name, TextView type, TextView amount = L"5") {
  return {.unit = L"间隔",
          .amount = CString(amount),
          .material = CString(name),
          .materialType = CString(type),
          .avePrice = L"560000"};
}

TEST_F(MaterialRowsTest, AMaterialSpeltAnotherWayIsTheSameMaterial) {
  const Rows tenderRows = {Switchgear(L"组合电器", L"126kV GIS"),
                           Switchgear(L"电力电缆", L"YJV22-3×300")};
  const struct {
    const char* spelling;
    Rows bid;
  } kCases[] = {
      {"a blank", {Switchgear(L"组合 电器", L"126kV GIS"), tenderRows[1]}},
      {"a full-width blank", {Switchgear(L"组合\u3000电器", L"126kV GIS"), tenderRows[1]}},
      {"capitals", {Switchgear(L"组合电器", L"126KV GIS"), tenderRows[1]}},
      {"full-width letters", {Switchgear(L"组合电器", L"１２６ｋＶ ＧＩＳ"), tenderRows[1]}},
      {"an asterisk", {tenderRows[0], Switchgear(L"电力电缆", L"YJV22-3*300")}},
  };
  const Outcome changed = {{{0, {L"cmp_amount"}}, {1, {L"cmp_amount"}}}, 0, 2, 0, false};
  for (const TextView table : {kOwnerPurchases, kOwnerMaterials}) {
    for (auto [spelling, bidRows] : kCases) {
      EXPECT_EQ(CompareMaterials(table, tenderRows, bidRows), Outcome{}) << spelling;
      bidRows[0].amount = bidRows[1].amount = L"6";
      EXPECT_EQ(CompareMaterials(table, tenderRows, bidRows), changed)
          << spelling << ": its fields are compared as usual";
    }
  }
  EXPECT_EQ(CompareMaterials(kOwnerPurchases, tenderRows,
                             {Switchgear(L"组合电器", L"252kV GIS"), tenderRows[1]}),
            (Outcome{{{0, {L"err-new"}}}, 1, 0, 1, false}))
      << "another material still is";
}

// The rows of one material merge on each side alike, whichever spelling each side's rows take.
TEST_F(MaterialRowsTest, RowsOfAMaterialSpeltInTwoWaysMergeOnBothSides) {
  const Row three = Switchgear(L"组合电器", L"126kV GIS", L"3");
  const Row two = Switchgear(L"组合电器", L"126kV GIS", L"2");
  const auto spelt = [](Row row, TextView name, TextView type) {
    row.material = name;
    row.materialType = type;
    return row;
  };
  const struct {
    const char* what;
    Rows tender;
    Rows bid;
  } kCases[] = {
      {"a blank in the tender", {three, spelt(two, L"组合 电器", L"126kV GIS")}, {three, two}},
      {"a blank in the bid", {three, two}, {three, spelt(two, L"组合 电器", L"126kV GIS")}},
      {"a full-width blank and capitals",
       {spelt(three, L"组合\u3000电器", L"126KV GIS"), two},
       {three, spelt(two, L"组合电器", L"126KV  GIS")}},
      {"full-width letters", {three, spelt(two, L"组合电器", L"１２６ｋＶ ＧＩＳ")}, {three, two}},
  };
  for (const TextView table : {kOwnerPurchases, kOwnerMaterials}) {
    for (auto [what, tenderRows, bidRows] : kCases) {
      EXPECT_EQ(CompareMaterials(table, tenderRows, bidRows), Outcome{}) << what;
      bidRows[1].amount = L"3";
      EXPECT_EQ(CompareMaterials(table, tenderRows, bidRows),
                (Outcome{{{0, {L"cmp_amount"}}}, 0, 1, 0, false}))
          << what << ": a changed quantity is found on the group's first row";
    }
  }
}

Row Transformer(TextView name, TextView price = L"2350000") {
  return {.unit = L"台",
          .amount = L"2",
          .material = CString(name),
          .materialType = L"SZ-50000/110",
          .avePrice = CString(price)};
}

// A bid that lists a material once more than the tender does, where the tender lists it once,
// has added a row, whichever of its rows is compared and however it spells the material.
TEST_F(MaterialRowsTest, ARowBeyondTheTendersOnlyRowOfAMaterialIsNew) {
  const Row equipment = Heading(L"一", L"主要设备");
  const Row installation = Heading(L"二", L"安装");
  const Rows tenderRows = {equipment, Transformer(L"变压器")};
  const Outcome thirdRowNew = {{{3, {L"err-new"}}}, 0, 0, 1, false};
  const Outcome secondRowNew = {{{2, {L"err-new"}}}, 0, 0, 1, false};
  const Outcome summed = {{{1, {L"cmp_amount"}}}, 0, 1, 0, false};
  const Outcome fourthRowNew = {{{4, {L"err-new"}}}, 0, 0, 1, false};
  Row half = Transformer(L"变压器");
  half.amount = L"1";
  const struct {
    const char* what;
    Rows bid;
    Outcome sectionsApart;
    Outcome sectionsMerged;  // Where the rows of one material merge whatever their section.
  } kCases[] = {
      {"under another heading",
       {equipment, Transformer(L"变压器"), installation, Transformer(L"变压器")},
       thirdRowNew,
       summed},
      {"under another heading, after the tender's quantity on two rows",
       {equipment, half, half, installation, Transformer(L"变压器")},
       fourthRowNew,
       summed},
      {"under another heading, with a blank",
       {equipment, Transformer(L"变压器"), installation, Transformer(L"变 压器")},
       thirdRowNew,
       summed},
      {"at another price",
       {equipment, Transformer(L"变压器"), Transformer(L"变压器", L"2400000")},
       secondRowNew,
       secondRowNew},
      {"at another price, with a blank",
       {equipment, Transformer(L"变压器"), Transformer(L"变 压器", L"2400000")},
       secondRowNew,
       secondRowNew},
      {"first, at another price",
       {equipment, Transformer(L"变压器", L"2400000"), Transformer(L"变压器")},
       {{{1, {L"err-new"}}}, 0, 0, 1, false},
       {{{1, {L"err-new"}}}, 0, 0, 1, false}},
      {"a material that the tender lacks",
       {equipment, Transformer(L"变压器"), installation, Transformer(L"避雷器")},
       thirdRowNew,
       thirdRowNew},
  };
  for (const auto& c : kCases) {
    for (const TextView table : {kOwnerPurchases, kOwnerMaterials}) {
      const bool apart = KeepsSectionsApart(table);
      EXPECT_EQ(CompareMaterials(table, tenderRows, c.bid),
                apart ? c.sectionsApart : c.sectionsMerged)
          << c.what << (apart ? ", sections apart" : ", sections merged");
    }
  }
}

// Where the items do not report new rows, a row that a best match leaves over is no more counted
// than any other row that the tender lacks: a count of added rows goes with a failed file.
TEST_F(MaterialRowsTest, WithoutNewRowsReportedARowBeyondTheBestMatchIsNeitherMarkedNorCounted) {
  const Items noNewRows = {{.key = L"err-lack"}, {.key = L"cmp_unit,cmp_amount"}};
  for (const TextView table : {kOwnerPurchases, kOwnerMaterials}) {
    EXPECT_EQ(Compare(table, {Cable(L"1")}, {Cable(L"1"), Cable(L"1", L"m", L"60")}, noNewRows,
                      kMaterialTable),
              Outcome{})
        << (KeepsSectionsApart(table) ? "sections apart" : "sections merged");
  }
}

TEST_F(MaterialRowsTest, SomeEditionsDoNotMerge) {
  for (const int edition : {10, 15}) {
    host.SetEdition(edition);
    EXPECT_EQ(CompareMaterials(kOwnerMaterials, {Cable(L"3")}, {Cable(L"1"), Cable(L"2")}),
              (Outcome{{{0, {L"cmp_amount"}}, {1, {L"err-new"}}}, 0, 1, 1, false}));
  }
}

// The owner's tables that merge the rows of one material only within a section.
constexpr TextView kTablesWithSections[] = {kOwnerPurchases, kOwnerParts, kOwnerPurchasesMerged};
constexpr TextView kTablesWithoutSections[] = {kOwnerMaterials, kOwnerEquipment,
                                               kIndustryOwnerPurchasesMerged};

TEST_F(MaterialRowsTest, SomeTablesMergeWithinASectionOnly) {
  const Rows sections = {Heading(L"一", L"建筑"), Steel(L"1"), Steel(L"2"), Heading(L"二", L"安装"),
                         Steel(L"4")};
  for (const TextView table : kTablesWithoutSections) {
    EXPECT_EQ(CompareMaterials(table, {Steel(L"7")}, sections), Outcome{});
  }
  for (const TextView table : kTablesWithSections) {
    EXPECT_EQ(CompareMaterials(table, {Steel(L"3")}, sections),
              (Outcome{{{4, {L"err-new"}}}, 0, 0, 1, false}))
        << "the second section's row is beyond the tender's only row";
  }
  EXPECT_EQ(CompareMaterials(kBidderMaterials, {Steel(L"1")}, sections),
            (Outcome{{{2, {L"err-new"}}, {4, {L"err-new"}}}, 0, 0, 2, false}))
      << "nor where one key has one row";
}

TEST_F(MaterialRowsTest, ATenderThatRepeatsAMaterialAnswersToACopyOfItself) {
  const Rows twoRows = {Cable(L"1"), Steel(L"4"), Cable(L"2")};
  const Rows twoSections = {Heading(L"一", L"建筑"), Steel(L"1"), Heading(L"二", L"安装"),
                            Steel(L"2")};
  const struct {
    const char* what;
    std::span<const TextView> tables;
    Rows tender;
    int changed;
    int found;  // The row that the change is found on.
  } kCases[] = {
      {"two rows, the first changed", kTablesWithSections, twoRows, 0, 0},
      {"two rows, the first changed", kTablesWithoutSections, twoRows, 0, 0},
      {"two rows, the second changed", kTablesWithSections, twoRows, 2, 0},
      {"two rows, the second changed", kTablesWithoutSections, twoRows, 2, 0},
      {"two sections, the first changed", kTablesWithSections, twoSections, 1, 1},
      {"two sections, the second changed", kTablesWithSections, twoSections, 3, 3},
      {"two sections, the second changed", kTablesWithoutSections, twoSections, 3, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const TextView table : c.tables) {
      EXPECT_EQ(CompareMaterials(table, c.tender, c.tender), Outcome{});
      EXPECT_EQ(CompareChanged(table, c.tender, c.changed),
                (Outcome{{{c.found, {L"cmp_amount"}}}, 0, 1, 0, false}));
    }
  }
}

TEST_F(MaterialRowsTest, WhereSectionsAreKeptApartARepeatAnswersToItsOwnSection) {
  const Row building = Heading(L"一", L"建筑");
  const Row installation = Heading(L"二", L"安装");
  const Rows twoSections = {building, Steel(L"1"), installation, Steel(L"2")};
  const struct {
    const char* what;
    Rows bid;
    Outcome outcome;
  } kCases[] = {
      {"the first section's repeat left out",
       {building, installation, Steel(L"2")},
       {.lack = 1, .passed = false}},
      {"the second section's repeat left out",
       {building, Steel(L"1"), installation},
       {.lack = 1, .passed = false}},
      {"the sections in the other order", {installation, Steel(L"2"), building, Steel(L"1")}, {}},
      {"the sections in the other order, the first section's repeat changed",
       {installation, Steel(L"2"), building, Steel(L"7")},
       {{{3, {L"cmp_amount"}}}, 0, 1, 0, false}},
      {"a repeat in a section that the tender lacks",
       {building, Steel(L"1"), installation, Steel(L"2"), Heading(L"三", L"调试"), Steel(L"2")},
       {{{5, {L"err-new"}}}, 0, 0, 1, false}},
  };
  for (const TextView table : kTablesWithSections) {
    for (const auto& c : kCases) {
      EXPECT_EQ(CompareMaterials(table, twoSections, c.bid), c.outcome) << c.what;
    }
  }
}

// The rows of one material on one side of the model, in the order of their first rows.
struct MaterialGroup {
  int first = 0;
  std::vector<int> rows;
  double amount = 0;
  CString section;  // The heading above the first row.
};
using MaterialGroups = std::vector<MaterialGroup>;

// The materials of a table by name, each name's in order. Materials differ by name and, where the
// table keeps sections apart, by the heading above them.
std::map<CString, MaterialGroups> MaterialsOf(const Rows& rows, bool withSections) {
  std::map<CString, MaterialGroups> byName;
  std::map<std::pair<CString, CString>, std::size_t> indexOf;  // By name and section.
  CString section;
  for (int at = 0; at < static_cast<int>(rows.size()); ++at) {
    const Row& row = rows[at];
    if (row.type == ItemType::Heading) section = row.name;
    if (row.type != ItemType::Bill) continue;
    MaterialGroups& groups = byName[row.material];
    const auto [index, isNew] =
        indexOf.try_emplace({row.material, withSections ? section : CString()}, groups.size());
    if (isNew) groups.push_back({.first = at, .section = section});
    MaterialGroup& group = groups[index->second];
    group.rows.push_back(at);
    group.amount += std::stod(row.amount);
  }
  return byName;
}

// The comparison as meant for tables of owner's materials whose materials differ by name: the rows
// of a material are merged on each side alike. Where the tender has several materials of a name,
// the bid's of that name answer to them in their order, within each section where the table keeps
// sections apart, and what one side has beyond the other is new or lacks. Where it has one, the
// bid's first of that name answers to it, and every row of the others is new.
class MergedAndPaired {
 public:
  MergedAndPaired(const Rows& tender, const Rows& bid, bool withSections) {
    const auto tenderMaterials = MaterialsOf(tender, withSections);
    auto bidMaterials = MaterialsOf(bid, withSections);
    for (const auto& [name, reference] : tenderMaterials) {
      if (reference.size() == 1) {
        AnswerToOne(reference.front(), bidMaterials[name]);
      } else if (withSections) {
        PairBySection(reference, bidMaterials[name]);
      } else {
        PairInOrder(reference, bidMaterials[name]);
      }
    }
    for (const auto& [name, checked] : bidMaterials) {
      if (!tenderMaterials.contains(name)) PairInOrder({}, checked);
    }
    outcome_.passed = outcome_.marks.empty() && outcome_.lack == 0;
  }

  const Outcome& Expected() const { return outcome_; }

 private:
  void AnswerToOne(const MaterialGroup& reference, const MaterialGroups& checked) {
    if (checked.empty()) {
      ++outcome_.lack;
      return;
    }
    Compare(reference, checked.front());
    for (auto other = checked.begin() + 1; other != checked.end(); ++other) {
      for (const int at : other->rows) MarkNew(at);
    }
  }

  void PairBySection(const MaterialGroups& reference, const MaterialGroups& checked) {
    std::map<CString, std::pair<MaterialGroups, MaterialGroups>> bySection;
    for (const MaterialGroup& group : reference) bySection[group.section].first.push_back(group);
    for (const MaterialGroup& group : checked) bySection[group.section].second.push_back(group);
    for (const auto& [section, groups] : bySection) PairInOrder(groups.first, groups.second);
  }

  void PairInOrder(const MaterialGroups& reference, const MaterialGroups& checked) {
    for (std::size_t at = 0; at < checked.size(); ++at) {
      if (at < reference.size()) {
        Compare(reference[at], checked[at]);
      } else {
        MarkNew(checked[at].first);
      }
    }
    if (reference.size() > checked.size())
      outcome_.lack += static_cast<int>(reference.size() - checked.size());
  }

  void MarkNew(int row) {
    outcome_.marks[row].insert(L"err-new");
    ++outcome_.added;
  }

  void Compare(const MaterialGroup& reference, const MaterialGroup& checked) {
    if (reference.amount == checked.amount) return;
    outcome_.marks[checked.first].insert(L"cmp_amount");
    ++outcome_.mismatch;
  }

  Outcome outcome_;
};

TEST_F(MaterialRowsTest, RepeatsOfAMaterialAnswerAsMeantWhateverTheShapeOfTheTables) {
  RandomShapes shapes(146);
  const CString kSections[] = {L"建筑", L"安装"};
  const CString kNames[] = {L"电缆", L"角钢"};
  const CString kAmounts[] = {L"1", L"2"};
  const auto anyRow = [&] {
    if (shapes.Pick(5) == 0) return Heading(L"一", kSections[shapes.Pick(2)]);
    return Row{
        .unit = L"t", .amount = kAmounts[shapes.Pick(2)], .material = kNames[shapes.Pick(2)]};
  };
  for (const auto& [table, withSections] :
       {std::pair(kOwnerPurchases, true), std::pair(kOwnerMaterials, false)}) {
    for (int shape = 0; shape < 1500; ++shape) {
      const Rows tenderRows = shapes.Tender(anyRow);
      const Rows bidRows = shapes.Edited(tenderRows, anyRow, kAmounts);
      ASSERT_EQ(CompareMaterials(table, tenderRows, bidRows),
                MergedAndPaired(tenderRows, bidRows, withSections).Expected())
          << (withSections ? "sections apart" : "sections merged") << ", shape " << shape;
    }
  }
}

TEST_F(MaterialRowsTest, OfRowsWithOneKeyTheClosestIsCompared) {
  const struct {
    const char* by;
    Rows bid;
    int best;
  } kCases[] = {
      {"unit", {Cable(L"9", L"km"), Cable(L"9", L"m", L"60")}, 1},
      {"unit and price", {Cable(L"9", L"km"), Cable(L"9", L"m", L"60"), Cable(L"9")}, 2},
      {"price", {Cable(L"9", L"m", L"60"), Cable(L"9", L"m", L"70"), Cable(L"9", L"km")}, 2},
      {"order",
       {Cable(L"9", L"m", L"60"), Cable(L"9", L"km"), Cable(L"9", L"m", L"70"), Cable(L"9", L"盘")},
       0},
  };
  for (const auto& [by, rows, best] : kCases) {
    EXPECT_EQ(
        Compare(kOwnerMaterials, {Cable(L"1")}, rows, {{.key = L"cmp_amount"}}, kMaterialTable),
        (Outcome{{{best, {L"cmp_amount"}}}, 0, 1, 0, false}))
        << by;
    CTextArray chosen(rows.size());
    chosen[best] = L"1";
    EXPECT_EQ(ColumnOf(*bid, field::kBestMatch), chosen) << by;
    EXPECT_EQ(ColumnOf(*tender, field::kBestMatch), CTextArray{L"1"}) << by;
  }
}

TEST_F(MaterialRowsTest, AReferenceThatHasItsMatchPassesOverOtherRows) {
  Row matched = Cable(L"1");
  matched.fields = {{field::kBestMatch, L"1"}};
  EXPECT_EQ(CompareMaterials(kOwnerMaterials, {matched}, {Cable(L"2"), Cable(L"3")}), Outcome{});
  EXPECT_EQ(ColumnOf(*bid, field::kAmount), (CTextArray{L"2", L"3"}));
}

TEST_F(MaterialRowsTest, AMaterialTakenOutOfTheEvaluationIsOutOfItOnBothSides) {
  Row out = Cable(L"1");
  out.excluded = true;
  const Rows tenderRows = {out, Steel(L"2")};
  EXPECT_EQ(CompareMaterials(kOwnerMaterials, tenderRows, {Cable(L"1"), Cable(L"2"), Steel(L"2")}),
            Outcome{});
  host.SetEdition(16);
  EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, {Cable(L"1"), Steel(L"2")}),
            Outcome{});
}

TEST_F(MaterialRowsTest, OneEditionComparesEstimatesByDistinctMaterial) {
  const Rows tenderRows = {Cable(L"1"), Steel(L"2"), {.material = L"水泥"}};
  Rows bidRows = {Cable(L"1"),
                  Cable(L"5"),
                  Cable(L"1", L"m", L"60"),
                  Steel(L"3"),
                  {.material = L"水泥", .type = ItemType::Measure},
                  {.material = L"砂", .type = ItemType::Unchecked},
                  Heading(L"二", L"设备")};
  bidRows[3].type = ItemType::Detail;
  EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, bidRows),
            (Outcome{{{1, {L"err-new"}}, {2, {L"err-new"}}}, 2, 0, 2, false}));
  host.SetEdition(16);
  EXPECT_EQ(
      CompareAgain(),
      (Outcome{{{0, {L"cmp_amount"}}, {2, {L"err-new"}}, {3, {L"cmp_amount"}}}, 1, 2, 1, false}))
      << "the first row of a material answers with the quantities of all its rows";
  EXPECT_EQ(ColumnOf(*bid, field::kAmount).front(), L"1");
  EXPECT_EQ(CompareMaterials(kMaterialEstimates, {Cable(L"1")},
                             {Cable(L"1"), Heading(L"二", L"安装"), Cable(L"1")}),
            (Outcome{{{2, {L"err-new"}}}, 0, 0, 1, false}))
      << "another section makes another material";
  const Rows twoPrices = {Cable(L"1"), Cable(L"2", L"m", L"60")};
  EXPECT_EQ(CompareMaterials(kMaterialEstimates, twoPrices, twoPrices), Outcome{})
      << "the materials of one key answer to each other in their order";
}

// A tender may list one estimated material on several rows of one group, as it goes to several
// parts of the works, and again in another group. However the edition pairs the rows, a copy of
// the tender finds nothing, and a copy that lacks, changes or adds one of those rows is found.
TEST_F(MaterialRowsTest, EstimatesThatRepeatAMaterialAreComparedAlikeOnBothSides) {
  const Rows tenderRows = {Heading(L"一", L"材料"), Cable(L"1"), Cable(L"2"), Steel(L"2"),
                           Heading(L"二", L"设备"), Cable(L"3")};
  const auto without = [&](std::size_t at) {
    Rows rows = tenderRows;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
    return rows;
  };
  const auto changed = [&](std::size_t at, TextView amount) {
    Rows rows = tenderRows;
    rows.at(at).amount = amount;
    return rows;
  };
  Rows added = tenderRows;
  added.insert(added.begin() + 3, Cable(L"2"));
  const struct {
    const char* what;
    Rows bid;
  } kFound[] = {
      {"lacking the second row of the group", without(2)},
      {"lacking the first row of the group", without(1)},
      {"the second row's quantity changed", changed(2, L"5")},
      {"the first row's quantity changed", changed(1, L"5")},
      {"the other group's quantity changed", changed(5, L"4")},
      {"one more row of the material in the group", added},
  };
  for (const int edition : {0, 15, 16, 20}) {
    host.SetEdition(edition);
    EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, tenderRows), Outcome{})
        << "edition " << edition;
    for (const auto& [what, bidRows] : kFound)
      ExpectFound(kMaterialEstimates, tenderRows, bidRows,
                  "edition " + std::to_string(edition) + ", " + what);
  }
}

// A tender's quantity of an estimated material is that of its bill items. A row of another kind
// that names the material, before, between or after them, adds nothing to it on either side, and a
// measure, which is not compared, does not stand for the rows after it.
TEST_F(MaterialRowsTest, EstimatesCompareTheBillItemsOfAMaterialOnBothSides) {
  const Row heading = Heading(L"一", L"材料");
  for (const ItemType other :
       {ItemType::Detail, ItemType::Measure, ItemType::Remark, ItemType::Unknown}) {
    Row otherKind = Cable(L"4");
    otherKind.type = other;
    const struct {
      Rows tender;
      std::size_t billItem;  // The row whose quantity a bid changes.
    } kShapes[] = {{{heading, Cable(L"1"), Cable(L"2"), otherKind}, 2},
                   {{heading, otherKind, Cable(L"1"), Cable(L"2")}, 3},
                   {{heading, Cable(L"1"), otherKind, Cable(L"2")}, 1},
                   {{heading, otherKind, Cable(L"1")}, 2}};
    for (const int edition : {0, 16}) {
      host.SetEdition(edition);
      for (const auto& [tenderRows, billItem] : kShapes) {
        const std::string what = "edition " + std::to_string(edition) + ", kind " +
                                 std::to_string(static_cast<int>(other)) + ", bill item " +
                                 std::to_string(billItem);
        EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, tenderRows), Outcome{}) << what;
        Rows changed = tenderRows;
        changed.at(billItem).amount = L"5";
        ExpectFound(kMaterialEstimates, tenderRows, changed, what);
      }
    }
  }
}

// A material that the tender lists on a row of another kind alone, with no bill item of it, is
// compared as the bid's row of it is: a copy finds nothing, a changed quantity is found, and a bid
// without the row is not held to lack it.
class EstimateOfAnotherKindTest : public MaterialRowsTest {
 protected:
  // `at` is the row of that material in the tender.
  void ExpectComparedAsTheBids(const Rows& tenderRows, std::size_t at, const std::string& what) {
    for (const int edition : {0, 16}) {
      host.SetEdition(edition);
      EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, tenderRows), Outcome{})
          << what << ", edition " << edition;
    }
    host.SetEdition(16);
    Rows changed = tenderRows;
    changed.at(at).amount = L"5";
    EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, changed),
              (Outcome{{{static_cast<int>(at), {L"cmp_amount"}}}, 0, 1, 0, false}))
        << what;
    Rows without = tenderRows;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(CompareMaterials(kMaterialEstimates, tenderRows, without), Outcome{}) << what;
  }
};

TEST_F(EstimateOfAnotherKindTest, EstimatesPairAMaterialListedOnlyOnARowOfAnotherKind) {
  for (const ItemType other : {ItemType::Detail, ItemType::Remark, ItemType::Unknown}) {
    Row otherKind = Steel(L"2");
    otherKind.type = other;
    const struct {
      Rows tender;
      std::size_t at;
    } kShapes[] = {{{Heading(L"一", L"材料"), Cable(L"1"), otherKind}, 2},
                   {{Heading(L"一", L"材料"), otherKind, Cable(L"1")}, 1},
                   {{otherKind, Cable(L"1"), Cable(L"2")}, 0}};
    for (const auto& [tenderRows, at] : kShapes)
      ExpectComparedAsTheBids(
          tenderRows, at,
          "kind " + std::to_string(static_cast<int>(other)) + ", at " + std::to_string(at));
  }
}

}  // namespace
}  // namespace zentrix::test
