// Every value of every bid item is shown, in the bidder's own columns, on the row of the item's own
// counterpart, however often its name recurs in the table, in whatever order the bid lists it and
// whatever the bid lacks; a row whose counterpart the bid lacks shows none of its values. Against
// the average, each price of the baseline is the mean of the prices that the bidders show beside
// it.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "builders/core/columns.h"
#include "builders/counterparts.h"
#include "builders/every_view.h"
#include "builders/generated_tables.h"

namespace zentrix::test {
namespace {

// The prices of the baseline that a view averages, when it averages.
constexpr TextView kAveragedPrices[] = {field::kComPrice, field::kTotalPrice, field::kAvePrice};

// Averages are written to three places, and weights rounded to two, either way at a half that
// binary numbers do not hold exactly.
constexpr double kAverageTolerance = 0.0005;
constexpr double kWeightTolerance = 0.005 + 1e-9;
constexpr double kPercent = 100;

double NumberOf(const CString& text) {
  return text.empty() ? 0 : std::wcstod(text.c_str(), nullptr);
}

class ValuesShown : public EveryView {
 protected:
  // The position of a row's item in its table.
  static int PositionOf(const IWorkItem& item) {
    const IQuantityMgr& table = item.GetQuantityMgr();
    for (int i = 0; i < table.GetCount(); ++i) {
      if (table.GetAt(i) == &item) return i;
    }
    return -1;
  }

  // Each bid, by the prefix of its columns.
  std::vector<std::pair<CString, const IQuantityMgr*>> BidsShown(Shows shows,
                                                                 const CString& table) {
    std::vector<std::pair<CString, const IQuantityMgr*>> bids;
    if (shows == Shows::FirstBidAlone) {
      bids.emplace_back(L"", host.project.GetQuantityMgr(UnitIdOf(kEveryBidder[0]), table));
    }
    if (shows == Shows::FirstBid) {
      bids.emplace_back(side::kBid, host.project.GetQuantityMgr(UnitIdOf(kEveryBidder[0]), table));
    }
    if (shows == Shows::PriceLimit) {
      bids.emplace_back(side::kBid, host.project.GetQuantityMgr(unit_key::kPriceLimit, table));
    }
    if (shows == Shows::EveryBid) {
      for (const TextView bidder : kEveryBidder) {
        bids.emplace_back(CString(bidder), host.project.GetQuantityMgr(UnitIdOf(bidder), table));
      }
    }
    return bids;
  }

  // What a view shows against the rule: the findings of each check, one line each.
  Lines Objections(const ViewCase& view, const TableCase& table) {
    Lines objections = Misplaced(view, table);
    for (const CString& line : Unaveraged(view, table)) objections.push_back(line);
    if (view.weighsSubCosts) {
      for (const CString& line : Misweighed(table)) objections.push_back(line);
    }
    return objections;
  }

  // A bid item's value that the row of its counterpart does not show, a value on a row whose
  // counterpart the bid lacks, and a bid item whose counterpart has no row in a view that shows
  // every item of the table.
  Lines Misplaced(const ViewCase& view, const TableCase& table) {
    Lines misplaced;
    if (view.billsOnly && table.isFeeTable) return misplaced;
    for (const auto& [prefix, bid] : BidsShown(view.shows, table.name)) {
      std::set<int> positionsShown;
      Counterparts counterparts;
      for (int r = 0; r < grid.GetCount(); ++r) {
        const std::optional<std::vector<int>> lines = LinesShownOn(r, *bid, counterparts);
        if (!lines) continue;
        if (lines->empty()) {
          AddStrayValues(r, prefix, misplaced);
          continue;
        }
        positionsShown.insert(lines->begin(), lines->end());
        AddMisplacedValues(r, prefix, *bid, *lines, misplaced);
      }
      if (!view.showsEveryItem || grid.GetCount() == 0) continue;
      for (int i = 0; i < bid->GetCount(); ++i) {
        if (IsShownItem(*bid->GetAt(i)) && !positionsShown.contains(i)) {
          misplaced.push_back(Concat(prefix, L" item ", std::to_wstring(i), L" has no row"));
        }
      }
    }
    return misplaced;
  }

  // The lines of each table's rows in one bid, worked out when a row of the table is first shown.
  using Counterparts = std::map<const IQuantityMgr*, std::vector<std::vector<int>>>;

  // The positions in `bid` of the lines that row `r` should show; nullopt for a row of no item
  // that a bid's line pairs with.
  std::optional<std::vector<int>> LinesShownOn(int r, const IQuantityMgr& bid,
                                               Counterparts& counterparts) const {
    const IWorkItem* source = grid.GetAt(r)->GetSourceItem();
    if (!source || !IsShownItem(*source)) return std::nullopt;
    const IQuantityMgr* own = &source->GetQuantityMgr();
    if (own == &bid) return std::vector<int>{PositionOf(*source)};
    if (!counterparts.contains(own)) counterparts[own] = CounterpartsIn(*own, bid);
    return counterparts[own][PositionOf(*source)];
  }

  // The first of `lines` is the row's counterpart; the others add their quantities and amounts up
  // on its row.
  void AddMisplacedValues(int r, const CString& prefix, const IQuantityMgr& bid,
                          const std::vector<int>& lines, Lines& misplaced) const {
    const CQuanRow& row = *grid.GetAt(r);
    const IWorkItem& counterpart = *bid.GetAt(lines.front());
    // A view that shows the bid's own table alone shows it under the bare field keys.
    const bool alone =
        prefix.empty() || (prefix == side::kBid && row.GetSourceItem() == &counterpart);
    for (const TextView field : kShownFields) {
      const CString key = alone ? CString(field) : Concat(prefix, L".", field);
      CString value = counterpart.GetField(field);
      if (lines.size() > 1 && IsOneOf(field, {field::kAmount, field::kTotalPrice})) {
        double sum = 0;
        for (const int line : lines) sum += NumberOf(bid.GetAt(line)->GetField(field));
        if (std::abs(NumberOf(row.GetText(key)) - sum) < kAverageTolerance) continue;
        value = std::to_wstring(sum);
      }
      if (value.empty() || !HasColumn(key) || row.GetText(key) == value) continue;
      // A summary that a view builds from the bid alone holds the bid's values as the tender's,
      // and a line that has no row of the tender's gets one of its own under the bidder's keys.
      if (alone && row.GetText(Concat(L"招标.", field)) == value) continue;
      if (alone && !prefix.empty() && row.GetText(Concat(prefix, L".", field)) == value) continue;
      misplaced.push_back(Concat(L"row ", std::to_wstring(r), L" shows ", key, L" ",
                                 row.GetText(key), L" for ", value));
    }
  }

  // The bidder's columns of a row whose counterpart the bid lacks.
  void AddStrayValues(int r, const CString& prefix, Lines& misplaced) const {
    if (prefix.empty()) return;
    const CQuanRow& row = *grid.GetAt(r);
    for (const TextView field : kShownFields) {
      const CString key = Concat(prefix, L".", field);
      if (row.GetText(key).empty()) continue;
      misplaced.push_back(Concat(L"row ", std::to_wstring(r), L" shows ", key, L" ",
                                 row.GetText(key), L" for no item"));
    }
  }

  // Under 平均价, a baseline price that is not the mean of the prices above 0 that the bidders show
  // on its row.
  Lines Unaveraged(const ViewCase& view, const TableCase& table) const {
    Lines unaveraged;
    const bool averages = view.averages == Averages::Everywhere ||
                          (view.averages == Averages::InFeeTables && table.isFeeTable);
    if (baseline_ != baseline::kAverage || !averages) return unaveraged;
    for (int r = 0; r < grid.GetCount(); ++r) {
      const CQuanRow& row = *grid.GetAt(r);
      const IWorkItem* source = row.GetSourceItem();
      if (!source || source->GetQuantityMgr().GetUnitKey() != unit_key::kTender) continue;
      for (const TextView price : kAveragedPrices) {
        const CString key = Concat(L"招标.", price);
        const std::optional<double> mean = MeanShown(row, price);
        if (!mean || !HasColumn(key) ||
            std::abs(NumberOf(row.GetText(key)) - *mean) < kAverageTolerance) {
          continue;
        }
        unaveraged.push_back(Concat(L"row ", std::to_wstring(r), L" shows ", key, L" ",
                                    row.GetText(key), L" for the mean ", std::to_wstring(*mean)));
      }
    }
    return unaveraged;
  }

  static std::optional<double> MeanShown(const CQuanRow& row, TextView price) {
    double sum = 0;
    int count = 0;
    for (const TextView bidder : kEveryBidder) {
      const double value = NumberOf(row.GetText(Concat(bidder, L".", price)));
      if (value <= 0) continue;
      sum += value;
      ++count;
    }
    if (count == 0) return std::nullopt;
    return sum / count;
  }

  // A section of the sub-cost view whose amount is not that of the bidder's summary row of its
  // name, or whose weight is not that amount's share of the bidder's whole price.
  Lines Misweighed(const TableCase& table) {
    Lines misweighed;
    for (int r = 0; r < grid.GetCount(); ++r) {
      const CQuanRow& row = *grid.GetAt(r);
      const auto section = std::ranges::find(kSubCosts, TextView(row.GetText(L"名称")),
                                             &std::pair<TextView, bool>::first);
      if (section == std::end(kSubCosts)) continue;
      for (const TextView bidder : kEveryBidder) {
        const IQuantityMgr& summary = *host.project.GetQuantityMgr(UnitIdOf(bidder), table.name);
        const IWorkItem* item = SummaryRowOf(section->first, summary);
        const CString amount = item ? item->GetTotalPrice() : CString();
        const CString amountKey = Concat(bidder, L".totalprice");
        const CString weightKey = Concat(bidder, L".fee_ratio");
        const CString at = Concat(L"row ", std::to_wstring(r), L" shows ");
        if (row.GetText(amountKey) != amount) {
          misweighed.push_back(
              Concat(at, amountKey, L" ", row.GetText(amountKey), L" for ", amount));
        }
        const double total = ProjectTotalOf(summary);
        if (!item || !section->second || total == 0) {
          if (!row.GetText(weightKey).empty()) {
            misweighed.push_back(Concat(at, weightKey, L" ", row.GetText(weightKey), L" for none"));
          }
          continue;
        }
        const double weight = NumberOf(amount) / total * kPercent;
        if (std::abs(NumberOf(row.GetText(weightKey)) - weight) > kWeightTolerance) {
          misweighed.push_back(Concat(at, weightKey, L" ", row.GetText(weightKey), L" for ",
                                      std::to_wstring(weight)));
        }
      }
    }
    return misweighed;
  }

  // The first row from the section's position on whose name begins with the section's; the whole
  // The first row whose name begins with the section's, wherever the summary lists it; the whole
  // price for 投标工程总价. The sections have names of their own.
  static const IWorkItem* SummaryRowOf(TextView section, const IQuantityMgr& summary) {
    for (int i = 0; i < summary.GetCount(); ++i) {
      const IWorkItem& item = *summary.GetAt(i);
      if (section == L"投标工程总价" ? IsWholePrice(item) : item.GetName().starts_with(section)) {
        return &item;
      }
    }
    return nullptr;
  }

  static bool IsWholePrice(const IWorkItem& item) {
    return item.GetName().starts_with(L"投标工程报价") ||
           item.GetName().starts_with(L"投标工程总价") ||
           item.GetName().find(L"投标报价") != CString::npos;
  }

  static double ProjectTotalOf(const IQuantityMgr& summary) {
    double total = 0;
    for (int i = 0; i < summary.GetCount(); ++i) {
      if (IsWholePrice(*summary.GetAt(i))) total = NumberOf(summary.GetAt(i)->GetTotalPrice());
    }
    return total;
  }

  bool HasColumn(TextView key) const {
    return std::ranges::any_of(columns.columns,
                               [&](const tagGRIDCOLUMN& column) { return column.key == key; });
  }
};

// Each bidder prices every item differently, and differently from the other, and lacks one fee of
// one section of each fee table; the first lists the first two sections in the other order and a
// repeated material under another group, numbers its headings 一、 and writes a full-width blank
// into fees, the second lists the fees of each section in the other order, numbers its headings
// 一． and its second one as a line. The tender has no prices, so that against the average nothing
// but the average stands beside the bids.
class BidderValues : public ValuesShown, public testing::WithParamInterface<int> {
 protected:
  BidderValues() {
    AddProject({.tender = {.priced = false},
                .bids = {Shape{.tenths = 11,
                               .lacking = {{0, 0}},
                               .reordersSections = true,
                               .movesRepeatedMaterial = true,
                               .numeralEnd = L"、",
                               .respellsFees = true},
                         Shape{.tenths = 12,
                               .lacking = {{1, 1}},
                               .reordersFees = true,
                               .numeralEnd = L"．",
                               .headingAsLine = 1}}});
  }
};

// An instance for each edition, so that they run side by side.
TEST_P(BidderValues, StandOnTheRowsOfTheirOwnCounterparts) {
  ExpectNoObjections(
      [&](const ViewCase& view, const TableCase& table) { return Objections(view, table); },
      std::array{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, BidderValues, testing::ValuesIn(kViewEditions),
                         testing::PrintToStringParamName());

// The same over four hundred tables laid out from seeds, an instance for each seed.
using GeneratedBids = SeededTables<ValuesShown, GeneratedTables::Bids::Reshaped>;

TEST_P(GeneratedBids, StandOnTheRowsOfTheirOwnCounterparts) {
  ExpectNoObjections(
      [&](const ViewCase& view, const TableCase& table) { return Objections(view, table); },
      kGeneratedEditions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedBids, testing::Range(0U, kSeeds));

}  // namespace
}  // namespace zentrix::test
