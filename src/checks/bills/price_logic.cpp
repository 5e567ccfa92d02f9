#include "checks/bills/price_logic.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ranges>
#include <utility>

#include "frame/bill_rules.h"
#include "frame/numbers.h"
#include "frame/settings.h"
#include "host/names.h"
#include "host/regional_rules.h"

namespace zentrix {
namespace {

// A total is printed to the yuan, a price to two places and a quantity to three. Each may be off by
// half of its last digit.
constexpr double kTotalRounding = 0.5;
constexpr double kPriceRounding = 0.005;
constexpr double kQuantityRounding = 0.0005;
constexpr int kPricePlaces = 2;

// In yuan.
constexpr double kRowTolerance = 1;
constexpr double kPurchaseTolerance = 5;

constexpr TextView kNoPriceKey = L"nocomprice-logic";
constexpr TextView kNoAmountKey = L"noamount-logic";

bool IsWithin(double a, double b, double tolerance) {
  constexpr int kPlaces = 6;
  const double distance = DecimalDistance(a, b);
  return distance < tolerance || DataConvert::FloatEqual(distance, tolerance, kPlaces);
}

bool IsPriceAtMost(double price, double limit) {
  return price < limit || DataConvert::FloatEqual(price, limit, kPricePlaces);
}

// The least and the most that `combine` gives for a and b anywhere within their roundings. Which
// ends give them depends on the signs, so all four pairs of ends are tried. A pair whose result is
// no number, such as 0 / 0, bounds nothing.
template <class Combine>
std::pair<double, double> RangeOf(Combine combine, double a, double aRounding, double b,
                                  double bRounding) {
  const double ends[] = {
      combine(a - aRounding, b - bRounding), combine(a - aRounding, b + bRounding),
      combine(a + aRounding, b - bRounding), combine(a + aRounding, b + bRounding)};
  auto numbers = ends | std::views::filter([](double end) { return !std::isnan(end); });
  const auto [least, most] = std::ranges::minmax_element(numbers);
  return {*least, *most};
}

bool IsProductMatch(double price, double quantity, double total) {
  if (IsWithin(price * quantity, total, kRowTolerance)) return true;
  // Nor can a price make up the difference when the quantity may have been either side of 0.
  if (std::abs(quantity) < kQuantityRounding) return false;
  // Where the quantity's range ends at 0, it reaches 0 from the quantity's own side.
  const auto divide = [quantity](double t, double q) {
    return t / (q == 0 ? std::copysign(0.0, quantity) : q);
  };
  const auto [lowest, highest] =
      RangeOf(divide, total, kTotalRounding, quantity, kQuantityRounding);
  return IsPriceAtMost(lowest, price) && IsPriceAtMost(price, highest);
}

double QuantityOf(const IWorkItem& row, Quantity kind, Style style) {
  constexpr double kPercent = 0.01;
  double quantity = ToNumber(row.GetAmount());
  if (kind == Quantity::Plain) return quantity;
  if (IsRenovation(style) && Contains(row.GetUnit(), L"%")) quantity *= kPercent;
  if (kind == Quantity::ScaledWithWastage)
    quantity *= 1 + ToNumber(row.GetField(L"ratesh")) * kPercent;
  return quantity;
}

// What the counted rows of a table come to.
struct RowSums {
  // The quantity is read as the row's own check reads it.
  void Add(const IWorkItem& row, Style style) {
    const double price = ToNumber(row.GetComPrice());
    const double quantity = QuantityOf(row, Quantity::Scaled, style);
    const auto [least, most] =
        RangeOf(std::multiplies<>(), price, kPriceRounding, quantity, kQuantityRounding);
    low += least;
    high += most;
    // Added as decimals, so that noise does not gather over a long table.
    printed = DecimalDifference(printed, -ToNumber(row.GetTotalPrice()));
  }

  // The total row is printed to the yuan as well, so the range may also be taken to the yuan;
  // whichever reaches further counts.
  bool Encloses(double total) const {
    const double lowest = std::min(low, DataConvert::FloatRound2(low, 0));
    const double highest = std::max(high, DataConvert::FloatRound2(high, 0));
    return IsAtMost(lowest, total) && IsAtMost(total, highest);
  }

  double low = 0;  // The range that the rounding of prices and quantities leaves open.
  double high = 0;
  double printed = 0;  // The sum of the rows' own totals.
};

}  // namespace

bool MultipliesOut(const Product& product, const IWorkItem& row, Style style) {
  const bool byAverage =
      row.GetDataKind() == TableKind::Material && product.price == field::kComPrice;
  const CString& price = byAverage ? row.GetAvePrice() : row.GetField(product.price);
  return IsProductMatch(ToNumber(price), QuantityOf(row, product.quantity, style),
                        ToNumber(row.GetField(product.total)));
}

bool IsNoPriceKey(TextView key) { return key == kNoPriceKey || key == kNoAmountKey; }

int CheckNoPriceLogic(TextView key, const RowList& rows, tagCHECKTALLY& tally) {
  const bool wantsPrice = key == kNoPriceKey;
  int failures = 0;
  for (IWorkItem* row : rows) {
    const double price = ToNumber(row->GetComPrice());
    const double quantity = ToNumber(row->GetAmount());
    if (wantsPrice ? quantity > 0 && IsZero(price) : price > 0 && IsZero(quantity)) {
      Mark(*row, eQuanCheckType::PriceLogic, key);
      ++failures;
    }
  }
  (wantsPrice ? tally.noPriceCount : tally.noAmountCount) += failures;
  return failures;
}

bool CheckTableTotal(IProject& project, IQuantityMgr& table) {
  const TotalRule rule(project, table);
  const Style style = StyleOf(project);
  RowSums sums;
  for (const IWorkItem* row : RowsOf(&table)) {
    if (rule.Counts(*row)) sums.Add(*row, style);
  }

  const int totalIndex = table.GetTotalIndex();
  IWorkItem& totalRow = *table.GetAt(totalIndex >= 0 ? totalIndex : table.GetCount() - 1);
  const bool statesTotal = totalIndex >= 0 || !rule.Counts(totalRow);
  const double total = statesTotal ? ToNumber(totalRow.GetTotalPrice()) : sums.printed;

  const bool addsUp = rule.IsPurchaseTable() ? IsWithin(sums.printed, total, kPurchaseTolerance)
                                             : sums.Encloses(total);
  if (!addsUp) Mark(totalRow, eQuanCheckType::PriceLogic, check_key::kTotalLogic);
  return addsUp;
}

}  // namespace zentrix
