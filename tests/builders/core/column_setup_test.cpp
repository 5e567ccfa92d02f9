/*
 * Checks how CQuanInfoBuilder sorts a table's columns into a reference side and a bid side.
 * Prepare registers the same four columns for a table and kind and initialises a builder for them.
 * A test then loads the columns or hands over the fixture's own, and reads both sides back as
 * text.
 */
#include "builders/core/builder.h"
#include "support/view_test.h"

namespace zentrix::test {
namespace {

using table_name::kBill;

class Builder : public CQuanInfoBuilder {
 public:
  using CQuanInfoBuilder::bidders_;
  using CQuanInfoBuilder::Columns;
  using CQuanInfoBuilder::CQuanInfoBuilder;

  // "column=field" for each column of the reference side, then "/", then those of the bid's.
  CString Sides() const {
    CString text;
    // Blanks follow these pairs but precede the bid's, so two empty sides read as a bare "/".
    for (const auto& [column, name] : tenderColumns_) text += Concat(column, L"=", name, L" ");
    text += L"/";
    for (const auto& [column, name] : bidColumns_) text += Concat(L" ", column, L"=", name);
    return text;
  }
};

class ColumnSetup : public ViewTest {
 protected:
  ColumnSetup() {
    host.AddTable(unit_key::kTender, kBill, {});
    host.AddTable(unitId, kBill, {});
  }

  Builder Prepare(BuilderKind kind, TextView table = kBill) {
    ConfigureColumns(table, kind, {L"A", L"招标.amount", L"claryflag", L"投标.unit"});
    Builder builder(host.project, &root, grid);
    builder.Init(unitId, table, kind, false);
    return builder;
  }

  // Initialised before the constructor's body runs, which needs it to add the bid's table.
  CString unitId = host.AddUnit(L"投标人1").GetId();
};

TEST_F(ColumnSetup, ConfiguredColumnsHaveSidesOnlyInAComparison) {
  Builder comparison = Prepare(BuilderKind::Compare);
  comparison.LoadColumns(BuilderKind::Compare, nullptr);
  // A prefix picks the side and is dropped from the field; claryflag, without one, joins the
  // reference side, and A joins neither.
  EXPECT_EQ(comparison.Sides(), L"招标.amount=amount claryflag=claryflag / 投标.unit=unit");

  Builder check = Prepare(BuilderKind::TenderCheck);
  check.LoadColumns(BuilderKind::TenderCheck, nullptr);
  EXPECT_EQ(check.Sides(),
            L"A=A 招标.amount=招标.amount claryflag=claryflag 投标.unit=投标.unit /");
}

TEST_F(ColumnSetup, NoneAreLoadedForAMissingTable) {
  // Columns are configured for this table, but the constructor adds only kBill.
  Builder builder = Prepare(BuilderKind::Compare, table_name::kDismantling);
  builder.LoadColumns(BuilderKind::Compare, &columns);
  EXPECT_TRUE(builder.Columns().columns.empty());
}

TEST_F(ColumnSetup, TheCallersColumnsHaveNoSidesForMaterialsOrSeveralBidders) {
  const auto sides = [&](BuilderKind kind, const BidderTables& bidders) {
    Builder builder = Prepare(kind);
    builder.bidders_ = bidders;
    builder.SetColumns(kind, &columns);
    EXPECT_EQ(&builder.Columns(), &columns);
    return builder.Sides();
  };
  EXPECT_EQ(sides(BuilderKind::Analysis, {}), L"招标.amount=amount / 投标.unit=unit");
  EXPECT_EQ(sides(BuilderKind::Material, {}), L"/");
  // One entry, even with a null beside the name, leaves both sides empty.
  EXPECT_EQ(sides(BuilderKind::Analysis, {{L"投标人1", nullptr}}), L"/");
}

}  // namespace
}  // namespace zentrix::test
