/*
 * Finds the tables that a price analysis sets against each other and works out the bidders' mean
 * prices and the fee ratios that depend on them. An analysis is first mapped to a project setting
 * and two unit lists, from which the baseline and two maps of bidder tables are gathered. The
 * averages then read those maps without copying them. Ratios come last, since they are computed
 * from the reference totals already written in the rows.
 */
#include "builders/core/baseline.h"

#include "builders/core/columns.h"
#include "builders/core/deviations.h"
#include "frame/numbers.h"
#include "frame/settings.h"

namespace zentrix {
namespace {

using UnitChoice = UnitList (IPrjUnitMgr::*)() const;

// `baseline` names the project setting that holds the user's choice, not a table. The other two
// are member pointers, called later on the project's unit manager.
struct AnalysisSettings {
  ePrjInfoEnum baseline;
  UnitChoice bidders;
  UnitChoice averaged;
};

// Reasonableness and SamePrice average the same units but take their bidders from different lists.
// Reasonableness leaves the switch and gets the final return.
AnalysisSettings SettingsOf(PriceAnalysis analysis) {
  switch (analysis) {
    case PriceAnalysis::SamePrice:
      return {ePrjInfoEnum::SamePriceBaseline, &IPrjUnitMgr::GetPriceReasonUnits,
              &IPrjUnitMgr::GetPriceReasonUnits2};
    case PriceAnalysis::Unbalanced:
      return {ePrjInfoEnum::UnbalancedBaseline, &IPrjUnitMgr::GetUnbalancedUnits,
              &IPrjUnitMgr::GetUnbalancedUnits2};
    case PriceAnalysis::Reasonableness:
      break;
  }
  return {ePrjInfoEnum::ReasonBaseline, &IPrjUnitMgr::GetPriceLimitUnits,
          &IPrjUnitMgr::GetPriceReasonUnits2};
}

// The choice is one of two fixed words or else a unit's name. The fixed words are tested first, so
// a unit with such a name cannot be picked as the baseline.
IQuantityMgr* FindBaselineTable(IProject& project, TextView choice, TextView tableName) {
  if (choice == baseline::kPriceLimit)
    return project.GetQuantityMgr(unit_key::kPriceLimit, tableName);
  if (choice == baseline::kAverage) return project.GetQuantityMgr(unit_key::kTender, tableName);
  return FindTableOfUnitNamed(project, choice, tableName);
}

}  // namespace

BidderTables AnalysisTablesOf(IProject& project, const UnitList& units, TextView tableName) {
  BidderTables tables;
  for (const IPrjUnit* unit : units) {
    // Of two units with the same name, the later one's table replaces the earlier one's. A null
    // table is stored too, so readers of the map must test for it.
    tables[unit->GetName()] = project.GetAnalysisQuantityMgr(UnitIdOf(*unit), tableName);
  }
  return tables;
}

IQuantityMgr* FindTableOfUnitNamed(IProject& project, TextView unitName, TextView tableName) {
  const IPrjUnit* unit = project.GetUnitMgr().FindUnitByName(unitName);
  return unit ? project.GetQuantityMgr(UnitIdOf(*unit), tableName) : nullptr;
}

AnalysisTables FindAnalysisTables(IProject& project, PriceAnalysis analysis, TextView tableName) {
  const AnalysisSettings settings = SettingsOf(analysis);
  const IPrjUnitMgr& units = project.GetUnitMgr();
  return {.baseline = FindBaselineTable(project, Info(project, settings.baseline), tableName),
          .bidders = AnalysisTablesOf(project, (units.*settings.bidders)(), tableName),
          .averaged = AnalysisTablesOf(project, (units.*settings.averaged)(), tableName)};
}

bool IsAverageBaseline(IProject& project, PriceAnalysis analysis) {
  return Info(project, SettingsOf(analysis).baseline) == baseline::kAverage;
}

// The cell gets rounded text while the caller gets the full mean, so further arithmetic does not
// carry the rounding.
double ShowMean(CQuanRow& row, TextView fieldName, double mean) {
  constexpr int kPlaces = 3;
  row.SetCell(Concat(side::kTenderPrefix, fieldName),
              DataConvert::Float2Text(mean, kPlaces, /*keepTrailingZeros=*/true), kNormal);
  return mean;
}

// Prices of 10, 0 and 14 give 12, not 8, because the zero adds neither to the sum nor to the
// count.
double BidderAverages::Of(TextView key, TextView fieldName) const {
  PositiveMean mean;
  for (const auto& [bidder, table] : bidders_) {
    const IWorkItem* item = table ? (table->*lookup_)(key) : nullptr;
    if (item) mean.Add(ToNumber(item->GetField(fieldName)));
  }
  return mean.Value();
}

double BidderAverages::Show(CQuanRow& row, TextView key, TextView fieldName) const {
  return ShowMean(row, fieldName, Of(key, fieldName));
}

// The total row is found by passing its name as the key to the same lookup. Only positive prices
// are added, so a mean of 0 can only say that no bidder counted.
double BidderAverages::AverageTotalRow(double otherwise) const {
  const double mean = Of(row_name::kTotal, field::kTotalPrice);
  return mean > 0 ? mean : otherwise;
}

// Reads each total back from the row's cell, so the reference total prices must be written before
// this runs. Skipped rows keep the ratio cell they have.
void RecomputeTenderFeeRatios(std::span<CQuanRow* const> rows, double total) {
  for (CQuanRow* row : rows) {
    if (!row->BillItemFlag()) continue;
    const double share = ShareOf(ToNumber(row->GetText(column_key::kTenderTotalPrice)), total);
    row->SetCell(column_key::kTenderFeeRatio, CStringToolkit::DblToStr(share), kNormal);
  }
}

}  // namespace zentrix
