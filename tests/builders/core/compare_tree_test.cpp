/*
 * Checks where a compare tree files the rows that differ. Configure first lays out the items under
 * the root, File then attaches rows by field key, and Tree prints the outcome by depth, with @
 * before a row's number.
 */
#include "builders/core/compare_tree.h"

#include "support/view_test.h"

namespace zentrix::test {
namespace {

class CompareTreeTest : public ViewTest {
 protected:
  void Configure(const std::vector<tagCMPITEMCFG>& items) { tree.InitCompareTree(items); }

  void File(TextView fieldKey, TextView code, TextView name = {}, TextView value = {}) {
    // The number advances even for a row that no item takes, so @n stands for the n-th call,
    // counted from 0.
    auto node = std::make_unique<CCmpResultNode>(row++, code, name);
    node->firstValue = value;
    tree.AttachDifference(std::move(node), fieldKey);
  }

  CompareTree tree{&root};
  int row = 0;
};

TEST_F(CompareTreeTest, GroupsRowsThatDifferOnlyInTheirFeeMarks) {
  Configure({{.fieldKeys = L"cmp_unit,cmp_amount", .name = L"不一致"}});
  File(L"cmp_unit", L"01", L"挖土", L"m3");
  File(L"cmp_amount", L"(补)02", L"回填");
  File(L"cmp_amount", L"（费）01", L"挖方");
  File(L"cmp_unit", L"01", L"挖沟");
  File(L"cmp_unit", L"(费、补)02", L"夯填");
  File(L"cmp_unit", L"02", L"运土");

  // 费 is disregarded in either width of bracket while 补 counts: (费、补)02 joins (补)02, and 02 stays
  // apart. A group bears its first row's number and no name; the lone 02 gets no group.
  EXPECT_EQ(Tree(), (Lines{L"不一致", L"  01| @0", L"    01|挖土 @0 m3|", L"    （费）01|挖方 @2",
                           L"    01|挖沟 @3", L"  (补)02| @1", L"    (补)02|回填 @1",
                           L"    (费、补)02|夯填 @4", L"  02|运土 @5"}));
  // Row 3 was filed under cmp_unit alone, yet carries its item's whole key list.
  EXPECT_EQ(root.children[0]->children[0]->children[2]->fieldKeys, L"cmp_unit,cmp_amount");
}

TEST_F(CompareTreeTest, GroupsItemsByCodeAndNameHoweverTheyAreTyped) {
  Configure({{.fieldKeys = L"code-repeat", .name = L"重复"}});
  const auto& bill = host.AddTable(unit_key::kTender, table_name::kBill,
                                   {{.code = L"AB01", .name = L"电缆“3×4”，直埋"},
                                    {.code = L"AB01", .name = L"电缆头"},
                                    {.code = L"ａb01", .name = L"电缆 \"3*4\",\r\n直埋"},
                                    {.code = L"ＡＢ01", .name = L"电缆头"}});
  for (int i = 0; i < bill.GetCount(); ++i)
    tree.AttachDifference(NewRowNode(*bill.GetAt(i), i), L"code-repeat");

  // Width, case, blanks, line breaks, quotation marks and × against * don't affect the match, so
  // rows 0 and 2 meet, each in its own spelling. Unlike under the keys above, a different name
  // makes a different group.
  EXPECT_EQ(Tree(), (Lines{L"重复", L"  AB01| @0", L"    AB01|电缆“3×4”，直埋 @0",
                           L"    ａb01|电缆 \"3*4\",\r\n直埋 @2", L"  AB01| @1",
                           L"    AB01|电缆头 @1", L"    ＡＢ01|电缆头 @3"}));
}

TEST_F(CompareTreeTest, FilesARateUnderTheItemOfItsFee) {
  Configure(
      {{.fieldKeys = L"cmp_gfrate,cmp_csrate", .qualifier = L"施工机构迁移费", .name = L"迁移"},
       {.fieldKeys = L"cmp_gfrate", .qualifier = L"社会保险费", .name = L"社保"}});
  File(L"cmp_gfrate", L"1", L"社会保险费");
  File(L"cmp_csrate", L"2", L"施工机构转移费");
  File(L"cmp_gfrate", L"3", L"住房公积金");

  // Both items list cmp_gfrate, so the qualifier decides: row 0 goes to the second item, and row
  // 2, matching neither, is dropped.
  EXPECT_EQ(Tree(), (Lines{L"迁移", L"  2|施工机构转移费 @1", L"社保", L"  1|社会保险费 @0"}));
}

TEST_F(CompareTreeTest, KeepsRowsAndItemsApartWhateverTheyAreCalled) {
  Configure({{.fieldKeys = L"err-lack", .name = L"缺项", .children = {{.name = L"子项"}}},
             {.name = L""},
             {.fieldKeys = L"err-new", .name = L"增项"}});
  File(L"err-lack", L"增项");
  File(L"err-lack", L"子项");
  File(L"err-new", L"03");
  File(L"listed by no item", L"04");

  // Rows coded 增项 and 子项 stay apart from the items so named; row 3 is absent, as no item lists its
  // key.
  EXPECT_EQ(Tree(true),
            (Lines{L"缺项", L"  子项", L"  增项| @0", L"  子项| @1", L"", L"增项", L"  03| @2"}));
}

TEST_F(CompareTreeTest, TakesTheLastBranchWithTheNameButTheFirstOfItsSiblings) {
  const tagCMPITEMCFG unit{
      .fieldKeys = L"unit", .name = L"单位", .firstFlag = true, .secondFlag = false};
  Configure({{.name = L"建筑", .children = {unit}}, {.name = L"安装", .children = {unit, unit}}});
  File(L"unit", L"01");

  // Three nodes carry the key; the row goes to the later branch, 安装, and there to the first 单位.
  EXPECT_EQ(Tree(true), (Lines{L"建筑", L"  单位", L"安装", L"  单位", L"    01| @0", L"  单位"}));
  EXPECT_TRUE(tree.FindCompareItemNode(L"unit")->firstFlag);
  EXPECT_FALSE(tree.FindCompareItemNode(L"unit")->secondFlag);
}

}  // namespace
}  // namespace zentrix::test
