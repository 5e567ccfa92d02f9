/*
 * Checks how bills are shown against the library: unmatched ones on the left, the whole table
 * below, and the candidates for a selected bill on the right. The fixture prepares one full match
 * and one code match, and the grid name decides which of the first two grids `BuildKuTableInfo`
 * fills.
 */
#include "support/view_test.h"

namespace zentrix::test {
namespace {

class LibraryMatchView : public ViewTest {
 protected:
  LibraryMatchView() {
    bill.GetAt(1)->GetLibraryMatch().status = tagKUMATCH::kFullMatch;
    match.status = tagKUMATCH::kCodeMatch;
    match.itemName = L"回填土";
    match.differingFields = {L"name"};
    match.candidates = {{{L"name", L"回填方"}, {L"kuname", L"变电"}}};
    // B线路 is inserted before A通信, so the expected order by name cannot come from insertion.
    for (const CString library : {L"B线路", L"A通信"}) {
      match.libraries[library] = std::make_unique<tagKUMATCH>();
      match.libraries[library]->candidates = {{{L"name", L"回填"}, {L"kuname", library}}};
    }
  }

  void BuildTable(TextView gridName) {
    UseColumns({L"code", L"name"}, gridName);
    service.BuildKuTableInfo(&host.project, &grid, &bottom, table_name::kBill, &columns);
  }

  Lines CandidatesOf(int selectedRow) {
    BuildTable(L"清单库_左");
    // The selection is an index into the left grid, so that grid is built first; its columns are
    // then replaced by those of the candidates.
    standin::RowList right;
    columns = {{{L"order"}, {L"name"}, {L"kuname"}}, L"清单库_右"};
    service.BuildKuCandidateInfo(selectedRow, &grid, &right, &columns);
    return Shown(right);
  }

  standin::Table& bill = host.AddTable(unit_key::kTender, table_name::kBill,
                                       {Heading(L"01", L"土方"),
                                        {.code = L"0101", .name = L"挖土"},
                                        {.code = L"0102", .name = L"回填土"},
                                        Heading(L"", L"小计"),
                                        Heading(L"", L"合计")});
  // This must stay declared after `bill`, which its initialiser reads; both are ready before the
  // constructor's body runs.
  tagKUMATCH& match = bill.GetAt(2)->GetLibraryMatch();
  standin::RowList bottom;
};

TEST_F(LibraryMatchView, ListsUnmatchedBillsUnderTheirHeadingsOnTheLeft) {
  BuildTable(L"清单库_下_左");
  EXPECT_EQ(Shown(), (Lines{L"01|土方", L"0102|回填土"}));
  EXPECT_EQ(Shown(bottom), Lines{});
}

TEST_F(LibraryMatchView, MarksUnmatchedBillsInTheWholeTableBelow) {
  BuildTable(L"清单库_下");
  EXPECT_EQ(Shown(bottom),
            (Lines{L"01|土方", L"0101|挖土", L"!0102*|回填土*", L"|小计", L"|合计"}));
  EXPECT_EQ(Shown(), Lines{});
}

TEST_F(LibraryMatchView, NumbersTheCandidatesOfTheOwnLibraryAndThenOfTheOthersByName) {
  EXPECT_EQ(CandidatesOf(1), (Lines{L"1|回填方|变电", L"2|回填|A通信", L"3|回填|B线路"}));
  // Without an item name the own library's candidate disappears, and the numbering starts at 1
  // with the other libraries.
  match.itemName.clear();
  EXPECT_EQ(CandidatesOf(1), (Lines{L"1|回填|A通信", L"2|回填|B线路"}));
}

TEST_F(LibraryMatchView, ShowsNoCandidatesForASelectionOutsideTheGrid) {
  EXPECT_EQ(CandidatesOf(-1), Lines{});
  EXPECT_EQ(CandidatesOf(2), Lines{});
}

}  // namespace
}  // namespace zentrix::test
