/*
 * Compares a tender's list of other items with a bid's and checks the counts, the reported lines
 * and the marks left on the rows. The first two fixtures configure rule items and go through
 * Compare, which takes the tender's rows before the bid's and leaves its findings in lines. The
 * last one calls CRptLogicCheck directly and looks at the marks on both tables. Edition, style and
 * phase influence the outcome, so tests set them on the host before comparing.
 */
#include <algorithm>

#include "checks/fees/sample_tables.h"

namespace zentrix::test {
namespace {

using table_name::kOtherItems;

// Used for the configured item and for the expected lines, which keeps the two in step.
constexpr wchar_t kAmountKey[] = L"项目费用项金额不一致项";

using Texts = std::vector<CString>;

class OtherItemsByNameTest : public FeeFixture {
 protected:
  // Configures one item for added rows, one for lacking rows and one for changed amounts. The word
  // name in a message gives way to the name of the row concerned, so 新增name becomes 新增赶工费.
  OtherItemsByNameTest() {
    host.items.AddFeeItems(
        kOtherItems, {.compare = true},
        {{.key = L"增", .rules = {{L"exist", L"新增name"}}},
         {.key = L"缺", .rules = {{L"exist", L"缺少name"}}},
         {.key = kAmountKey, .rules = {{L"[totalprice]=[totalprice]", L"name金额不一致"}}}});
  }
};

TEST_F(OtherItemsByNameTest, FindsAddedLackingAndRepricedRows) {
  host.SetEdition(15);
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), OtherItems()), Outcome{});

  // Against the tender, 暂估价 drops from 30000 to 29000, 赶工费 is new, and 设计变更, 计日工 and 招标代理服务费 are
  // gone. The blank in 暂列 金额 and the decimals of 50000.00 must not count as differences, nor may
  // the two closing rows count as added.
  Rows bid = {Fee(L"1", L"暂列 金额", L"50000.00"),
              Fee(L"2", L"暂估价", L"29000"),
              Fee(L"2.1", L"专业工程暂估价", L"30000"),
              Fee(L"3", L"赶工费", L"6000"),
              Fee(L"", L"投标人增列项目"),
              Fee(L"", L"说明")};
  bid.back().type = ItemType::Heading;
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid),
            (Outcome{.compareOk = false, .lack = 3, .mismatch = 1, .added = 1}));
  // Row numbers start at 0, the tender's before the bid's. An added row has no counterpart in the
  // tender and shows -1 there; the changed 暂估价 is row 2 of the tender and row 1 of the bid.
  EXPECT_EQ(lines, (Lines{{L"增", L"新增赶工费", -1, L"", 3},
                          {L"缺", L"缺少设计变更", 1},
                          {L"缺", L"缺少计日工", 4},
                          {L"缺", L"缺少招标代理服务费", 5},
                          {kAmountKey, L"暂估价金额不一致", 2, L"totalprice", 1, L"totalprice"}}));
  EXPECT_EQ(MarkOf(L"增"), L"增");
  EXPECT_EQ(MarkOf(L"缺"), L"缺");

  host.SetStyle(19);
  // The row no longer missed is 招标代理服务费, which the tender lists at 0, so the count falls from 3 to
  // 2.
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid).lack, 2) << "a line misses no unpriced row";
}

TEST_F(OtherItemsByNameTest, ARowThatTheTenderListsUnpricedIsNoneAddedWhereEmptyRowsAreSkipped) {
  host.SetEdition(15);
  host.SetStyle(7);
  Rows tender = OtherItems();
  // Clears the amount of 计日工 but keeps its name. The bid's 8000 then has a row to answer to and is
  // neither an addition nor a mismatch.
  tender[4].total.clear();
  EXPECT_EQ(Compare(kOtherItems, tender, OtherItems()), Outcome{});
  EXPECT_EQ(lines, Lines{});
}

TEST_F(OtherItemsByNameTest, ABidNeedNotRepeatTheProvisionalHeadings) {
  host.SetEdition(16);
  // Row 4 is taken out before row 0, because removing row 0 first would shift 计日工 to index 3. The
  // bid then lacks 暂列金额 and 计日工, and in the bid phase only the latter is reported.
  const Rows bid = Without(Without(OtherItems(), 4), 0);
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid), Outcome{}) << "not while tendering";
  host.SetPhase(ePrjPhaseType::Bid);
  EXPECT_EQ(Compare(kOtherItems, OtherItems(), bid), (Outcome{.compareOk = false, .lack = 1}));
  EXPECT_EQ(lines, (Lines{{L"缺", L"缺少计日工", 4}}));
}

TEST_F(OtherItemsByNameTest, ABidderMayListAndPriceItsOwn) {
  host.SetEdition(20);
  const Rows tender = {Fee(L"1", kDaywork, L"8000"), Fee(L"2", L"余物清理费", L"0"),
                       Fee(L"3", L"迁移补偿费", L"900")};
  // Under the heading for the bidder's own items 计日工 may go from 8000 to 7000. Of the items the
  // tender lists, 余物清理费 stood at 0 and may be priced at 500, whereas 迁移补偿费 was set at 900 and may
  // not become 800.
  Rows bid = {Fee(L"一", L"投标人增列项目"), Fee(L"1", kDaywork, L"7000"),
              Fee(L"二", L"招标人已列项目"), Fee(L"1", L"余物清理费", L"500"),
              Fee(L"2", L"迁移补偿费", L"800")};
  bid[0].type = ItemType::Heading;
  EXPECT_EQ(Compare(kOtherItems, tender, bid), (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines,
            (Lines{{kAmountKey, L"迁移补偿费金额不一致", 2, L"totalprice", 4, L"totalprice"}}));
}

// 其他 stands under 暂列金额 and again under 暂估价.
Rows TwiceOther() {
  return {Fee(L"1", L"暂列金额", L"51000"), Fee(L"1.1", L"其他", L"1000"),
          Fee(L"2", L"暂估价", L"32000"), Fee(L"2.1", L"其他", L"2000")};
}

TEST_F(OtherItemsByNameTest, PairsTheRowsOfARepeatedNameInOrder) {
  Rows repriced = TwiceOther();
  // Changes the first 其他 from 1000 to 1500 and leaves the second at 2000. Matching by name alone
  // could hold a row against the wrong namesake and report an unchanged list.
  repriced[1].total = L"1500";
  for (const int edition : {15, 20}) {
    SCOPED_TRACE(edition);
    host.SetEdition(edition);
    EXPECT_EQ(Compare(kOtherItems, TwiceOther(), TwiceOther()), Outcome{});
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(Compare(kOtherItems, TwiceOther(), repriced),
              (Outcome{.compareOk = false, .mismatch = 1}));
    EXPECT_EQ(lines, (Lines{{kAmountKey, L"其他金额不一致", 1, L"totalprice", 1, L"totalprice"}}));
  }
}

TEST_F(OtherItemsByNameTest, NamesTheTwoRowsThatWereCompared) {
  host.SetEdition(20);
  Rows bid = {Fee(L"一", L"投标人增列项目"), Fee(L"1", kDaywork, L"700"),
              Fee(L"二", L"招标人已列项目")};
  bid[0].type = ItemType::Heading;
  for (const Row& row : TwiceOther()) bid.push_back(row);
  // Three rows precede the copied list, so bid row 4 is the first 其他, row 1 of the tender. The
  // expected line must carry both numbers, as the same row sits at different places in the two
  // tables.
  bid[4].total = L"1500";
  EXPECT_EQ(Compare(kOtherItems, TwiceOther(), bid), (Outcome{.compareOk = false, .mismatch = 1}));
  EXPECT_EQ(lines, (Lines{{kAmountKey, L"其他金额不一致", 1, L"totalprice", 4, L"totalprice"}}));

  // A row beyond the tender's rows of its name answers to the last of them.
  EXPECT_EQ(Compare(kOtherItems, Without(TwiceOther(), 3), bid),
            (Outcome{.compareOk = false, .mismatch = 2}));
  // With the tender's second 其他 removed, 1500 and 2000 are both held against the remaining 1000,
  // which makes two mismatches with the same tender row.
  EXPECT_EQ(lines, (Lines{{kAmountKey, L"其他金额不一致", 1, L"totalprice", 4, L"totalprice"},
                          {kAmountKey, L"其他金额不一致", 1, L"totalprice", 6, L"totalprice"}}));
}

// The items that the shipped configuration compares in 其他项目清单.
class ShippedOtherItemsTest : public FeeFixture {
 protected:
  // 暂列金额 and 暂估价 have items of their own beside the general one for amounts, so one changed sum
  // may be reported under more than one key.
  ShippedOtherItemsTest() {
    host.items.AddFeeItems(
        kOtherItems, {.compare = true},
        {{.key = L"暂列金额", .rules = {{L"[totalprice]=[totalprice]", L"暂列金额不一致"}}},
         {.key = L"暂估价", .rules = {{L"[totalprice]=[totalprice]", L"暂估价不一致"}}},
         {.key = kAmountKey, .rules = {{L"[totalprice]=[totalprice]", L"name金额不一致"}}}});
  }

  // Leaves out lines without a message, so such a line does not count as a finding here. The
  // result reflects the latest comparison and has to be read before the next.
  Texts Messages() const {
    Texts messages;
    for (const Line& line : lines) {
      if (!line.message.empty()) messages.push_back(line.message);
    }
    return messages;
  }

  // A bid that copies `bid` finds nothing, and one that changes its provisional sum finds that.
  void ExpectOnlyTheChangedSumFound(const Rows& tender, const Rows& bid, const Rows& repriced) {
    EXPECT_EQ(Compare(kOtherItems, tender, bid), Outcome{});
    EXPECT_EQ(Messages(), Texts{});
    // Checks the verdict and the start of a message rather than exact counts, since the lines
    // found may vary with the edition and style the caller loops over.
    EXPECT_FALSE(Compare(kOtherItems, tender, repriced).compareOk);
    EXPECT_TRUE(std::ranges::any_of(
        Messages(), [](const CString& message) { return message.starts_with(L"暂列金额"); }));
  }
};

// A tender leaves 计日工 for the bidders to price, and its total empty or summing what it priced; a
// bid that prices them has changed nothing, and a changed provisional sum is still found. The
// tender may number its total row 合计 or leave it unnumbered, with blanks in its name.
TEST_F(ShippedOtherItemsTest, AnAmountThatTheTenderLeavesOpenIsTheBiddersToPrice) {
  // The total is the sum of its rows: 50000 + 30000 + 12000 = 92000. Lowering the provisional sum
  // by 10000 below lowers the total to 82000 as well, so the changed bid still adds up.
  const Rows bid = {Fee(L"1", L"暂列金额", L"50000"), Fee(L"2", L"暂估价", L"30000"),
                    Fee(L"3", kDaywork, L"12000"), Fee(L"合计", L"合计", L"92000")};
  Rows repriced = bid;
  repriced[0].total = L"40000";
  repriced[3].total = L"82000";
  const Row kTotalRows[] = {bid[3], Fee(L"", L"合计"), Fee(L"", L"合 计"), Fee(L"", L"合\u3000计")};
  for (const int edition : {0, 15, 16, 20}) {
    for (const int style : {7, 15, 16, 18, 19}) {
      for (const TextView leftOpen : {L"", L"0", L"0.00"}) {
        // 80000 is what the tender did price, 50000 + 30000, without the open 计日工. The bid's 92000
        // must pass against it as well as against a total left open.
        for (const TextView total : {leftOpen, TextView(L"80000")}) {
          for (const Row& totalRow : kTotalRows) {
            SCOPED_TRACE(testing::Message()
                         << "edition " << edition << ", style " << style << ", "
                         << standin::ToUtf8(leftOpen) << ", total " << standin::ToUtf8(total)
                         << " in " << standin::ToUtf8(totalRow.order) << " "
                         << standin::ToUtf8(totalRow.name));
            host.SetEdition(edition);
            host.SetStyle(style);
            Rows tender = bid;
            tender[2].total = leftOpen;
            // Replaces the whole row, its amount included, so the total has to be assigned after
            // this.
            tender[3] = totalRow;
            tender[3].total = total;
            ExpectOnlyTheChangedSumFound(tender, bid, repriced);
          }
        }
      }
    }
  }
}

// Exercises the comparison of the blocks numbered 1 and 2, which leaves marks on the rows of both
// tables. One tender table serves all calls of a test, while each comparison adds a new table for
// the bid.
class ProvisionalBlocksTest : public FeeFixture {
 protected:
  Outcome CompareBlocks(const Rows& bid) {
    table = &host.AddTable(bidder, kOtherItems, bid, kFeeTable);
    CRptLogicCheck check;
    tagCMPCOUNTS counts;
    check.CompareOtherItems(&tender, table, counts);
    return OutcomeOf(check, counts);
  }

  standin::Table& tender = host.AddTable(kTender, kOtherItems, OtherItems(), kFeeTable);
};

TEST_F(ProvisionalBlocksTest, MarksEveryDifferenceInBothBlocks) {
  // Order numbers assign rows to blocks: 现场签证 as 1.1 is new in the first, 材料暂估价 as 2.1 in the
  // second, and 10 belongs to neither although it begins with 1. Unlike the comparison by name,
  // 50000.00 is marked as different from 50000.
  const Rows bid = {Fee(L"1", L"暂列金额", L"50000.00"), Fee(L"2", L"暂估价", L"29000"),
                    Fee(L"2.1", L"材料暂估价", L"29000"), Fee(L"1.1", L"现场签证", L"50000"),
                    Fee(L"10", kDaywork, L"1")};
  EXPECT_EQ(CompareBlocks(bid),
            (Outcome{.compareOk = false, .lack = 2, .mismatch = 2, .added = 2}));
  EXPECT_EQ(MarksOf(tender), (Marks{{1, {L"zlPrice-lack"}}, {3, {L"zgPrice-lack"}}}));
  EXPECT_EQ(MarksOf(*table), (Marks{{0, {L"cmp_zlPrice"}},
                                    {1, {L"cmp_zgPrice"}},
                                    {2, {L"zgPrice-new"}},
                                    {3, {L"zlPrice-new"}}}));

  // A matching bid must also remove the marks that the comparison above left on the shared tender.
  EXPECT_EQ(CompareBlocks(OtherItems()), Outcome{});
  EXPECT_EQ(MarksOf(tender), Marks{});
}

TEST_F(ProvisionalBlocksTest, TakesTheLastRowOfANameAndNoExcludedOne) {
  Rows bid = OtherItems();
  // The wrong amount of 1 is overruled by the later row of the same name, whose line break and
  // blank are ignored. The excluded 现场签证 would otherwise count as added.
  bid[1].total = L"1";
  bid.push_back(Fee(L"1.2", L"设计\r\n变 更", L"50000"));
  bid.push_back({.order = L"1.3", .name = L"现场签证", .excluded = true});
  EXPECT_EQ(CompareBlocks(bid), Outcome{});
}

TEST_F(ProvisionalBlocksTest, MarksOnlyTheLackingRowsForAView) {
  CRptLogicCheck::MarkLackingOtherItems(nullptr, &tender);
  CRptLogicCheck::MarkLackingOtherItems(&tender, nullptr);
  // Without a bid, the four tender rows of the two blocks are lacking; 计日工 and 招标代理服务费 lie outside
  // them.
  EXPECT_EQ(MarksOf(tender).size(), 4U);

  Rows bid = Without(OtherItems(), 3);
  // A changed amount that must leave no mark, as this call deals with lacking rows alone.
  bid[0].total = L"1";
  table = &host.AddTable(bidder, kOtherItems, bid, kFeeTable);
  CRptLogicCheck::MarkLackingOtherItems(&tender, table);
  EXPECT_EQ(MarksOf(tender), (Marks{{3, {L"zgPrice-lack"}}}));
  EXPECT_EQ(MarksOf(*table), Marks{});
}

}  // namespace
}  // namespace zentrix::test
