// A bid that repeats the tender and the price limit, or that its rivals repeat, is sound in every
// view: nothing is lacking, added or changed, no difference is flagged and no finding is filed.
// The same-price view is left out: what it flags and marks is equal prices.
#include "builders/every_view.h"

namespace zentrix::test {
namespace {

class SoundBids : public EveryView {
 protected:
  SoundBids() { AddProject(std::array{10, 10}); }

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

TEST_F(SoundBids, LeaveEveryViewClean) {
  ForEveryView([&](const ViewCase& view, const TableCase&, const testing::Message& name) {
    const Lines objections = Objections(view);
    EXPECT_TRUE(objections.empty()) << Describe(name, objections);
  });
}

}  // namespace
}  // namespace zentrix::test
