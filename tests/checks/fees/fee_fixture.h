/*
 * Gives the fee tests a project with a tender and one bid, and turns what a check or comparison
 * leaves behind into values that a test can match whole. Check and Compare add the tables, run
 * CRptLogicCheck, then have ReadLines gather the result lines from the bid's table. The counts and
 * verdicts come back as an Outcome, while table, tally and lines stay in the fixture for the test
 * to read. Each run replaces lines, so a test must look at them before its next run.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "checks/fees/logic_check.h"
#include "platform/encoding.h"
#include "support/test_host.h"

namespace zentrix::test {

// A result line, with the key of its item.
struct Line {
  CString key;
  CString message;
  // Stays at -1 where a result names no row; secondRow does the same.
  int row = -1;
  CString field;
  int secondRow = -1;
  CString secondField;

  // Compares the message and both fields too, so an expected line must give them or they must be
  // empty.
  bool operator==(const Line&) const = default;
  // GoogleTest finds this by argument-dependent lookup and prints readable text when a match
  // fails.
  friend void PrintTo(const Line& line, std::ostream* out) {
    *out << standin::ToUtf8(line.key + L" | " + line.message) << " | " << line.row << ' '
         << standin::ToUtf8(line.field) << " | " << line.secondRow << ' '
         << standin::ToUtf8(line.secondField);
  }
};
using Lines = std::vector<Line>;

// Leaves the message and both fields empty, so it equals only a line that has none.
inline Line Link(TextView key, int row, int secondRow) {
  return {.key = CString(key), .row = row, .secondRow = secondRow};
}

// All that a check or a comparison counts and decides.
struct Outcome {
  // Check fills the first seven members by position, so their order must match its return list.
  // Two counts swapped here would still compile.
  bool tableOk = true;
  bool checkOk = true;
  bool compareOk = true;
  int errors = 0;
  int warnings = 0;
  int logicErrors = 0;
  int itemFailures = 0;
  // Set from a comparison's counts; a check leaves these four at zero.
  int lack = 0;
  int mismatch = 0;
  int added = 0;
  int fourth = 0;

  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "tableOk " << o.tableOk << ", checkOk " << o.checkOk << ", compareOk " << o.compareOk
         << ", errors " << o.errors << ", warnings " << o.warnings << ", logicErrors "
         << o.logicErrors << ", itemFailures " << o.itemFailures << ", lack " << o.lack
         << ", mismatch " << o.mismatch << ", added " << o.added << ", fourth " << o.fourth;
  }
};

using Rows = std::vector<Row>;
using Items = std::vector<tagLOGICITEMCFG>;

inline Rows Named(std::initializer_list<TextView> names) {
  Rows rows;
  for (const TextView name : names) rows.push_back(Fee({}, name));
  return rows;
}

// A substation tender and one bid, each with a building and an installation bill.
class FeeFixture : public testing::Test {
 protected:
  static constexpr TextView kTender = unit_key::kTender;

  // Runs after the members below are initialised, so host and bidder are ready for SetBills.
  FeeFixture() { SetBills({table_name::kBuildingBill, table_name::kInstallationBill}); }

  // Drops every other table.
  void SetBills(std::initializer_list<TextView> names) {
    for (const TextView unitKey : {kTender, TextView(bidder)}) {
      host.project.RemoveTables(unitKey);
      for (const TextView name : names) host.AddTable(unitKey, name, {{.code = L"010101001001"}});
    }
  }

  // Checks these rows as the bid's table.
  Outcome Check(TextView name, const Rows& rows, standin::TableTraits traits = kFeeTable) {
    table = &host.AddTable(bidder, name, rows, traits);
    CRptLogicCheck check;
    // Clears the counts of an earlier check in the same test.
    tally = {};
    const bool ok = check.CheckTable(host.project, table, name, ePrjPhaseType::Bid, tally, bidder);
    ReadLines(ResultKind::Check);
    return {ok,
            check.IsCheckOk(),
            check.IsCompareOk(),
            tally.errors,
            tally.warnings,
            tally.logicErrors,
            tally.itemFailures};
  }

  Outcome Compare(TextView name, const Rows& tender, const Rows& bid,
                  standin::TableTraits traits = kFeeTable) {
    IQuantityMgr* reference = &host.AddTable(kTender, name, tender, traits);
    table = &host.AddTable(bidder, name, bid, traits);
    CRptLogicCheck check;
    tagCMPCOUNTS counts;
    check.CompareFeeTable(host.project, reference, table, bidder, counts);
    ReadLines(ResultKind::Comparison);
    return OutcomeOf(check, counts);
  }

  static Outcome OutcomeOf(const CRptLogicCheck& check, const tagCMPCOUNTS& counts) {
    // tableOk and the check's own counts are not set and keep their defaults.
    return {.checkOk = check.IsCheckOk(),
            .compareOk = check.IsCompareOk(),
            .lack = counts.lack,
            .mismatch = counts.mismatch,
            .added = counts.added,
            .fourth = counts.fourth};
  }

  // Flattens the items' lines in order and puts the item's key on each one. It reads through
  // table, so it must follow the run.
  void ReadLines(ResultKind kind) {
    lines.clear();
    for (const tagCHECKITEMRESULT* entry : table->GetItemList(kind)) {
      for (const tagLOGICERROR& l : entry->lines) {
        lines.push_back({entry->key, l.message, l.row, l.field, l.secondRow, l.secondField});
      }
    }
  }

  // Needs a comparison first, because table starts out null.
  CString MarkOf(TextView key) { return table->FindItemByName(key, ResultKind::Comparison)->mark; }

  TestHost host;
  // Declared after host and before bidder, since members are initialised in this order and each
  // uses the one above.
  standin::Unit& unit = host.AddUnit(L"投标人1");
  const CString bidder = unit.GetInfo(ePrjInfoEnumToText(ePrjInfoEnum::UnitId));

  // Of the last check or comparison.
  standin::Table* table = nullptr;
  tagCHECKTALLY tally;
  Lines lines;
};

}  // namespace zentrix::test
