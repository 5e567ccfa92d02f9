/*
 * Adds up the rows of a summary table and holds the sum to the price in its total row. The checks
 * differ in how they find the total and in which rows they add, since adding an item together with
 * its sub-items would count money twice. Differs then decides with a tolerance that is either
 * fixed or grows with the number of rows added. The methods of FeeSummaryChecks write their lines
 * and pass each failure to CountFailure, which updates the tally, the verdict and the current
 * unit. CheckFeeSummaryTotal stands apart: it writes a line but leaves flags and counts to its
 * caller.
 */
#include "checks/fees/summary_checks.h"

#include <algorithm>

#include "checks/fees/summary_messages.h"
#include "frame/numbers.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// A difference that equals the amount to this many places is still accepted.
struct Tolerance {
  double amount;
  int places;
};

constexpr Tolerance kTotalTolerance{1, DataConvert::kDefaultPlaces};
constexpr Tolerance kBidPriceTolerance{5, 2};
// Each row is printed to the yuan.
constexpr double kRoundingPerRow = 0.5;
constexpr int kSubItemPlaces = 5;
constexpr int kFeeTotalPlaces = 4;

// These are matched as parts of a row's name, so a longer name that contains one of them also
// marks the total.
constexpr TextView kTotalNames[] = {L"最高投标限价", L"投标工程报价", L"投标报价", L"投标工程总价"};
constexpr TextView kBidTotalSummary = L"工程项目投标总价汇总表";
constexpr TextView kBidPriceMessage = L"各项费用汇总与投标报价不一致";

// With a tolerance of 1, a total of 100 accepts a sum of 99 but not one of 97. The FloatEqual test
// keeps a distance that should be exactly 1 from failing by a tiny binary error.
bool Differs(double total, double sum, Tolerance tolerance) {
  const double distance = DecimalDistance(total, sum);
  return distance > tolerance.amount &&
         !DataConvert::FloatEqual(distance, tolerance.amount, tolerance.places);
}

double PriceOf(const IWorkItem& row) { return ToNumber(row.GetTotalPrice()); }

// A missing row, given as -1, counts as a price of 0, so callers need no separate case for a table
// without a total.
double PriceAt(const RowList& rows, int index) { return index < 0 ? 0 : PriceOf(*rows[index]); }

tagLOGICERROR PriceLine(TextView message, int row) {
  return {.message = CString(message), .field = field::kTotalPrice, .row = row};
}

bool IsMainItem(TextView order, Style style) {
  // The third row counts as a main item except in line works, where only the first two are added.
  return IsOneOf(order, {L"1", L"2"}) || (order == L"3" && !IsLineWorks(style));
}

bool IsPackageProject(IProject& project) {
  using enum eBaoPrjTypeEnum;
  const eBaoPrjTypeEnum type = ProgramTypeOf(project);
  return type == QinghaiRenovation || type == QinghaiOverhaul || type == IndustryNetwork;
}

// The row of the bid price, or -1.
int FindBidPriceRow(const FeeTable& table) {
  // An empty table gives -1 here as well, which PriceAt accepts.
  if (table.style != kNetworkStyle) return table.RowCount() - 1;
  for (int i = 0; i < table.RowCount(); ++i) {
    if (Trim(table.rows[i]->GetOrder()) == L"7") return i;
  }
  return -1;
}

// The seventh fee of a bid summary is either deducted or shown for information only.
struct FeeSum {
  double fees = 0;
  double seventh = 0;
};

// The rows before `end` that are numbered 1, 2, 3 and so on without a gap.
FeeSum SumNumberedRows(const RowList& rows, int end) {
  constexpr int kSeventh = 7;
  FeeSum sum;
  for (int i = 0, number = 1; i < end; ++i) {
    // Rows that do not carry the awaited number are skipped without resetting it. For 1, 1.1, 2, 4
    // the prices of 1 and 2 are added; 4 is left out because 3 is still awaited.
    if (rows[i]->GetOrder() != CStringToolkit::IntToStr(number)) continue;
    (number == kSeventh ? sum.seventh : sum.fees) += PriceOf(*rows[i]);
    ++number;
  }
  return sum;
}

// The last row is the total, and is left out.
double SumLeafRows(const RowList& rows) {
  // The number of dots gives the level, so 1 has depth 0 and 1.1 has depth 1.
  const auto depth = [&](int i) { return CStringToolkit::CountWord(rows[i]->GetOrder(), L'.'); };
  const int last = static_cast<int>(rows.size()) - 1;
  double sum = 0;
  for (int i = 0; i < last; ++i) {
    const CString& order = rows[i]->GetOrder();
    // A row is a leaf unless the next one lies deeper. In 1, 1.1, 1.2, 2 and a total, the rows
    // 1.1, 1.2 and 2 are added. The row just before the total counts as a leaf without looking at
    // the total's number.
    const bool isLeaf = i + 1 == last || depth(i) >= depth(i + 1);
    if (isLeaf && !order.empty() && IsDigit(order.front())) sum += PriceOf(*rows[i]);
  }
  return sum;
}

bool StartsWithInteger(TextView text) {
  text = Trim(text);
  if (text.starts_with(L'+') || text.starts_with(L'-')) text.remove_prefix(1);
  return !text.empty() && IsDigit(text.front());
}

// "1" before "1.1" has sub-items, and so has "一" before "1".
bool HasNoSubItems(TextView order, TextView nextOrder) {
  if (!StartsWithInteger(nextOrder)) return !order.empty();
  return StartsWithInteger(order) &&
         !Contains(CCommToolkit::ChineseToStr(nextOrder), CCommToolkit::ChineseToStr(order));
}

}  // namespace

void FeeSummaryChecks::CheckTotalAgainstItems(FeeItemReport& report) {
  std::vector<int> involved;
  double sum = 0;
  double total = 0;
  for (int i = 0; i < table_.RowCount(); ++i) {
    const IWorkItem& row = *table_.rows[i];
    if (IsMainItem(row.GetOrder(), table_.style)) {
      sum += PriceOf(row);
      involved.push_back(i);
    } else if (ContainsAny(row.GetName(), kTotalNames)) {
      // If several rows bear a total's name, the last one sets the total, though all of them are
      // listed as involved. If none does, the total stays 0.
      total = PriceOf(row);
      involved.push_back(i);
    }
  }
  if (Differs(total, sum, kTotalTolerance)) {
    WriteConfiguredLines(involved, report);
    // Counted apart from the writing, because WriteConfiguredLines may return without a line when
    // no messages are configured.
    CountFailure();
  }
  // This has to follow CountFailure, or the recorded verdict would miss a failure found just
  // above.
  if (IsPriceLimitSummary()) RecordLimitVerdict();
}

void FeeSummaryChecks::CheckFeeSummaryAgainstBid(FeeItemReport& report) {
  if (Contains(table_.table.GetName(), table_name::kBidSummary) &&
      IsPackageProject(table_.project)) {
    return CheckPackageFeeSummary(report);
  }
  const RowList& rows = table_.rows;
  const int totalRow = FindBidPriceRow(table_);
  const double total = PriceAt(rows, totalRow);
  const FeeSum sum = IsOneOf(table_.name, {table_name::kBidSummary, kBidTotalSummary})
                         ? SumNumberedRows(rows, totalRow < 0 ? table_.RowCount() : totalRow)
                         : FeeSum{.fees = SumLeafRows(rows)};
  // It fails only if both readings of the seventh fee do. With fees of 1000 and a seventh of 50,
  // totals near 1000 or 950 pass and 900 fails. In the network style the sum stops before row 7,
  // so both readings are the same.
  if (Differs(total, sum.fees, kBidPriceTolerance) &&
      Differs(total, sum.fees - sum.seventh, kBidPriceTolerance)) {
    Fail(report, kBidPriceMessage, totalRow);
  }
}

void FeeSummaryChecks::CheckPackageFeeSummary(FeeItemReport& report) {
  double sum = 0;
  double total = 0;
  for (const IWorkItem* row : table_.rows) {
    if (IsOneOf(row->GetOrder(), {L"1", L"2", L"3", L"4"})) sum += PriceOf(*row);
    if (row->GetOrder() == L"5") total = PriceOf(*row);
  }
  if (Differs(total, sum, kBidPriceTolerance)) {
    // The line points at the last row of the table, wherever the row numbered 5 stands.
    Fail(report, kBidPriceMessage, table_.RowCount() - 1);
  }
}

void FeeSummaryChecks::CheckSubItemSummary(FeeItemReport& report) {
  const RowList& rows = table_.rows;
  const int last = table_.RowCount() - 1;
  double sum = 0;
  int summed = 0;
  // Stopping before the last row keeps the total out of the sum and makes the look at the next row
  // valid.
  for (int i = 0; i < last; ++i) {
    const double price = PriceOf(*rows[i]);
    // Rows without a price are not counted, so they do not widen the tolerance.
    if (IsZero(price) || !HasNoSubItems(rows[i]->GetOrder(), rows[i + 1]->GetOrder())) continue;
    sum += price;
    ++summed;
  }
  // Four added rows allow a difference of 2 yuan. The allowance for one row is the minimum, even
  // if nothing was added.
  if (Differs(PriceAt(rows, last), sum, {kRoundingPerRow * std::max(summed, 1), kSubItemPlaces})) {
    Fail(report, L"各项费用汇总合计与其费用不一致", last);
  }
}

bool FeeSummaryChecks::IsPriceLimitSummary() const {
  return table_.table.GetName() == table_name::kLimitSummary && table_.table.IsPartKind();
}

// A heading, a line for each row involved, and a conclusion. The first and the last point at the
// last of those rows.
void FeeSummaryChecks::WriteConfiguredLines(const std::vector<int>& rows,
                                            FeeItemReport& report) const {
  const CTextArray messages = ReadSummaryMessages(IsPriceLimitSummary(), table_.style);
  if (messages.empty() || rows.empty()) return;
  CTextArray prices;
  for (const int row : rows) prices.push_back(table_.rows[row]->GetTotalPrice());

  report.Write(PriceLine(messages.front(), rows.back()));
  // Besides ending the output after a lone heading, this keeps the unsigned subtraction of 2 below
  // from wrapping around.
  if (messages.size() == 1) return;
  // The heading and the conclusion take two messages, so five messages leave three for rows; a
  // fourth row gets no line of its own.
  for (std::size_t i = 0; i < std::min(rows.size(), messages.size() - 2); ++i) {
    report.Write(PriceLine(messages[i + 1] + prices[i], rows[i]));
  }
  const auto inequality = SpellInequality(prices, table_.style);
  // An inequality spelled out from the prices takes the place of the last configured message when
  // there is one.
  report.Write(PriceLine(inequality.value_or(messages.back()), rows.back()));
}

void FeeSummaryChecks::RecordLimitVerdict() {
  using enum eLogicCheckResult;
  tally_.status = verdict_.checkOk ? L"通过" : L"不通过";
  SetInfo(table_.project, ePrjInfoEnum::LimitLogicResult,
          eLogicCheckResultToText(verdict_.checkOk ? Passed : Failed));
}

void FeeSummaryChecks::Fail(FeeItemReport& report, TextView message, int row) {
  report.Write(PriceLine(message, row));
  CountFailure();
}

void FeeSummaryChecks::CountFailure() {
  ++tally_.logicErrors;
  verdict_.checkOk = false;
  // Without a current unit, the failure is kept only in the tally and the verdict.
  if (IPrjUnit* unit = table_.project.GetUnitMgr().GetCurrentUnit()) {
    SetInfo(*unit, ePrjInfoEnum::UnitSummaryResult,
            eLogicCheckResultToText(eLogicCheckResult::Failed));
  }
}

bool CheckFeeSummaryTotal(const RowList& rows, FeeItemReport& report) {
  int totalRow = -1;
  double sum = 0;
  int summed = 0;
  for (int i = 0; i < std::ssize(rows); ++i) {
    // Spaces are removed from inside the texts too, so that a total spelled with a gap is still
    // recognised.
    const CString order = RemoveAll(rows[i]->GetOrder(), L" ");
    const CString price = RemoveAll(rows[i]->GetTotalPrice(), L" ");
    if (order == row_name::kTotal) {
      totalRow = i;
    } else if (!order.empty() && CCommToolkit::FilterNumber(order) && !price.empty()) {
      sum += ToNumber(price);
      ++summed;
    }
  }
  // Three added rows allow a difference of 1.5. If no row was added the tolerance is 0, and a
  // total other than 0 fails.
  if (!Differs(PriceAt(rows, totalRow), sum, {kRoundingPerRow * summed, kFeeTotalPlaces})) {
    return true;
  }
  // Without a total row the line points at the first row, since -1 is no row to show.
  report.Write(PriceLine(report.Item().mismatchMessage, std::max(totalRow, 0)));
  return false;
}

}  // namespace zentrix
