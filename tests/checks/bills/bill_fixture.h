/*
 * Checks a table of literal rows with CCheckBillRpt and returns what it decided, so a test states
 * just rows and expected marks. MarksBy configures one key, Check adds the table and runs the
 * checker, and the marks are then read from that table. Report, traits and host settings stay in
 * force between the checks of one test, while table and tally describe the latest check.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "checks/bills/bill_checker.h"
#include "host/regional_rules.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {

using Rows = std::vector<Row>;
using Items = std::vector<tagLOGICITEMCFG>;

inline Row Item(TextView code, TextView name = L"挖土方") {
  return {.code = CString(code), .name = CString(name), .unit = L"m3", .amount = L"4"};
}

inline Row Excluded(Row row) {
  row.excluded = true;
  return row;
}

// Rows count from 0: Marked(key, {0, 3}) expects the key on the first and fourth rows and nothing
// elsewhere.
inline Marks Marked(TextView key, std::initializer_list<int> rows) {
  Marks marks;
  for (const int row : rows) marks[row].emplace(key);
  return marks;
}

// All that a check counts and decides.
struct Outcome {
  bool passed = true;
  bool logicOk = true;
  bool codeUnique = true;
  bool repeated = false;
  int errors = 0;
  int warnings = 0;
  int logicErrors = 0;

  bool operator==(const Outcome&) const = default;
  // GoogleTest finds this friend by argument-dependent lookup when it prints a failed comparison.
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "passed " << o.passed << ", logicOk " << o.logicOk << ", codeUnique " << o.codeUnique
         << ", repeated " << o.repeated << ", errors " << o.errors << ", warnings " << o.warnings
         << ", logicErrors " << o.logicErrors;
  }
};

// A bid's building bill, unless a test says otherwise.
class BillFixture : public testing::Test {
 protected:
  BillFixture() { host.SetPhase(ePrjPhaseType::Bid); }

  // With the items that are configured.
  Outcome Check(const Rows& rows) {
    // Read at each call, so a SetPhase between two checks changes both the table's unit and the
    // checker's phase.
    const ePrjPhaseType phase = TextToePrjPhaseType(host.installation.phase);
    table = &host.AddTable(phase == ePrjPhaseType::Tender ? unit_key::kTender : L"bidder", report,
                           rows, traits);
    CCheckBillRpt checker;
    tally = {};
    const bool passed = checker.CheckReport(host.project, *table, report, phase, tally);
    return {passed,       checker.IsLogicOk(), checker.IsCodeUnique(), tally.repeated,
            tally.errors, tally.warnings,      tally.logicErrors};
  }

  Outcome Check(Items items, const Rows& rows) {
    host.items.AddBillItems(report, {}, std::move(items));
    return Check(rows);
  }

  Marks MarksBy(TextView key, const Rows& rows) {
    Check({{.key = CString(key)}}, rows);
    return MarksOf(*table);
  }

  bool Passes(TextView key, const Row& row) { return MarksBy(key, {row}).empty(); }

  TestHost host;
  CString report = table_name::kBuildingBill;
  standin::TableTraits traits = kBillTable;

  // Of the last check.
  standin::Table* table = nullptr;
  tagCHECKTALLY tally;
};

}  // namespace zentrix::test
