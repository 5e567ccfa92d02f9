/*
 * Generates a tender bill and the bids that answer it, row by row from seeded random numbers. A
 * bid starts from the tender's rows, loses, gains and alters some of them, and is priced only once
 * its rows are settled. An empty unit is what sets headings and the total row apart from items
 * throughout, so every generated item needs a unit. BillReport wraps finished rows as a report
 * with named fields.
 */
#include "workload.h"

#include <random>
#include <string>
#include <utility>

#include "host/foundation.h"
#include "host/names.h"

namespace zentrix::bench {
namespace {

using standin::ReportRow;

constexpr int kItemsPerHeading = 200;
constexpr int kItemsPerPrefix = 20;

constexpr TextView kWorks[] = {L"挖基坑土方", L"独立基础",   L"现浇构件钢筋",
                               L"砖砌体围墙", L"电缆沟盖板", L"钢结构构支架"};
constexpr TextView kUnits[] = {L"m3", L"m2", L"t", L"m", L"套"};

// Pads with zeros on the left, so 12 at width 4 gives 0012. The number must not have more digits
// than `width`, as the unsigned difference would wrap around.
CString Digits(int number, std::size_t width) {
  const CString text = std::to_wstring(number);
  return CString(width - text.size(), L'0') + text;
}

CString HeadingCode(int item) { return L"BT" + Digits(item / kItemsPerHeading, 4); }

// From 0.01 to `most` hundredths, never zero: 100000 allows up to 1000.00.
CString Hundredths(std::mt19937& random, unsigned most) {
  return CStringToolkit::DblToStr(static_cast<double>(1 + random() % most) / 100);
}

ReportRow ItemRow(int item, int runningNumber, std::mt19937& random) {
  // Item 225 is the 26th under heading BT0001, which gives prefix 1. With running number 6 its
  // code is BT0001001006.
  const int prefix = item % kItemsPerHeading / kItemsPerPrefix;
  return {std::to_wstring(item + 1),
          HeadingCode(item) + Digits(prefix, 3) + Digits(runningNumber, 3),
          Concat(kWorks[random() % std::size(kWorks)], std::to_wstring(random() % 1000)),
          Concat(L"1.强度等级：C", std::to_wstring(20 + random() % 30), L"；2.规格：",
                 std::to_wstring(random() % 100000)),
          CString(kUnits[random() % std::size(kUnits)]),
          Hundredths(random, 100000),
          {},
          {}};
}

// Gives the row's total.
double Price(ReportRow& row, std::mt19937& random) {
  row[kPrice] = Hundredths(random, 500000);
  // Computed from the texts in the cells, so the total agrees with what a reader of the row can
  // multiply. The amount must therefore be final.
  const double total = DataConvert::FloatRound2(
      CStringToolkit::StrToDouble(row[kPrice]) * CStringToolkit::StrToDouble(row[kAmount]), 2);
  row[kTotal] = CStringToolkit::DblToStr(total);
  return total;
}

}  // namespace

Rows TenderRows(int items, bool gaps) {
  std::mt19937 random(1);
  Rows rows;
  for (int item = 0; item < items; ++item) {
    if (item % kItemsPerHeading == 0)
      rows.push_back({{}, HeadingCode(item), L"单位工程" + HeadingCode(item), {}, {}, {}, {}, {}});
    rows.push_back(ItemRow(item, (item % kItemsPerPrefix + 1) * (gaps ? 2 : 1), random));
  }
  return rows;
}

Rows BidRows(int items, int bidder) {
  enum Change { kDrop, kAdd, kAlter };
  std::mt19937 random(1 + bidder);
  Rows rows;
  int item = 0;
  for (ReportRow& row : TenderRows(items)) {
    // Headings get -1, which matches no change. For bidder 1, item 93 is dropped, 94 is followed
    // by an addition and 95 is altered; bidder 2 does the same from item 86.
    const int change = IsItem(row) ? (item++ + 7 * bidder) % 100 : -1;
    if (change == kAlter) row[kAmount] += L"1";
    if (change != kDrop) rows.push_back(std::move(row));
    // The counter has already moved on, hence the -1. The added row shares its neighbour's heading
    // and prefix, and 999 is a running number that the tender never uses.
    if (change == kAdd) rows.push_back(ItemRow(item - 1, 999, random));
  }
  double total = 0;
  for (ReportRow& row : rows) total += IsItem(row) ? Price(row, random) : 0;
  rows.push_back(
      {{}, {}, row_name::kTotal, {}, {}, {}, {}, DataConvert::Float2Text(total, 2, false)});
  return rows;
}

bool IsItem(const ReportRow& row) { return !row[kUnit].empty(); }

standin::Report BillReport(Rows rows) {
  constexpr auto kNumber = standin::FieldType::Number;
  return {.name = table_name::kBuildingBill,
          .data = {.fields = {{L"序号"},
                              {L"项目编码"},
                              {L"项目名称"},
                              {L"项目特征"},
                              {L"计量单位"},
                              {L"工程量", kNumber},
                              {L"综合单价", kNumber},
                              {L"合价", kNumber}},
                   .rows = std::move(rows)}};
}

}  // namespace zentrix::bench
