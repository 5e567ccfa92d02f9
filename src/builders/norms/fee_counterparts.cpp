#include "builders/norms/fee_counterparts.h"

#include <algorithm>
#include <array>
#include <span>

#include "frame/item_compare_helper.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// The keys that a row is found by, of those that the grid shows. `name` is the row's name as the
// comparison reads it.
CTextArray KeysOf(const IWorkItem& item, const CString& name, FeeCounterparts::Keys shown) {
  CTextArray keys;
  if (shown.order && IsOneOf(item.GetOrder(), {row_name::kSubtotal, row_name::kTotal})) {
    keys.push_back(item.GetOrder());
  }
  if (shown.name && std::ranges::find(keys, name) == keys.end()) keys.push_back(name);
  return keys;
}

// Bill rows, bill rows numbered as sections, and the others, headings among them. `name` is the
// row's name as the comparison reads it.
enum Kind : std::size_t { kBill, kNumberedBill, kOther };

Kind KindOf(const IWorkItem& item, TextView name) {
  if (!IsBillItem(item)) return kOther;
  return IsSectionHeading(item, name) ? kNumberedBill : kBill;
}

// The kinds of row that a line of this kind may take, in the order tried. Where the import makes a
// bill item of every row, a heading is told by its numeral alone: a heading that one side holds as
// a heading and the other as a bill item is the same heading, and a fee that one side numbers as
// a section and the other plainly is the same fee.
std::span<const Kind> KindsTried(Kind own) {
  static constexpr Kind kForBill[] = {kBill, kNumberedBill};
  static constexpr Kind kForNumberedBill[] = {kNumberedBill, kOther, kBill};
  static constexpr Kind kForOther[] = {kOther, kNumberedBill};
  switch (own) {
    case kBill:
      return kForBill;
    case kNumberedBill:
      return kForNumberedBill;
    case kOther:
      return kForOther;
  }
  return {};
}

}  // namespace

CString ComparedFeeName(TextView name) {
  CString spelling = CCommToolkit::FilterSpecialChar(name);
  CItemCompareHelper::NormalizeText(spelling);
  return spelling;
}

FeeCounterparts::Keys FeeCounterparts::KeysShownBy(const ColumnFields& columns) {
  const auto shows = [&columns](TextView fieldName) {
    return std::ranges::find(columns, fieldName, &CColumnFieldPair::field) != columns.end();
  };
  return {.order = shows(field::kOrder), .name = shows(field::kName)};
}

bool FeeCounterparts::Add(CQuanRow& row, Keys shown) {
  const IWorkItem& item = *row.GetSourceItem();
  const CString name = ComparedFeeName(item.GetName());
  const int section = walk_.Enter(item, name);
  const CTextArray keys = KeysOf(item, name, shown);
  for (const CString& key : keys) {
    const auto [found, isNew] = rows_[KindOf(item, name)].try_emplace(key, KeyRows{.run = runs_});
    if (isNew) ++runs_;
    std::vector<Counterpart>& rows = found->second.rows;
    const bool opensRun = rows.empty() || rows.back().section != section;
    rows.push_back({.section = section, .run = opensRun ? runs_++ : rows.back().run, .row = &row});
  }
  return !keys.empty();
}

FeeCounterparts::Pairing::Pairing(const FeeCounterparts& counterparts, const RowList& lines)
    : counterparts_(counterparts),
      lines_(lines),
      taken_(static_cast<std::size_t>(counterparts.runs_), 0) {
  SectionWalk walk;
  std::vector<int> ownSections;
  ownSections.reserve(lines.size());
  kinds_.reserve(lines.size());
  for (const IWorkItem* line : lines) {
    const CString name = ComparedFeeName(line->GetName());
    ownSections.push_back(walk.Enter(*line, name));
    kinds_.push_back(KindOf(*line, name));
  }
  bySection_ = counterparts.walk_.IsDivided() && walk.IsDivided();
  if (!bySection_) return;
  const std::vector<int> paired = PairSections(counterparts.walk_.Sections(), walk.Sections());
  sections_.reserve(lines.size());
  for (const int own : ownSections) sections_.push_back(paired[own]);
}

CQuanRow* FeeCounterparts::Pairing::Take(std::size_t line) {
  const IWorkItem& item = *lines_[line];
  const CString name = ComparedFeeName(item.GetName());
  CQuanRow* row = name.empty() ? nullptr : TakeUnder(line, name);
  return row ? row : TakeUnder(line, item.GetOrder());
}

CQuanRow* FeeCounterparts::Pairing::TakeNamesake(std::size_t line) {
  const CString name = ComparedFeeName(lines_[line]->GetName());
  return name.empty() ? nullptr : TakeUnder(line, name);
}

// The rows of one key are held in table order, and so by section.
std::span<const FeeCounterparts::Counterpart> FeeCounterparts::Pairing::InSection(
    std::span<const Counterpart> rows, int section) {
  if (section < 0) return {};
  const auto [first, last] = std::ranges::equal_range(rows, section, {}, &Counterpart::section);
  return {first, last};
}

bool FeeCounterparts::Pairing::Claim(const CQuanRow& row) { return paired_.insert(&row).second; }

// A line takes a row of its own kind, or else, where none is left, of the next kind that it may
// stand for.
CQuanRow* FeeCounterparts::Pairing::TakeUnder(std::size_t line, const CString& key) {
  for (const Kind kind : KindsTried(static_cast<Kind>(kinds_[line]))) {
    if (CQuanRow* row = TakeOfKind(line, kind, key)) return row;
  }
  return nullptr;
}

CQuanRow* FeeCounterparts::Pairing::TakeOfKind(std::size_t line, std::size_t kind,
                                               const CString& key) {
  const TextMap<KeyRows>& keys = counterparts_.rows_[kind];
  const auto found = keys.find(key);
  if (found == keys.end()) return nullptr;
  std::span<const Counterpart> rows = found->second.rows;
  int run = found->second.run;
  if (bySection_) {
    rows = InSection(rows, sections_[line]);
    if (rows.empty()) return nullptr;
    run = rows.front().run;
  }
  std::size_t& taken = taken_[static_cast<std::size_t>(run)];
  while (taken < rows.size()) {
    CQuanRow* row = rows[taken++].row;
    if (Claim(*row)) return row;
  }
  return nullptr;
}

}  // namespace zentrix
