/*
 * Checks how a bill table answers lookups by key and heading, adds up its items and keeps its
 * results, and how the item catalogue picks a list. A TestHost made in each test supplies the
 * tables and lists, and the tests hold only references and pointers into them. Two of the table
 * tests start from the same seven rows and compare row positions, counted from 0, or row
 * addresses.
 */
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace zentrix::test {
namespace {

// Rows 0 and 3 are headings, 2 and 5 subtotals, and 6 the grand total: 100 + 50.5 = 150.5.
std::vector<Row> TwoSections() {
  return {
      Heading(L"010101", L"土方"),
      {.code = L"010101001001", .name = L"挖土", .total = L"100"},
      {.name = L"小计", .total = L"100", .type = ItemType::Heading},
      Heading(L"010102", L"基础"),
      {.code = L"010102001001", .name = L"垫层", .total = L"50.5"},
      {.name = L"小计", .total = L"50.5", .type = ItemType::Heading},
      {.order = L"合计", .total = L"150.5", .type = ItemType::Heading},
  };
}

TEST(Table, KnowsEachRowsHeadingKeyAndTheTotals) {
  TestHost host;
  const auto& bill = host.AddTable(unit_key::kTender, table_name::kBill, TwoSections());

  EXPECT_EQ(bill.IndexOf(*bill.GetAt(0)), -1);
  EXPECT_EQ(bill.IndexOf(*bill.GetAt(4)), 3);
  // Both subtotals are named 小计, so the key adds the code of the heading above: 小计 and 010102 lead
  // to row 5.
  EXPECT_EQ(bill.FindItemByKey(L"小计010102"), bill.GetAt(5));
  EXPECT_EQ(bill.FindItemByKey(L"合计"), bill.GetAt(6));
  EXPECT_EQ(bill.GetTotalIndex(), 6);
  EXPECT_EQ(bill.GetTotalValue(), 150.5);
  EXPECT_EQ(bill.GetSummarySource(), 2);
}

TEST(Table, LookupsFollowChanges) {
  TestHost host;
  auto& bill = host.AddTable(unit_key::kTender, table_name::kBill, TwoSections());
  IWorkItem& item = *bill.FindItemByKey(L"010102001001");
  // Asked before the changes, so that an answer remembered from here would show up as stale below.
  ASSERT_EQ(bill.GetTotalValue(), 150.5);
  ASSERT_EQ(bill.IndexOf(item), 3);

  item.SetField(field::kCode, L"010102001002");
  EXPECT_EQ(bill.FindItemByKey(L"010102001002"), &item);
  item.SetField(field::kTotalPrice, L"60");
  // The items give 100 + 60 = 160, although the 合计 row still says 150.5.
  EXPECT_EQ(bill.GetTotalValue(), 160);
  // Row 3 no longer counts as a heading, so the item falls to the one before it, row 0.
  bill.GetAt(3)->SetItemType(ItemType::Unchecked);
  EXPECT_EQ(bill.IndexOf(item), 0);
  bill.RemoveAt(1);
  EXPECT_EQ(bill.FindItemByKey(L"010101001001"), nullptr);
}

TEST(Table, DropsCheckAndComparisonResultsApart) {
  TestHost host;
  auto& bill = host.AddTable(unit_key::kTender, table_name::kBill, {{.code = L"1"}});
  bill.GetAt(0)->SetError(eQuanCheckTypeToText(eQuanCheckType::Field), L"unit");
  bill.GetAt(0)->SetError(eQuanCheckTypeToText(eQuanCheckType::Compare), L"cmp_unit");
  // Called for its effect: a name that the table lacks leaves an item in the list of that kind.
  bill.FindItemByName(L"税金", ResultKind::Check);
  bill.FindItemByName(L"税金", ResultKind::Comparison);

  bill.SetCompareMode(CompareMode::Compared);

  EXPECT_EQ(MarksOf(bill), (Marks{{0, {L"unit"}}}));
  EXPECT_EQ(bill.GetItemList(ResultKind::Check).size(), 1U);
  EXPECT_TRUE(bill.GetItemList(ResultKind::Comparison).empty());
}

TEST(ItemCatalogue, GivesTheMostExactList) {
  TestHost host;
  const auto* anyPhase = &host.items.AddBillItems(L"表", {}, {});
  const auto* bid = &host.items.AddBillItems(L"表", {.phase = L"投标"}, {});
  const auto* logic = &host.items.AddBillItems(L"表", {.priceLogic = true}, {});

  EXPECT_EQ(host.items.GetItemMgr(L"表", {}), anyPhase);
  EXPECT_EQ(host.items.GetItemMgr(L"表", {.phase = L"投标"}), bid);
  // No list has both flags, and the one with priceLogic still serves. For compare there is no
  // stand-by, not even the plain list.
  EXPECT_EQ(host.items.GetItemMgr(L"表", {.priceLogic = true, .priceLimit = true}), logic);
  EXPECT_EQ(host.items.GetItemMgr(L"表", {.compare = true}), nullptr);
  // A query without a phase takes the project's, so the call that gave anyPhase now gives bid.
  host.SetPhase(ePrjPhaseType::Bid);
  EXPECT_EQ(host.items.GetItemMgr(L"表", {}), bid);
}

}  // namespace
}  // namespace zentrix::test
