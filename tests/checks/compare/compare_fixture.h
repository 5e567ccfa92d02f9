#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "checks/compare/table_comparison.h"
#include "support/test_host.h"

namespace zentrix::test {

using Rows = std::vector<Row>;
using Items = std::vector<tagLOGICITEMCFG>;

// All that the comparison of two tables leaves behind.
struct Outcome {
  Marks marks;
  int lack = 0;
  int mismatch = 0;
  int added = 0;
  bool passed = true;

  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << testing::PrintToString(o.marks) << ", lack " << o.lack << ", mismatch " << o.mismatch
         << ", added " << o.added << (o.passed ? ", passed" : ", failed");
  }
};

inline Row Bill(TextView code, TextView amount = L"1") {
  return {.code = CString(code), .amount = CString(amount)};
}

inline const Items kUsualItems = {
    {.key = L"err-lack"}, {.key = L"err-new"}, {.key = L"cmp_unit,cmp_amount"}};

// Tables of random shape for the properties of the comparison.
class RandomShapes {
 public:
  explicit RandomShapes(unsigned seed) : random_(seed) {}

  int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(random_); }

  // Up to seven rows.
  Rows Tender(const std::function<Row()>& anyRow) {
    Rows rows(Pick(8));
    std::ranges::generate(rows, anyRow);
    return rows;
  }

  // A copy of the rows with up to three edits, each a row inserted, removed or given another
  // amount, or the rows shuffled.
  Rows Edited(Rows rows, const std::function<Row()>& anyRow, std::span<const CString> amounts) {
    for (int edit = Pick(4); edit > 0; --edit) {
      const auto at = rows.begin() + Pick(static_cast<int>(rows.size()) + 1);
      const bool onARow = at != rows.end();
      switch (Pick(4)) {
        case 0:
          rows.insert(at, anyRow());
          break;
        case 1:
          if (onARow) rows.erase(at);
          break;
        case 2:
          if (onARow) at->amount = amounts[Pick(static_cast<int>(amounts.size()))];
          break;
        default:
          std::ranges::shuffle(rows, random_);
      }
    }
    return rows;
  }

 private:
  std::mt19937 random_;
};

// Compares a bid's table with the tender's.
class CompareFixture : public testing::Test {
 protected:
  Outcome Compare(TextView name, const Rows& tenderRows, const Rows& bidRows,
                  Items items = kUsualItems, standin::TableTraits traits = kBillTable) {
    host.items.AddBillItems(name, {.compare = true}, std::move(items));
    tender = &host.AddTable(unit_key::kTender, name, tenderRows, traits);
    bid = &host.AddTable(bidder, name, bidRows, traits);
    return CompareAgain();
  }

  Outcome CompareAgain() {
    tagCMPCOUNTS counts;
    const Findings findings = CompareReportTable(host.project, tender, bid, counts);
    differences = findings.differences;
    EXPECT_EQ(MarksOf(*tender), Marks{});
    return {MarksOf(*bid), counts.lack, counts.mismatch, counts.added, findings.passed};
  }

  TestHost host;
  const CString bidder = host.AddUnit(L"投标人1").GetId();

  // Of the last comparison.
  standin::Table* tender = nullptr;
  standin::Table* bid = nullptr;
  int differences = 0;
};

}  // namespace zentrix::test
