// Small tables laid out from a seed, with the shapes that decide how a bid's lines pair with their
// counterparts: keys that recur within a section and across sections, sections with and without
// headings and 小计, a heading with the name of its first fee, a heading with an amount of its own
// and no fees, materials in groups, a summary with or without a 其中 line. Reshaped bids take the
// price limit's layout and lack a line, list lines or sections in another order, move a material
// into another group, or lack a section of the summary; they number a heading 二、, 二. or 二．,
// spell a name with a blank, a line break or brackets of the other width, and one bid of the
// project leaves a heading out, numbers it as a line (3 for 三), or names it after one of its
// fees. Sound bids repeat the limit, in another order where the order does not pair them, and
// number and spell as the reshaped ones do where the comparison reads both alike.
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
    // Where a bid leaves a heading out, or numbers it as a line, its fees fall into the section
    // before, and a fee that some bid lacks there would leave the view to guess which line meant
    // which row: such bids keep every fee.
    const auto edit = static_cast<HeadingEdit>(Draw(kHeadingEdits));
    const bool keepsEveryFee = edit == HeadingEdit::LeftOut || edit == HeadingEdit::NumberedAsLine;
    for (std::size_t n = 0; n < bids_.size(); ++n) {
      bids_[n] = sound_ ? Reordered(limit_, n > 0) : Reshaped(limit_, keepsEveryFee);
      Rewrite(bids_[n].fees, sound_);
    }
    if (!sound_) EditHeading(bids_[Draw(bids_.size())].fees, edit);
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
    CString spelling;  // As the holder writes the name; empty for as it is.
  };
  // How a holder writes a section's heading.
  enum class Written { AsHeading, LeftOut, AsLine };
  struct Section {
    int meant = 0;    // Its place among the limit's sections.
    CString heading;  // Empty for none.
    bool headingIsLine = false;
    bool closed = true;  // By 小计.
    std::vector<Line> lines;
    int ownValue = 0;  // Of a heading without fees.
    Written written = Written::AsHeading;
    CString numeralEnd;       // 、, . or ．, after the heading's numeral.
    CString headingSpelling;  // As the holder writes it; empty for as it is.
  };
  // The edits of a heading that change what a bid's lines read as their sections, made to one bid
  // of the project at most, so that each line still tells which section it belongs to.
  enum class HeadingEdit { None, LeftOut, NumberedAsLine, NamedAsFee };
  static constexpr std::size_t kHeadingEdits = 4;
  // One layout of the tables.
  struct Layout {
    std::vector<Section> fees;
    std::vector<Line> bills;
    std::vector<Section> materials;  // A group each.
    std::vector<Line> summary;       // Of kSummaryLines; the whole price follows.
  };

  static constexpr TextView kFeeNames[] = {L"社会保险费", L"住房公积金", L"安全文明施工费",
                                           L"临时设施费", L"工程排污费（含噪声）"};
  static constexpr TextView kTax = L"税金";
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

  // Sections with headings and 小计, with headings alone, closed by 小计 alone, or one list of
  // fees. Headed sections may end in the tax, a heading with an amount of its own.
  void LayOutFees() {
    enum { Headed, HeadedOnly, Closed, Flat };
    const int kind = Draw(4);
    const int sections = kind == Flat ? 1 : 1 + Draw(3);
    for (int s = 0; s < sections; ++s) {
      Section section{.meant = s, .closed = kind == Headed || kind == Closed};
      const int lines = 1 + Draw(4);
      for (int l = 0; l < lines; ++l) {
        section.lines.push_back({Draw(std::size(kFeeNames)), Value()});
      }
      if (kind == Headed || kind == HeadedOnly) {
        const bool takesItsFeesName = Draw(4) == 0 && s == sections - 1;
        section.heading =
            takesItsFeesName ? CString(kFeeNames[section.lines[0].name]) : CString(kHeadings[s]);
        section.headingIsLine = Toss();
      }
      limit_.fees.push_back(std::move(section));
    }
    if ((kind == Headed || kind == HeadedOnly) && Toss()) {
      limit_.fees.push_back({.meant = sections,
                             .heading = CString(kTax),
                             .headingIsLine = Toss(),
                             .closed = false,
                             .ownValue = Value()});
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

  Layout Reshaped(Layout layout, bool keepsEveryFee) {
    if (!keepsEveryFee && Toss()) DropOne(layout.fees[Draw(layout.fees.size())].lines);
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

  // Numbers a heading otherwise, and spells a name otherwise, as the comparison reads alike. A
  // sound bid keeps the brackets of its names, and the spelling of its headings, which the
  // comparison of fee tables tells apart.
  void Rewrite(std::vector<Section>& sections, bool isSound) {
    constexpr TextView kNumeralEnds[] = {L"、", L".", L"．"};
    std::vector<Section*> headed;
    for (Section& section : sections) {
      if (!section.heading.empty()) headed.push_back(&section);
    }
    if (!headed.empty() && Toss()) {
      headed[Draw(headed.size())]->numeralEnd =
          CString(kNumeralEnds[Draw(std::size(kNumeralEnds))]);
    }
    if (!Toss()) return;
    Section& section = sections[Draw(sections.size())];
    if (!isSound && !section.heading.empty() && (section.lines.empty() || Toss())) {
      section.headingSpelling = Respelt(section.heading, isSound);
    } else if (!section.lines.empty()) {
      Line& line = section.lines[Draw(section.lines.size())];
      line.spelling = Respelt(kFeeNames[line.name], isSound);
    }
  }

  // A blank, a full-width blank or a line break within the name, or its brackets in the other
  // width.
  CString Respelt(TextView name, bool keepsBrackets) {
    CString spelling(name);
    if (!keepsBrackets && Contains(spelling, L"（") && Toss()) {
      return ReplaceAll(ReplaceAll(spelling, L"（", L"("), L"）", L")");
    }
    constexpr TextView kBlanks[] = {L" ", L"　", L"\n"};
    spelling.insert(1 + Draw(spelling.size() - 1), kBlanks[Draw(std::size(kBlanks))]);
    return spelling;
  }

  // Leaves a heading out, numbers it as a line, or names it after its first fee, where that heading
  // can be told from the others all the same: a heading numbered as a line carries no fee's name
  // and is a line to the host in every table, and a heading named after its fee is the only one of
  // that name.
  void EditHeading(std::vector<Section>& sections, HeadingEdit edit) {
    std::vector<Section*> candidates;
    for (Section& section : sections) {
      if (CanEdit(section, edit, sections)) candidates.push_back(&section);
    }
    if (candidates.empty()) return;
    Section& section = *candidates[Draw(candidates.size())];
    if (edit == HeadingEdit::NamedAsFee) {
      section.heading = CString(kFeeNames[section.lines[0].name]);
      section.headingSpelling.clear();
    } else {
      section.written = edit == HeadingEdit::LeftOut ? Written::LeftOut : Written::AsLine;
    }
  }

  static bool CanEdit(const Section& section, HeadingEdit edit,
                      const std::vector<Section>& sections) {
    if (section.heading.empty()) return false;
    switch (edit) {
      case HeadingEdit::None:
        return false;
      case HeadingEdit::LeftOut:
        return !section.lines.empty();
      case HeadingEdit::NumberedAsLine:
        return section.headingIsLine &&
               std::ranges::find(kFeeNames, section.heading) == std::end(kFeeNames);
      case HeadingEdit::NamedAsFee:
        return !section.lines.empty() && std::ranges::none_of(sections, [&](const Section& other) {
          return other.heading == kFeeNames[section.lines[0].name];
        });
    }
    return false;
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
    constexpr TextView kHeadingOrders[] = {L"一", L"二", L"三", L"四"};
    const auto spelt = [](const CString& spelling, TextView name) {
      return spelling.empty() ? CString(name) : spelling;
    };
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const Section& section = sections[s];
      int sum = section.ownValue;
      for (const Line& line : section.lines) sum += line.value;
      if (!section.heading.empty() && section.written != Written::LeftOut) {
        const CString order = section.written == Written::AsLine
                                  ? std::to_wstring(s + 1)
                                  : Concat(kHeadingOrders[s], section.numeralEnd);
        rows.push_back(
            Meant(Fee(order, spelt(section.headingSpelling, section.heading), price(sum)),
                  section.meant, /*isHeading=*/true, section.heading));
        if (!section.headingIsLine) rows.back().type = ItemType::Heading;
      }
      for (std::size_t l = 0; l < section.lines.size(); ++l) {
        const Line& line = section.lines[l];
        rows.push_back(Meant(Fee(std::to_wstring(l + 1), spelt(line.spelling, kFeeNames[line.name]),
                                 price(line.value)),
                             section.meant, /*isHeading=*/false, kFeeNames[line.name]));
      }
      if (section.closed) {
        rows.push_back(MeantAsWritten(Fee(L"", row_name::kSubtotal, price(sum)), section.meant));
      }
      total += sum;
    }
    rows.push_back(
        MeantAsWritten(Fee(row_name::kTotal, row_name::kTotal, price(total)), kTotalSection));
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
      rows.push_back(MeantAsWritten(Fee(carried ? L"2.1" : std::to_wstring(rows.size() + 1),
                                        kSummaryLines[line.name], price(line.value)),
                                    0));
      if (!carried) total += line.value;
    }
    rows.push_back(MeantAsWritten(Fee(row_name::kTotal, L"投标报价", price(total)), 0));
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
