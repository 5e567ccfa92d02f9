// Every value of every bid item is shown, in the bidder's own columns, on the row of the item's own
// counterpart, however often its name recurs in the table.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "builders/core/columns.h"
#include "builders/every_view.h"

namespace zentrix::test {
namespace {

class BidderValues : public EveryView {
 protected:
  // Each bidder prices every item differently, and differently from the other.
  BidderValues() { AddProject(std::array{11, 12}); }

  // The position of a row's item in its table.
  static int PositionOf(const IWorkItem& item) {
    const IQuantityMgr& table = item.GetQuantityMgr();
    for (int i = 0; i < table.GetCount(); ++i) {
      if (table.GetAt(i) == &item) return i;
    }
    return -1;
  }

  // Each bid, by the prefix of its columns.
  std::vector<std::pair<CString, const IQuantityMgr*>> BidsShown(Shows shows,
                                                                 const CString& table) {
    std::vector<std::pair<CString, const IQuantityMgr*>> bids;
    if (shows == Shows::FirstBidAlone) {
      bids.emplace_back(L"", host.project.GetQuantityMgr(UnitIdOf(kEveryBidder[0]), table));
    }
    if (shows == Shows::FirstBid) {
      bids.emplace_back(side::kBid, host.project.GetQuantityMgr(UnitIdOf(kEveryBidder[0]), table));
    }
    if (shows == Shows::PriceLimit) {
      bids.emplace_back(side::kBid, host.project.GetQuantityMgr(unit_key::kPriceLimit, table));
    }
    if (shows == Shows::EveryBid) {
      for (const TextView bidder : kEveryBidder) {
        bids.emplace_back(CString(bidder), host.project.GetQuantityMgr(UnitIdOf(bidder), table));
      }
    }
    return bids;
  }

  // A bid item's value that the row of its counterpart does not show, and a bid item whose
  // counterpart has no row in a view that shows every item of the table.
  Lines Misplaced(const ViewCase& view, const TableCase& table) {
    Lines misplaced;
    if (view.billsOnly && table.isFeeTable) return misplaced;
    for (const auto& [prefix, bid] : BidsShown(view.shows, table.name)) {
      std::set<int> positionsShown;
      for (int r = 0; r < grid.GetCount(); ++r) {
        const int position = CounterpartOf(*grid.GetAt(r), *bid, table);
        if (position < 0) continue;
        positionsShown.insert(position);
        AddMisplacedValues(r, prefix, *bid->GetAt(position), misplaced);
      }
      if (!view.showsEveryItem || grid.GetCount() == 0) continue;
      for (int i = 0; i < bid->GetCount(); ++i) {
        if (IsShownItem(*bid->GetAt(i), table) && !positionsShown.contains(i)) {
          misplaced.push_back(Concat(prefix, L" item ", std::to_wstring(i), L" has no row"));
        }
      }
    }
    return misplaced;
  }

  // The position in `bid` of the item whose counterpart the row shows; -1 for none. The tables of
  // the project hold their counterparts at equal positions.
  static int CounterpartOf(const CQuanRow& row, const IQuantityMgr& bid, const TableCase& table) {
    const IWorkItem* source = row.GetSourceItem();
    if (!source) return -1;
    const int position = PositionOf(*source);
    if (position < 0 || position >= bid.GetCount()) return -1;
    return IsShownItem(*bid.GetAt(position), table) ? position : -1;
  }

  void AddMisplacedValues(int r, const CString& prefix, const IWorkItem& counterpart,
                          Lines& misplaced) const {
    const CQuanRow& row = *grid.GetAt(r);
    // A view that shows the bid's own table alone shows it under the bare field keys.
    const bool alone =
        prefix.empty() || (prefix == side::kBid && row.GetSourceItem() == &counterpart);
    for (const TextView field : kShownFields) {
      const CString key = alone ? CString(field) : Concat(prefix, L".", field);
      const CString& value = counterpart.GetField(field);
      if (value.empty() || !HasColumn(key) || row.GetText(key) == value) continue;
      misplaced.push_back(Concat(L"row ", std::to_wstring(r), L" shows ", key, L" ",
                                 row.GetText(key), L" for ", value));
    }
  }

  // A bill item, unless a bill's row holds nothing that names it: the tender's such row has no
  // row in a view, and neither has the bid's.
  static bool IsShownItem(const IWorkItem& item, const TableCase& table) {
    if (item.GetItemType() != ItemType::Bill) return false;
    return table.traits.kind != TableKind::Bill || table.traits.materialKind ||
           !item.GetCode().empty() || !item.GetName().empty() || !item.GetCharacter().empty();
  }

  bool HasColumn(TextView key) const {
    return std::ranges::any_of(columns.columns,
                               [&](const tagGRIDCOLUMN& column) { return column.key == key; });
  }
};

TEST_F(BidderValues, StandOnTheRowsOfTheirOwnCounterparts) {
  ForEveryView([&](const ViewCase& view, const TableCase& table, const testing::Message& name) {
    const Lines misplaced = Misplaced(view, table);
    EXPECT_TRUE(misplaced.empty()) << Describe(name, misplaced);
  });
}

}  // namespace
}  // namespace zentrix::test
