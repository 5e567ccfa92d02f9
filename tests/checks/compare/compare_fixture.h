#pragma once

#include <gtest/gtest.h>

#include <ostream>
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
