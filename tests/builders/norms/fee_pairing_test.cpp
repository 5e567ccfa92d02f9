// Fee tables of many shapes, made from a seed, held against a plain statement of how a bidder's
// lines find their rows: the n-th line of a name within its section goes to the n-th row of that
// name within the same section, bill lines to bill rows and headings to headings; a line beyond
// them takes a row of its name that the lines of that row's section left free.
#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <string>
#include <tuple>

#include "builders/norms/fee_counterparts.h"
#include "frame/item_compare_helper.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kLumpSumMeasures;

constexpr const wchar_t* kFeeNames[] = {L"社会保险费", L"住房公积金", L"安全文明施工费",
                                        L"临时设施费"};
// One heading shares a fee's name.
constexpr const wchar_t* kHeadingNames[] = {L"建筑", L"安装", L"调试", L"社会保险费"};
constexpr const wchar_t* kSectionNumbers[] = {L"一", L"二", L"三", L"四"};

// A line of a table, with the section of the baseline that it was made for.
struct Line {
  Row row;
  int section;
};
using Table = std::vector<Line>;

// Where a line belongs, as the plain statement reads it.
using Place = std::tuple<int, bool, CString>;
Place PlaceOf(const Line& line) {
  return {line.section, line.row.type == ItemType::Bill, line.row.name};
}

class Shapes {
 public:
  explicit Shapes(unsigned seed) : random_(seed) {}

  // Sections under a heading of either kind, or closed by 小计, and the total.
  Table Baseline() {
    Table lines;
    const int sections = Pick(1, 3);
    std::vector<const wchar_t*> headings(std::begin(kHeadingNames), std::end(kHeadingNames));
    std::ranges::shuffle(headings, random_);
    bool closed = true;
    for (int s = 0; s < sections; ++s) {
      const bool headed = !closed || Chance(0.7);
      if (headed) {
        Row heading = Fee(kSectionNumbers[s], headings[s]);
        if (Chance(0.5)) heading.type = ItemType::Heading;
        lines.push_back({heading, s});
      }
      const int fees = Pick(1, 4);
      for (int f = 0; f < fees; ++f) {
        lines.push_back({Fee(std::to_wstring(f + 1), RandomFee()), s});
      }
      // A section without a heading begins only where a 小计 closed the one before.
      closed = !headed || Chance(0.5);
      if (closed) lines.push_back({Fee(row_name::kSubtotal, row_name::kSubtotal), s});
    }
    lines.push_back({Fee(row_name::kTotal, row_name::kTotal), sections});
    return lines;
  }

  // The baseline's lines with some fees dropped or repeated, the fees of a section in another
  // order, and headed sections in another order; each line has an amount of its own.
  Table Bid(const Table& baseline) {
    std::vector<Table> sections;
    for (const Line& line : baseline) {
      if (line.section == std::ssize(sections)) sections.emplace_back();
      sections[line.section].push_back(line);
    }
    for (Table& section : sections) Vary(section);
    const bool allHeaded = std::ranges::all_of(sections, [](const Table& section) {
      return IsSectionHead(section.front()) || section.front().row.name == row_name::kTotal;
    });
    if (allHeaded && Chance(0.5)) std::shuffle(sections.begin(), sections.end() - 1, random_);
    Table bid;
    for (const Table& section : sections) bid.insert(bid.end(), section.begin(), section.end());
    for (Line& line : bid) line.row.total = std::to_wstring(++amount_);
    return bid;
  }

 private:
  static bool IsSectionHead(const Line& line) {
    return line.row.type == ItemType::Heading ||
           std::ranges::find(kSectionNumbers, line.row.order) != std::end(kSectionNumbers);
  }
  static bool IsFee(const Line& line) {
    return !IsSectionHead(line) && !IsOneOf(line.row.name, {row_name::kSubtotal, row_name::kTotal});
  }

  void Vary(Table& section) {
    const auto first = std::ranges::find_if(section, IsFee);
    auto last = std::find_if_not(first, section.end(), IsFee);
    std::vector<Line> fees(first, last);
    std::erase_if(fees, [this](const Line&) { return Chance(0.2); });
    if (!fees.empty() && Chance(0.3))
      fees.push_back(fees[Pick(0, static_cast<int>(fees.size()) - 1)]);
    if (Chance(0.15)) fees.push_back({Fee(L"9", RandomFee()), section.front().section});
    if (Chance(0.4)) std::ranges::shuffle(fees, random_);
    Table varied(section.begin(), first);
    varied.insert(varied.end(), fees.begin(), fees.end());
    varied.insert(varied.end(), last, section.end());
    section = std::move(varied);
  }

  const wchar_t* RandomFee() {
    return kFeeNames[Pick(0, static_cast<int>(std::size(kFeeNames)) - 1)];
  }
  int Pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937 random_;
  int amount_ = 0;
};

// For each bid line, the index of its baseline row, or -1. A line that its place has no row left
// for takes the first row of its name and kind, in table order, that no line has taken.
std::vector<int> Counterparts(const Table& baseline, const Table& bid) {
  std::map<Place, std::vector<int>> rows;
  for (int i = 0; i < std::ssize(baseline); ++i) rows[PlaceOf(baseline[i])].push_back(i);
  std::map<Place, std::size_t> taken;
  std::vector<int> counterparts;
  std::vector<bool> isTaken(baseline.size(), false);
  for (const Line& line : bid) {
    const std::vector<int>& namesakes = rows[PlaceOf(line)];
    std::size_t& n = taken[PlaceOf(line)];
    counterparts.push_back(n < namesakes.size() ? namesakes[n++] : -1);
    if (counterparts.back() >= 0) isTaken[counterparts.back()] = true;
  }
  for (std::size_t i = 0; i < bid.size(); ++i) {
    if (counterparts[i] >= 0) continue;
    for (std::size_t r = 0; r < baseline.size(); ++r) {
      const Row& row = baseline[r].row;
      if (isTaken[r] || row.name != bid[i].row.name || row.type != bid[i].row.type) continue;
      counterparts[i] = static_cast<int>(r);
      isTaken[r] = true;
      break;
    }
  }
  return counterparts;
}

std::vector<Row> RowsIn(const Table& lines, bool priced = true) {
  std::vector<Row> rows;
  for (const Line& line : lines) {
    rows.push_back(line.row);
    if (!priced) rows.back().total.clear();
  }
  return rows;
}

CString Describe(const Table& lines) {
  CString text;
  for (const Line& line : lines) {
    text +=
        Concat(L"\n  ", std::to_wstring(line.section), L" ", line.row.order, L" ", line.row.name,
               line.row.type == ItemType::Heading ? L" (heading) " : L" ", line.row.total);
  }
  return text;
}

// The plain statement of what the views show. The analyses show a bid's order and name on the row
// that its line fills; the grid holds the first bidder's columns alone.
using Lines = std::vector<CString>;

Lines AgainstTheLimit(const Table& baseline, std::span<const Table> bids) {
  Lines shown;
  for (const Line& line : baseline) {
    shown.push_back(Concat(line.row.order, L"|", line.row.name, L"|"));
  }
  Lines added;
  for (const Table& bid : bids) {
    const std::vector<int> counterparts = Counterparts(baseline, bid);
    for (std::size_t i = 0; i < bid.size(); ++i) {
      if (bid[i].row.type != ItemType::Bill) continue;
      const bool isShown = &bid == bids.data();
      const CString cells =
          isShown ? Concat(bid[i].row.order, L"|", bid[i].row.name, L"|", bid[i].row.total)
                  : CString(L"||");
      if (counterparts[i] < 0) {
        added.push_back(isShown ? cells + L"*" : cells);
      } else if (isShown) {
        shown[counterparts[i]] = cells;
      }
    }
  }
  if (!added.empty()) shown.emplace_back(L"|对比单项新增清单|");
  shown.insert(shown.end(), added.begin(), added.end());
  return shown;
}

// Each row's mean over the lines of every kind that are its counterparts.
Lines AgainstTheAverage(const Table& baseline, std::span<const Table> bids) {
  std::vector<std::vector<int>> amounts(baseline.size());
  for (const Table& bid : bids) {
    const std::vector<int> counterparts = Counterparts(baseline, bid);
    for (std::size_t i = 0; i < bid.size(); ++i) {
      if (counterparts[i] >= 0) amounts[counterparts[i]].push_back(std::stoi(bid[i].row.total));
    }
  }
  Lines shown;
  for (std::size_t r = 0; r < baseline.size(); ++r) {
    const double sum = std::accumulate(amounts[r].begin(), amounts[r].end(), 0.0);
    const double mean = amounts[r].empty() ? 0 : sum / static_cast<double>(amounts[r].size());
    shown.push_back(Concat(baseline[r].row.name, L"|", DataConvert::Float2Text(mean, 3, true)));
  }
  return shown;
}

// A line without a counterpart gets a row of its own behind the row of the line before it.
Lines SideBySide(const Table& tender, const Table& bid) {
  std::list<CString> rows;
  std::vector<std::list<CString>::iterator> tenderRows;
  for (const Line& line : tender) tenderRows.push_back(rows.insert(rows.end(), line.row.name));
  const std::vector<int> counterparts = Counterparts(tender, bid);
  auto last = rows.end();
  for (std::size_t i = 0; i < bid.size(); ++i) {
    const CString cells = Concat(L"|", bid[i].row.name, L"|", bid[i].row.total);
    if (counterparts[i] >= 0) {
      last = tenderRows[counterparts[i]];
      *last += cells;
    } else {
      last = rows.insert(last == rows.end() ? rows.begin() : std::next(last), cells);
    }
  }
  Lines shown;
  for (const CString& row : rows) shown.push_back(Contains(row, L"|") ? row : row + L"||");
  return shown;
}

class FeePairing : public ViewTest {
 protected:
  static constexpr unsigned kTables = 300;

  FeePairing() {
    host.SetPhase(ePrjPhaseType::Bid);
    host.items.AddFeeItems(kLumpSumMeasures, {.compare = true}, {});
    host.SetInfo(ePrjInfoEnum::UnitPriceTolerance, L"10");
  }

  void SetTable(TextView unitKey, const std::vector<Row>& rows) {
    host.AddTable(unitKey, kLumpSumMeasures, rows, kFeeTable);
  }
  // Gives the bidder's unit.
  CString SetBid(TextView bidder, const std::vector<Row>& rows) {
    const standin::Unit* unit = host.project.GetUnitMgr().FindUnitByName(bidder);
    const CString unitId = unit ? unit->GetId() : host.AddUnit(bidder).GetId();
    SetTable(unitId, rows);
    return unitId;
  }

  Lines Comparison(const CString& unitId) {
    ConfigureColumns(kLumpSumMeasures, BuilderKind::Analysis,
                     {L"招标.name", L"投标.name", L"投标.totalprice"});
    service.BuildAnalysisInfo(&host.project, &root, &grid, unitId, kLumpSumMeasures, false,
                              nullptr);
    return Shown();
  }

  Lines Reasonableness(const CTextArray& keys) {
    UseColumns(keys, L"报价合理性分析");
    service.BuildPriceReasonInfo(&host.project, &root, &grid, unit_key::kTender, kLumpSumMeasures,
                                 true, &columns, false);
    return Shown();
  }
};

TEST_F(FeePairing, EveryBidderLineOfTheAnalysesStandsOnItsOwnSectionsRow) {
  for (unsigned seed = 1; seed <= kTables; ++seed) {
    Shapes shapes(seed);
    const Table baseline = shapes.Baseline();
    const Table bids[] = {shapes.Bid(baseline), shapes.Bid(baseline)};
    SetTable(unit_key::kPriceLimit, RowsIn(baseline));
    SetTable(unit_key::kTender, RowsIn(baseline, false));
    SetBid(L"投标人1", RowsIn(bids[0]));
    SetBid(L"投标人2", RowsIn(bids[1]));
    const CString tables =
        Concat(L"baseline:", Describe(baseline), L"\nbids:", Describe(bids[0]), Describe(bids[1]));

    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kPriceLimit);
    ASSERT_EQ(Reasonableness({L"招标.order", L"招标.name", L"投标人1.totalprice"}),
              AgainstTheLimit(baseline, bids))
        << "seed " << seed << tables;
    host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    Lines averaged = Reasonableness({L"招标.name", L"招标.totalprice"});
    averaged.resize(baseline.size());  // Without the bidders' lines that have no counterpart.
    ASSERT_EQ(averaged, AgainstTheAverage(baseline, bids)) << "seed " << seed << tables;
  }
}

TEST_F(FeePairing, EveryLineOfTheComparisonViewStandsOnItsOwnSectionsRow) {
  for (unsigned seed = 1; seed <= kTables; ++seed) {
    Shapes shapes(seed);
    const Table tender = shapes.Baseline();
    const Table bid = shapes.Bid(tender);
    SetTable(unit_key::kTender, RowsIn(tender));
    const CString unitId = SetBid(L"投标人1", RowsIn(bid));
    ASSERT_EQ(Comparison(unitId), SideBySide(tender, bid))
        << "seed " << seed << Concat(L"tender:", Describe(tender), L"\nbid:", Describe(bid));
  }
}

// Names read as they stand skip the normaliser, so every character must come out of it unchanged
// where the short way is taken, and be folded where it is not.
TEST(ComparedFeeName, SpellsEveryCharacterAsTheNormaliserDoes) {
  std::vector<unsigned> differing;
  for (unsigned c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const CString name = Concat(L"社会", CString(1, static_cast<wchar_t>(c)), L"保险费");
    CString normalised = CCommToolkit::FilterSpecialChar(name);
    CItemCompareHelper::NormalizeText(normalised);
    if (ComparedFeeName(name) != normalised) differing.push_back(c);
  }
  EXPECT_EQ(differing, std::vector<unsigned>{});
}

}  // namespace
}  // namespace zentrix::test
