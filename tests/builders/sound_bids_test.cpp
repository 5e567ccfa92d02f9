// A bid that repeats the tender and the price limit, or that its rivals repeat, is sound in every
// view: nothing is lacking, added or changed, no difference is flagged and no finding is filed.
// So is a bid that lists the fees of a section, or the sections of a table, in another order, and
// one that numbers its headings 一、 or 一. or writes a full-width blank into a fee's name. The
// comparison with the tender gives the rows after the building and the installation section to
// whichever of the two comes last, so the bid that the views of one bid show keeps its sections
// in their order.
// The same-price view is left out: what it flags and marks is equal prices.
#include "builders/every_view.h"
#include "builders/generated_tables.h"

namespace zentrix::test {
namespace {

class CleanViews : public EveryView {
 protected:
  // What a view shows that a sound bid should not give it.
  Lines Objections(const ViewCase& view) const {
    Lines objections;
    if (view.findsEqualPrices) return objections;
    for (int i = 0; i < grid.GetCount(); ++i) {
      const CQuanRow& row = *grid.GetAt(i);
      const CString at = Concat(L"row ", std::to_wstring(i), L": ");
      if (!row.GetText(L"A").empty())
        objections.push_back(Concat(at, L"marked ", row.GetText(L"A")));
      if (!row.NormalFlag()) objections.push_back(Concat(at, L"not normal"));
      for (const auto& [key, cell] : row.GetCells()) {
        if (!cell.flag) objections.push_back(Concat(at, L"flags ", key));
      }
    }
    for (const CString& node : Tree()) objections.push_back(Concat(L"files ", node));
    return objections;
  }
};

class SoundBids : public CleanViews, public testing::WithParamInterface<int> {
 protected:
  SoundBids() {
    AddProject({.bids = {Shape{.reordersFees = true, .numeralEnd = L".", .respellsFees = true},
                         Shape{.reordersSections = true, .numeralEnd = L"、"}}});
  }
};

// An instance for each edition, so that they run side by side.
TEST_P(SoundBids, LeaveEveryViewClean) {
  ExpectNoObjections([&](const ViewCase& view, const TableCase&) { return Objections(view); },
                     std::array{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, SoundBids, testing::ValuesIn(kViewEditions),
                         testing::PrintToStringParamName());

// The same over four hundred tables laid out from seeds, an instance for each seed.
using GeneratedSoundBids = SeededTables<CleanViews, GeneratedTables::Bids::Sound>;

TEST_P(GeneratedSoundBids, LeaveEveryViewClean) {
  ExpectNoObjections([&](const ViewCase& view, const TableCase&) { return Objections(view); },
                     kGeneratedEditions);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedSoundBids, testing::Range(0U, kSeeds));

}  // namespace
}  // namespace zentrix::test
