// Small tables laid out from a seed, with the shapes that decide how a bid's lines pair with their
// counterparts: keys that recur within a section and across sections, sections with and without
// headings, a heading with the name of its first fee, materials in groups, a summary with or
// without a 其中 line. Reshaped bids take the price limit's layout and lack a line, list lines or
// sections in another order, move a material into another group, or lack a section of the
// summary. Sound bids repeat the limit, in another order where the order does not pair them.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <random>
#include <vector>

#include "builders/every_view.h"

namespace zentrix::test {

class GeneratedTables {
 public:
  static inline const TableCase kTables[] = {
      {table_name::kFeesAndTax, kFeeTable, true},
      {table_name::kBuildingBill, kBillTable},
      {table_name::kOwnerPurchases, kMaterialTable},
      {table_name::kBidSummary, kSummaryTable, true},
  };

  enum class Bids { Reshaped, Sound };

  GeneratedTables(unsigned seed, Bids bids) : random_(seed), sound_(bids == Bids::Sound) {
    LayOutFees();
    LayOutBills();
    LayOutMaterials();
    LayOutSummary();
    for (std::size_t n = 0; n < bids_.size(); ++n) {
      bids_[n] = sound_ ? Reordered(limit_, n > 0) : Reshaped(limit_);
    }
  }

  // Reshaped bids price each line at 11 and 12 tenths of the limit's, and the tender has no
  // prices. Sound bids, and the tender, have the limit's prices.
  std::vector<Row> RowsOf(const TableCase& table, Holder holder) const {
    constexpr int kLimitTenths = 10;
    const int bidTenths = sound_ ? kLimitTenths : kLimitTenths + 1;
    switch (holder) {
      case Holder::Tender:
        return Rows(table, limit_, sound_ ? kLimitTenths : 0);
      case Holder::PriceLimit:
        return Rows(table, limit_, kLimitTenths);
      case Holder::FirstBidder:
        return Rows(table, bids_[0], bidTenths);
      case Holder::SecondBidder:
        return Rows(table, bids_[1], sound_ ? bidTenths : bidTenths + 1);
    }
    return {};
  }

 private:
  struct Line {
    int name = 0;  // An index into the table's names.
    int value = 0;
  };
  struct Section {
    CString heading;  // Empty for none.
    bool headingIsLine = false;
    bool closed = true;  // By 小计.
    std::vector<Line> lines;
  };
  // One layout of the tables.
  struct Layout {
    std::vector<Section> fees;
    std::vector<Line> bills;
    std::vector<Section> materials;  // A group each.
    std::vector<Line> summary;       // Of kSummaryLines; the whole price follows.
  };

  static constexpr TextView kFeeNames[] = {L"社会保险费", L"住房公积金", L"安全文明施工费",
                                           L"临时设施费"};
  static constexpr TextView kHeadings[] = {L"建筑规费项目", L"安装规费项目", L"其他规费项目"};
  static constexpr TextView kBillCodes[] = {L"010101001001", L"010101002001", L"010401001001"};
  static constexpr std::array<TextView, 2> kMaterials[] = {{L"电力电缆", L"YJV22-3×300"},
                                                           {L"变压器", L"SZ-50000/110"},
                                                           {L"钢芯铝绞线", L"JL/G1A-240/30"}};
  static constexpr TextView kGroups[] = {L"建筑", L"安装"};
  // The sections of the sub-cost view in their order, and a line that one of them carries.
  static constexpr TextView kSummaryLines[] = {
      L"分部分项工程费", L"措施项目费", L"其中：安全文明施工费", L"其他项目费", L"规费及税金"};
  static constexpr int kCarriedLine = 2;
  static constexpr int kValueStep = 10;
  static constexpr int kMostValueSteps = 50;

  // One of 0 to `count` - 1. The engine's output is the same in every standard library, and so,
  // drawn this way, is a seed's layout.
  int Draw(std::size_t count) { return static_cast<int>(random_() % count); }
  bool Toss() { return Draw(2) == 0; }
  int Value() { return kValueStep * (1 + Draw(kMostValueSteps)); }

  // Sections with headings and 小计, sections closed by 小计 alone, or one list of fees.
  void LayOutFees() {
    enum { Headed, Closed, Flat };
    const int kind = Draw(3);
    const int sections = kind == Flat ? 1 : 1 + Draw(3);
    for (int s = 0; s < sections; ++s) {
      Section section{.closed = kind != Flat};
      const int lines = 1 + Draw(4);
      for (int l = 0; l < lines; ++l) {
        section.lines.push_back({Draw(std::size(kFeeNames)), Value()});
      }
      if (kind == Headed) {
        const bool takesItsFeesName = Draw(4) == 0 && s == sections - 1;
        section.heading =
            takesItsFeesName ? CString(kFeeNames[section.lines[0].name]) : CString(kHeadings[s]);
        section.headingIsLine = Toss();
      }
      limit_.fees.push_back(std::move(section));
    }
  }

  void LayOutBills() {
    const int lines = 3 + Draw(4);
    for (int l = 0; l < lines; ++l) limit_.bills.push_back({Draw(std::size(kBillCodes)), Value()});
  }

  // Each material stands in one group, once or twice.
  void LayOutMaterials() {
    limit_.materials.resize(std::size(kGroups));
    for (int m = 0; m < static_cast<int>(std::size(kMaterials)); ++m) {
      auto& group = limit_.materials[Draw(std::size(kGroups))].lines;
      for (int repeat = Draw(2); repeat >= 0; --repeat) group.push_back({m, Value()});
    }
  }

  void LayOutSummary() {
    for (int line = 0; line < static_cast<int>(std::size(kSummaryLines)); ++line) {
      if (line != kCarriedLine || Toss()) limit_.summary.push_back({line, Value()});
    }
  }

  // The same lines, the fees of a section and, where `swapsSections`, the headed sections in
  // another order. Lines of one name keep their order among themselves, so that each still stands
  // at its place. The comparison with the tender gives the rows after the building and the
  // installation section to whichever of the two comes last, so the bid that the views of one bid
  // show keeps its sections in their order.
  Layout Reordered(Layout layout, bool swapsSections) {
    for (Section& section : layout.fees) ReorderNames(section.lines);
    if (swapsSections && layout.fees.size() > 1 && !layout.fees[0].heading.empty() && Toss()) {
      std::swap(layout.fees[0], layout.fees[1]);
    }
    return layout;
  }

  void ReorderNames(std::vector<Line>& lines) {
    std::array<int, std::size(kFeeNames)> ranks{};
    for (int& rank : ranks) rank = Draw(ranks.size());
    std::ranges::stable_sort(lines, {}, [&](const Line& line) { return ranks[line.name]; });
  }

  Layout Reshaped(Layout layout) {
    if (Toss()) DropOne(layout.fees[Draw(layout.fees.size())].lines);
    if (Toss()) Shuffle(layout.fees[Draw(layout.fees.size())].lines);
    if (layout.fees.size() > 1 && !layout.fees[0].heading.empty() && Toss()) {
      std::swap(layout.fees[0], layout.fees[1]);
    }
    if (Toss()) DropOne(layout.bills);
    if (Toss()) Shuffle(layout.bills);
    if (Toss()) MoveAMaterial(layout.materials);
    if (Toss()) DropOne(layout.materials[Draw(layout.materials.size())].lines);
    if (Toss()) DropOne(layout.summary);
    if (Toss()) std::swap(layout.summary[0], layout.summary[1 + Draw(layout.summary.size() - 1)]);
    return layout;
  }

  void DropOne(std::vector<Line>& lines) {
    if (!lines.empty()) lines.erase(lines.begin() + Draw(lines.size()));
  }

  void Shuffle(std::vector<Line>& lines) {
    for (std::size_t i = lines.size(); i > 1; --i) std::swap(lines[i - 1], lines[Draw(i)]);
  }

  // Every line of one material, to the end of the group after its own.
  void MoveAMaterial(std::vector<Section>& groups) {
    const int material = Draw(std::size(kMaterials));
    for (std::size_t g = 0; g < groups.size(); ++g) {
      auto& lines = groups[g].lines;
      const auto isMoved = [&](const Line& line) { return line.name == material; };
      if (std::ranges::none_of(lines, isMoved)) continue;
      auto& other = groups[(g + 1) % groups.size()].lines;
      std::ranges::copy_if(lines, std::back_inserter(other), isMoved);
      std::erase_if(lines, isMoved);
      return;
    }
  }

  static std::vector<Row> Rows(const TableCase& table, const Layout& layout, int tenths) {
    const auto price = [tenths](int value) {
      return tenths == 0 ? CString() : std::to_wstring(value * tenths / 10);
    };
    if (table.name == table_name::kFeesAndTax) return FeeRows(layout.fees, price);
    if (table.name == table_name::kBuildingBill) return BillRows(layout.bills, price);
    if (table.name == table_name::kBidSummary) return SummaryRows(layout.summary, price);
    return MaterialRows(layout.materials, price);
  }

  static std::vector<Row> FeeRows(const std::vector<Section>& sections, const auto& price) {
    std::vector<Row> rows;
    int total = 0;
    constexpr TextView kHeadingOrders[] = {L"一", L"二", L"三"};
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const Section& section = sections[s];
      int sum = 0;
      for (const Line& line : section.lines) sum += line.value;
      if (!section.heading.empty()) {
        rows.push_back(Fee(kHeadingOrders[s], section.heading, price(sum)));
        if (!section.headingIsLine) rows.back().type = ItemType::Heading;
      }
      for (std::size_t l = 0; l < section.lines.size(); ++l) {
        const Line& line = section.lines[l];
        rows.push_back(Fee(std::to_wstring(l + 1), kFeeNames[line.name], price(line.value)));
      }
      if (section.closed) rows.push_back(Fee(L"", row_name::kSubtotal, price(sum)));
      total += sum;
    }
    rows.push_back(Fee(row_name::kTotal, row_name::kTotal, price(total)));
    return rows;
  }

  static std::vector<Row> BillRows(const std::vector<Line>& lines, const auto& price) {
    constexpr int kAmount = 10;
    std::vector<Row> rows = {Heading(L"010101", L"土方工程")};
    int total = 0;
    for (const Line& line : lines) {
      rows.push_back({.code = CString(kBillCodes[line.name]),
                      .name = L"挖土",
                      .unit = L"m3",
                      .amount = std::to_wstring(kAmount),
                      .price = price(line.value),
                      .total = price(line.value * kAmount),
                      .fields = {{L"keybillcomprice", std::to_wstring(line.value)}}});
      total += line.value * kAmount;
    }
    rows.push_back({.order = CString(row_name::kTotal),
                    .name = CString(row_name::kTotal),
                    .total = price(total),
                    .type = ItemType::Heading});
    return rows;
  }

  static std::vector<Row> SummaryRows(const std::vector<Line>& lines, const auto& price) {
    std::vector<Row> rows;
    int total = 0;
    for (const Line& line : lines) {
      const bool carried = line.name == kCarriedLine;
      rows.push_back(Fee(carried ? L"2.1" : std::to_wstring(rows.size() + 1),
                         kSummaryLines[line.name], price(line.value)));
      if (!carried) total += line.value;
    }
    rows.push_back(Fee(row_name::kTotal, L"投标报价", price(total)));
    return rows;
  }

  static std::vector<Row> MaterialRows(const std::vector<Section>& groups, const auto& price) {
    constexpr int kAmount = 2;
    std::vector<Row> rows;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      rows.push_back({.name = CString(kGroups[g]), .type = ItemType::Heading});
      for (const Line& line : groups[g].lines) {
        rows.push_back({.unit = L"台",
                        .amount = std::to_wstring(kAmount),
                        .total = price(line.value * kAmount),
                        .material = CString(kMaterials[line.name][0]),
                        .materialType = CString(kMaterials[line.name][1]),
                        .avePrice = price(line.value)});
      }
    }
    return rows;
  }

  std::mt19937 random_;
  bool sound_;
  Layout limit_;
  std::array<Layout, std::size(kEveryBidder)> bids_;
};

// An invariant of the views held over the tables laid out from the seed of each instance.
template <class Invariant, GeneratedTables::Bids kBids>
class SeededTables : public Invariant, public testing::WithParamInterface<unsigned> {
 protected:
  SeededTables() : tables_(GetParam(), kBids) {
    this->AddProject(GeneratedTables::kTables, [this](const TableCase& table, Holder holder) {
      return tables_.RowsOf(table, holder);
    });
  }

  GeneratedTables tables_;
};

// Four hundred tables, four from each seed, in the edition that shows every view its usual way.
inline constexpr unsigned kSeeds = 100;
inline constexpr int kGeneratedEditions[] = {0};

}  // namespace zentrix::test
