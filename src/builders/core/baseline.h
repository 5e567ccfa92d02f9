// What an analysis sets the bidders against: the price limit, one of them, or their average.
#pragma once

#include <map>
#include <span>

#include "host/grid.h"
#include "host/project.h"

namespace zentrix {

// By the bidder's name, and so in name order. Null for a bidder that lacks the table.
using BidderTables = std::map<CString, IQuantityMgr*>;

// The units' tables as the analyses read them.
BidderTables AnalysisTablesOf(IProject& project, const UnitList& units, TextView tableName);

// Null when no unit has the name, or the unit lacks the table.
IQuantityMgr* FindTableOfUnitNamed(IProject& project, TextView unitName, TextView tableName);

enum class PriceAnalysis { Reasonableness, SamePrice, Unbalanced };

// The tables that the user has chosen for an analysis.
struct AnalysisTables {
  IQuantityMgr* baseline = nullptr;  // The tender's when the baseline is the average. May be null.
  BidderTables bidders;
  BidderTables averaged;  // The bidders whose prices make the average.
};
AnalysisTables FindAnalysisTables(IProject& project, PriceAnalysis analysis, TextView tableName);

bool IsAverageBaseline(IProject& project, PriceAnalysis analysis);

// The mean of the values that are greater than 0: a bidder that prices a row at 0 or less does not
// count towards its average.
class PositiveMean {
 public:
  void Add(double value) {
    if (value <= 0) return;
    sum_ += value;
    ++count_;
  }
  // 0 when no value counts.
  double Value() const { return count_ == 0 ? 0 : sum_ / count_; }

 private:
  double sum_ = 0;
  int count_ = 0;
};

// Writes a mean, to three places, into the field's column of the reference side, and gives it.
double ShowMean(CQuanRow& row, TextView fieldName, double mean);

// The bidders' mean prices. A bidder that lacks a row, or prices it at 0 or less, does not count.
class BidderAverages {
 public:
  // IQuantityMgr::FindItemByKey or IQuantityMgr::FindNormItem.
  using Lookup = IWorkItem* (IQuantityMgr::*)(TextView) const;

  // `bidders` must outlive this object.
  BidderAverages(const BidderTables& bidders, Lookup lookup) : bidders_(bidders), lookup_(lookup) {}

  // The mean of a field of the rows with this key; 0 when no bidder counts.
  double Of(TextView key, TextView fieldName) const;
  // Writes that mean into the row, as ShowMean does, and gives it.
  double Show(CQuanRow& row, TextView key, TextView fieldName) const;
  // The mean of the bidders' total rows; `otherwise` when no bidder counts.
  double AverageTotalRow(double otherwise) const;

 private:
  const BidderTables& bidders_;
  Lookup lookup_;
};

// Makes each bill item's reference fee ratio the share of its reference total price in `total`.
// Other rows, such as a bill's 小计 and 合计, have no share, as against any other baseline.
void RecomputeTenderFeeRatios(std::span<CQuanRow* const> rows, double total);

}  // namespace zentrix
