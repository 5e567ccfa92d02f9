// Shows that ten times the rows cost about ten times the time, also in the shapes of table that
// would make a plain implementation quadratic.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

#include "builders/builder_service.h"
#include "checks/bills/bill_checker.h"
#include "checks/compare/compare_analysis.h"
#include "model/row_list.h"
#include "report/report_import.h"
#include "support/test_host.h"
#include "workload.h"

namespace zentrix::bench {
namespace {

using table_name::kBuildingBill;
using table_name::kUnitPriceMeasures;

constexpr int kFewItems = 10'000;
constexpr int kManyItems = 10 * kFewItems;

// In the order of Column, since AddBill and Import use one index for a row's cell and for its
// field here.
constexpr TextView kFields[kColumns] = {field::kOrder,     field::kCode,      field::kName,
                                        field::kCharacter, field::kUnit,      field::kAmount,
                                        field::kComPrice,  field::kTotalPrice};

// SpeltOneWay and SpeltTwoWays list one measure under one code in a table whose codes answer to
// each other with and without their markers. In SpeltTwoWays the tender writes the code of its
// first half of the rows without the marker and of its second half with it, and the bid lists the
// second half first, so that each of the bid's rows looks for the next row of its own spelling.
enum class Shape { Usual, OneCode, NoHeadings, AllChanged, AllAdded, SpeltOneWay, SpeltTwoWays };

constexpr bool IgnoresMarkers(Shape shape) {
  return shape == Shape::SpeltOneWay || shape == Shape::SpeltTwoWays;
}

// Leaves the other rows where they are.
void SwapHalvesOfItems(Rows& rows) {
  // Copies, not moves: the loop below still asks each old row whether it is an item before it
  // overwrites it.
  Rows items;
  std::ranges::copy_if(rows, std::back_inserter(items), IsItem);
  // The second half comes first. Of five items 0 to 4, the order becomes 2, 3, 4, 0, 1.
  std::ranges::rotate(items, items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2));
  auto next = items.begin();
  for (standin::ReportRow& row : rows) {
    // There are as many places as copied items, so `next` cannot run past the end.
    if (IsItem(row)) row = std::move(*next++);
  }
}

void SpellInTwoWays(Rows& rows, bool isBid) {
  // The swap has to come first, because the spelling below goes by a row's position and not by its
  // former place.
  if (isBid) SwapHalvesOfItems(rows);
  const auto items = std::ranges::count_if(rows, IsItem);
  std::ptrdiff_t item = 0;
  for (standin::ReportRow& row : rows) {
    // The counter moves on only at items, as the test before it stops at other rows. Of four
    // items, 0 and 1 count as the first half: the bid gets the marker on these two, the tender on
    // 2 and 3. The rows passed over keep the spelling that Shaped gave them.
    if (IsItem(row) && (2 * item++ < items) == isBid) row[kCode] = L"(补)031301017001";
  }
}

// Works on its own copy of the rows. Changes marked with isBid touch the bid alone, so that it
// differs from the tender.
Rows Shaped(Rows rows, Shape shape, bool isBid) {
  // This also takes away the bid's total row, which has no unit either.
  if (shape == Shape::NoHeadings) std::erase_if(rows, std::not_fn(IsItem));
  for (standin::ReportRow& row : rows) {
    if (!IsItem(row)) continue;
    // This is the code that the first item has anyway, so it has the usual form.
    if (shape == Shape::OneCode) row[kCode] = L"BT0000000001";
    if (IgnoresMarkers(shape)) row[kCode] = L"031301017001";
    // The code stays as it is, so the bid's row differs from the tender's in its name while the
    // code still agrees.
    if (shape == Shape::AllChanged && isBid) row[kName] += L"改";
    // Generated codes start with B, so BT0000000001 becomes XT0000000001 and no code of the bid
    // occurs in the tender. The code must not be empty, which holds for every generated item.
    if (shape == Shape::AllAdded && isBid) row[kCode].front() = L'X';
  }
  // Runs after the loop, which has written the code without its marker into every item.
  if (shape == Shape::SpeltTwoWays) SpellInTwoWays(rows, isBid);
  return rows;
}

// The tender, the bid, the configured items and the benchmark calls all take the table's name from
// here, and must agree on it.
TextView TableOf(Shape shape) { return IgnoresMarkers(shape) ? kUnitPriceMeasures : kBuildingBill; }

std::vector<tagLOGICITEMCFG> ItemsOf(const CTextArray& keys) {
  std::vector<tagLOGICITEMCFG> items;
  for (const CString& key : keys) items.push_back({.key = key});
  return items;
}

// A tender and one bid, with the usual checks and comparison configured.
class Project : public test::TestHost {
 public:
  // The tables are filled while the members are initialised, which works because the TestHost base
  // is complete by then. Building a project is slow next to one check, so the benchmarks do it
  // outside of Repeat.
  Project(int itemCount, Shape shape)
      : tender(AddBill(unit_key::kTender, TableOf(shape),
                       Shaped(TenderRows(itemCount), shape, false))),
        bid(AddBill(AddUnit(L"投标人1").GetId(), TableOf(shape),
                    Shaped(BidRows(itemCount, 1), shape, true))) {
    constexpr int kEditionIgnoringMarkers = 16;
    // The other shapes run under the edition that the host starts with.
    if (IgnoresMarkers(shape)) SetEdition(kEditionIgnoringMarkers);
    SetPhase(ePrjPhaseType::Bid);
    SetInfo(ePrjInfoEnum::CompareReference, baseline::kTenderBill);
    SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
    items.AddBillItems(
        TableOf(shape), {},
        ItemsOf({L"code-bill", L"code-item", L"code-billpartitem", L"code-repeat", L"bill-repeat",
                 L"amount", L"comprice-logic", L"totalprice-logic"}));
    // The comparison's items are added under their own flag, apart from those of the checks above,
    // though both belong to the same table.
    items.AddBillItems(TableOf(shape), {.compare = true},
                       ItemsOf({L"err-lack", L"err-new", L"cmp_name", L"cmp_amount"}));
    ruleKeys.Add(eQuanCheckType::Compare, L"cmp_name", {field::kName});
    relations.Add(
        StyleText(), ePrjPhaseType::Bid,
        {.compareColumn = L"x", .tableName = CString(TableOf(shape)), .comparesRows = true});
  }

  // Members are initialised in the order of their declaration, so the tender is added before the
  // bidder's unit and the bid.
  standin::Table& tender;
  standin::Table& bid;

 private:
  standin::Table& AddBill(TextView unitKey, TextView name, const Rows& rows) {
    standin::Table& table = AddTable(unitKey, name, {});
    for (const standin::ReportRow& row : rows) {
      // Inserting at the current count appends, so the table keeps the order of the rows.
      IWorkItem& item = table.InsertItem(table.GetCount());
      for (int column = 0; column < kColumns; ++column) item.SetField(kFields[column], row[column]);
      // A bid's total row counts as a heading here, since it has no unit.
      item.SetItemType(IsItem(row) ? ItemType::Bill : ItemType::Heading);
    }
    return table;
  }
};

int ItemCount(const benchmark::State& state) { return static_cast<int>(state.range()); }

// A small table would stay in the processor's caches from one repetition to the next, and a large
// one would not. An evaluation meets each table once, so both sizes start with the caches emptied.
void Repeat(benchmark::State& state, const std::function<void()>& work) {
  // Static, so its 256 MiB are allocated once and not again for each benchmark.
  static std::vector<char> ballast(std::size_t{256} << 20);
  for ([[maybe_unused]] auto repetition : state) {
    // The clock stands still during the sweep, which would otherwise be part of the result.
    state.PauseTiming();
    // Writing every byte pulls the whole block through the caches and pushes out what the last
    // repetition left there.
    for (char& byte : ballast) ++byte;
    // A barrier for the compiler, which must treat the memory as read here.
    benchmark::ClobberMemory();
    state.ResumeTiming();
    // Runs once per repetition on the same captured objects, so work must bear being repeated.
    work();
  }
}

void Import(benchmark::State& state) {
  test::TestHost host;
  // The report, the mapping and both files are made once; the repetitions measure the import
  // alone.
  const standin::Report report = BillReport(BidRows(ItemCount(state), 1));
  MappingList mapping;
  // Joins each report field to the table's field of the same column, by the name that BillReport
  // gives it.
  for (int column = 0; column < kColumns; ++column)
    mapping.push_back({report.data.fields[column].name, CString(kFields[column])});
  host.mappings.Add(kBuildingBill, host.StyleText(), TableSide::First, mapping);
  // The first entry is the data file and the second its description. Both are written under the
  // same base name.
  const standin::Entries files = standin::EntriesOf({report});
  const CString path = host.files.Write(L"bill.trpt", files[0].content);
  host.files.Write(L"bill.xml", files[1].content);
  standin::Table& table = host.AddTable(unit_key::kTender, kBuildingBill, {});
  Repeat(state, [&] {
    CTrptToQuantity().Import(path, &host.project, &table, ImportMode::Standard, nullptr);
  });
  // Guards against a fast result that comes from importing nothing. The bid for 10,000 items has
  // 100 dropped, 100 added, 50 headings and a total row, so 10,051 rows in all, and a full import
  // stays above the limit.
  if (table.GetCount() < ItemCount(state)) state.SkipWithError("nothing was imported");
}

void Check(benchmark::State& state, Shape shape) {
  Project host(ItemCount(state), shape);
  tagCHECKTALLY tally;
  Repeat(state, [&] {
    CCheckBillRpt().CheckReport(host.project, host.bid, kBuildingBill, ePrjPhaseType::Bid, tally);
  });
}

void Compare(benchmark::State& state, Shape shape) {
  Project host(ItemCount(state), shape);
  // Every repetition compares the same project again; its construction is not measured.
  Repeat(state, [&] { CCompaertAnalysis().CompareCurrentUnit(&host.project); });
}

// The bidders side by side, and their prices against the average.
void Views(benchmark::State& state, Shape shape) {
  Project host(ItemCount(state), shape);
  // The comparison is done once beforehand, so that the time is that of building the views.
  CCompaertAnalysis().CompareCurrentUnit(&host.project);
  // The prefix of the bid's columns is the name under which Project adds its bidder, so the two
  // must change together.
  const CGridColumnSet columns{
      {{L"A"}, {L"招标.code"}, {L"招标.name"}, {L"投标人1.code"}, {L"投标人1.name"}},
      L"报价合理性分析"};
  const CString& unit = host.bid.GetUnitKey();
  CQuanInfoBuilderService service;
  Repeat(state, [&] {
    // Each repetition builds into empty lists and roots, one pair per view. Making and destroying
    // them is part of the measured time.
    standin::RowList rows[2];
    CCmpResultNode roots[2];
    service.BuildCompareInfo(&host.project, &roots[0], &rows[0], unit, CString(TableOf(shape)),
                             true, &columns);
    service.BuildPriceReasonInfo(&host.project, &roots[1], &rows[1], unit, CString(TableOf(shape)),
                                 true, &columns, false);
  });
}

// A fee table of sections that name the same fees again, as a bid that leaves out every tenth
// heading writes it: the fee view of one bid, and both bidders against their average.
std::vector<test::Row> FeeRows(int count, int tenths, bool leavesOutHeadings) {
  constexpr TextView kFees[] = {L"社会保险费", L"住房公积金", L"工程排污费", L"安全文明施工费",
                                L"临时设施费"};
  constexpr int kFeesPerSection = 10;
  constexpr int kHeadingLeftOut = 5;  // Of every ten sections.
  std::vector<test::Row> rows;
  // The count is checked only between sections, so the table may grow a little past it. With all
  // headings a section has 11 rows: 10,000 asked for gives 910 sections, or 10,010 rows, and the
  // total row comes on top.
  for (int s = 0; std::ssize(rows) < count; ++s) {
    // Sections 5, 15, 25 and so on lose their heading, so their fees follow directly on those of
    // the section before.
    if (!leavesOutHeadings || s % 10 != kHeadingLeftOut) {
      rows.push_back(test::Fee(L"一", Concat(L"规费项目", std::to_wstring(s))));
    }
    for (int f = 0; f < kFeesPerSection; ++f) {
      // Zero leaves the amount empty, as in the tender. Otherwise the fee at f = 2 in section 3
      // costs 50 with 10 tenths, 45 with 9 and 55 with 11, so the two bidders average the price
      // limit.
      const CString amount = tenths == 0 ? CString() : std::to_wstring((f + s) * tenths);
      // Ten fees share five names, so each name comes twice in a section, as at f = 0 and f = 5,
      // with different order numbers.
      rows.push_back(test::Fee(std::to_wstring(f + 1), kFees[f % std::size(kFees)], amount));
    }
  }
  rows.push_back(test::Fee(row_name::kTotal, row_name::kTotal));
  return rows;
}

void FeeViews(benchmark::State& state, bool leavesOutHeadings) {
  using table_name::kFeesAndTax;
  test::TestHost host;
  host.SetPhase(ePrjPhaseType::Bid);
  host.SetInfo(ePrjInfoEnum::ReasonBaseline, baseline::kAverage);
  host.items.AddFeeItems(kFeesAndTax, {.compare = true}, {{.key = L"社会保险费"}});
  const int count = ItemCount(state);
  host.AddTable(unit_key::kTender, kFeesAndTax, FeeRows(count, 0, false), test::kFeeTable);
  host.AddTable(unit_key::kPriceLimit, kFeesAndTax, FeeRows(count, 10, false), test::kFeeTable);
  const CString unit = host.AddUnit(L"投标人1").GetId();
  // Only this bidder may leave out headings. Its rows then no longer stand at the same positions
  // as those of the other tables.
  host.AddTable(unit, kFeesAndTax, FeeRows(count, 9, leavesOutHeadings), test::kFeeTable);
  host.AddTable(host.AddUnit(L"投标人2").GetId(), kFeesAndTax, FeeRows(count, 11, false),
                test::kFeeTable);
  // These columns are configured for the analysis view, whose call below passes none. The price
  // view gets its own as an argument.
  host.columnSets.Add(
      host.columnSets.MakeConfigKey(host.StyleText(), kFeesAndTax, BuilderKind::Analysis, false),
      {{{L"A"}, {L"招标.name"}, {L"招标.totalprice"}, {L"投标.name"}, {L"投标.totalprice"}}});
  const CGridColumnSet columns{{{L"招标.order"},
                                {L"招标.name"},
                                {L"招标.totalprice"},
                                {L"投标人1.totalprice"},
                                {L"投标人2.totalprice"}},
                               L"报价合理性分析"};
  CQuanInfoBuilderService service;
  Repeat(state, [&] {
    standin::RowList rows[2];
    CCmpResultNode roots[2];
    service.BuildAnalysisInfo(&host.project, &roots[0], &rows[0], unit, kFeesAndTax, false,
                              nullptr);
    service.BuildPriceReasonInfo(&host.project, &roots[1], &rows[1], unit_key::kTender, kFeesAndTax,
                                 true, &columns, false);
  });
}

// The small size has to come first, because RatioReporter keeps its time for the ratio. The fixed
// number of iterations makes both sizes repeat the work equally often.
void BothSizes(benchmark::internal::Benchmark* work) {
  work->Arg(kFewItems)->Arg(kManyItems)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(Import)->Apply(BothSizes);
BENCHMARK_CAPTURE(Check, usual, Shape::Usual)->Apply(BothSizes);
BENCHMARK_CAPTURE(Check, one_code, Shape::OneCode)->Apply(BothSizes);
BENCHMARK_CAPTURE(Check, no_headings, Shape::NoHeadings)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, usual, Shape::Usual)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, one_code, Shape::OneCode)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, no_headings, Shape::NoHeadings)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, all_changed, Shape::AllChanged)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, spelt_one_way, Shape::SpeltOneWay)->Apply(BothSizes);
BENCHMARK_CAPTURE(Compare, spelt_two_ways, Shape::SpeltTwoWays)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, usual, Shape::Usual)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, one_code, Shape::OneCode)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, all_changed, Shape::AllChanged)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, spelt_one_way, Shape::SpeltOneWay)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, spelt_two_ways, Shape::SpeltTwoWays)->Apply(BothSizes);
BENCHMARK_CAPTURE(Views, all_added, Shape::AllAdded)->Apply(BothSizes);
BENCHMARK_CAPTURE(FeeViews, usual, false)->Apply(BothSizes);
BENCHMARK_CAPTURE(FeeViews, headings_left_out, true)->Apply(BothSizes);

// One line per benchmark: the processor time at both sizes, and their ratio.
class RatioReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override {
    // The sizes and the limit are plain text: they must follow kFewItems and kManyItems by hand,
    // and nothing here compares a ratio with the limit.
    std::printf("%-22s %12s %12s   ratio (at most 15)\n", "", "10,000", "100,000");
    // With false, the library would not run the benchmarks.
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    const Run& run = runs.front();
    // Time per iteration, in the unit set by BothSizes, which the output below names as ms.
    const double time = run.GetAdjustedCPUTime();
    // The name without its argument, such as Check/one_code, so both sizes of a benchmark share
    // it.
    const char* name = run.run_name.function_name.c_str();
    // A run that was skipped with an error has no iterations. A time of zero could not be divided
    // by.
    if (run.iterations == 0 || time == 0) {
      std::printf("%-22s failed\n", name);
    } else if (run.per_family_instance_index == 0) {
      // Nothing is printed yet; the line follows with the large size.
      timeOfFew_ = time;
    } else {
      // With 20 ms for the small size and 210 ms for the large one, the ratio is 10.5.
      std::printf("%-22s %9.1f ms %9.1f ms   %.1f\n", name, timeOfFew_, time, time / timeOfFew_);
    }
  }

 private:
  double timeOfFew_ = 0;
};

}  // namespace
}  // namespace zentrix::bench

int main(int argc, char** argv) {
  // Takes the library's own flags, such as --benchmark_filter, out of the arguments.
  benchmark::Initialize(&argc, argv);
  zentrix::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
