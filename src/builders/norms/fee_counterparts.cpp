#include "builders/norms/fee_counterparts.h"

#include <algorithm>
#include <span>

#include "checks/fees/fee_sections.h"
#include "frame/item_compare_helper.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

using Kind = FeeCounterparts::Kind;
using enum FeeCounterparts::Kind;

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

// `name` is the row's name as the comparison reads it.
Kind KindOf(const IWorkItem& item, TextView name) {
  if (!IsBillItem(item)) return kOther;
  return IsSectionHeading(item, name) ? kNumberedBill : kBill;
}

// The kinds of row that a line of this kind may take, its own first. Where the import makes a bill
// item of every row, a heading is told by its numeral alone: a heading that one side holds as a
// heading and the other as a bill item is the same heading, and a fee that one side numbers as a
// section and the other plainly is the same fee.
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

// The comparison sorts a fee table's sections into the parts of the works, and within a part reads
// a fee by its name up to a bracket, without the part's word in front. Empty for a section that is
// no part's by its heading, where names are read whole. `name` is the name as the comparison reads
// it, brackets half width.
CString NameWithinPart(TextView name, TextView heading) {
  for (const TextView part : {kBuildingPrefix, kInstallationPrefix}) {
    if (!heading.starts_with(part)) continue;
    if (name.starts_with(part)) name.remove_prefix(part.size());
    return CString(name.substr(0, name.find(L'(')));
  }
  return {};
}

}  // namespace

CString ComparedFeeName(TextView name) {
  // Most fees are named in ideographs alone, which have no case, width, blank or punctuation to
  // fold, and are read as they stand.
  const auto isIdeograph = [](wchar_t c) { return c >= L'\u4E00' && c <= L'\u9FFF'; };
  if (std::ranges::all_of(name, isIdeograph)) return CString(name);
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
  const Kind kind = KindOf(item, name);
  const CTextArray keys = KeysOf(item, name, shown);
  for (const CString& key : keys) AddUnder(rows_, key, section, kind, row);
  if (shown.name && kind == kBill) {
    const CString nameInPart = NameWithinPart(name, walk_.Sections()[section].heading);
    if (!nameInPart.empty()) AddUnder(rowsWithinPart_, nameInPart, section, kind, row);
  }
  return !keys.empty();
}

void FeeCounterparts::AddUnder(TextMap<KeyRows>& index, const CString& key, int section, Kind kind,
                               CQuanRow& row) {
  const auto [found, isNew] = index.try_emplace(key, KeyRows{.run = runs_});
  if (isNew) ++runs_;
  std::vector<Counterpart>& rows = found->second.rows;
  const bool opensRun = rows.empty() || rows.back().section != section;
  rows.push_back(
      {.section = section, .run = opensRun ? runs_++ : rows.back().run, .kind = kind, .row = &row});
}

FeeCounterparts::Pairing::Pairing(const FeeCounterparts& counterparts, const RowList& lines,
                                  Lookup lookup)
    : counterparts_(counterparts),
      lines_(lines),
      lookup_(lookup),
      rows_(lines.size(), nullptr),
      takenOfKind_(static_cast<std::size_t>(counterparts.runs_) * kKinds, 0),
      takenByKind_(static_cast<std::size_t>(counterparts.runs_) * kKinds, 0) {
  SectionWalk walk;
  std::vector<int> ownSections;
  ownSections.reserve(lines.size());
  kinds_.reserve(lines.size());
  names_.reserve(lines.size());
  for (const IWorkItem* line : lines) {
    names_.push_back(ComparedFeeName(line->GetName()));
    ownSections.push_back(walk.Enter(*line, names_.back()));
    kinds_.push_back(KindOf(*line, names_.back()));
  }
  bySection_ = counterparts.walk_.IsDivided() && walk.IsDivided();
  if (bySection_) {
    const std::vector<int> paired = PairSections(counterparts.walk_.Sections(), walk.Sections());
    sections_.reserve(lines.size());
    for (const int own : ownSections) sections_.push_back(paired[own]);
  }
  for (const Pass pass : {Pass::OwnKind, Pass::OtherKinds, Pass::AnySection}) {
    if (pass == Pass::AnySection && !bySection_) break;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!rows_[i]) rows_[i] = Take(i, pass);
    }
  }
  if (bySection_) TakeWithinParts(walk.Sections(), ownSections);
}

void FeeCounterparts::Pairing::TakeWithinParts(const std::vector<SectionName>& ownSections,
                                               const std::vector<int>& sectionOfLine) {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (rows_[i] || kinds_[i] != kBill) continue;
    const CString key =
        NameWithinPart(names_[i], ownSections[static_cast<std::size_t>(sectionOfLine[i])].heading);
    if (key.empty()) continue;
    const auto found = counterparts_.rowsWithinPart_.find(key);
    if (found != counterparts_.rowsWithinPart_.end()) {
      rows_[i] = TakeOfKind(i, found->second, kBill);
    }
  }
}

bool FeeCounterparts::Pairing::Claim(const CQuanRow& row) { return paired_.insert(&row).second; }

CQuanRow* FeeCounterparts::Pairing::Take(std::size_t line, Pass pass) {
  CQuanRow* row = names_[line].empty() ? nullptr : TakeUnder(line, names_[line], pass);
  if (row || lookup_ == Lookup::Name) return row;
  return TakeUnder(line, lines_[line]->GetOrder(), pass);
}

CQuanRow* FeeCounterparts::Pairing::TakeUnder(std::size_t line, const CString& key, Pass pass) {
  const auto found = counterparts_.rows_.find(key);
  if (found == counterparts_.rows_.end()) return nullptr;
  const KeyRows& keyRows = found->second;
  if (pass == Pass::AnySection) return TakeAnywhere(line, keyRows);
  const std::span<const Kind> kinds = KindsTried(kinds_[line]);
  for (const Kind kind : pass == Pass::OwnKind ? kinds.first(1) : kinds.subspan(1)) {
    if (CQuanRow* row = TakeOfKind(line, keyRows, kind)) return row;
  }
  return nullptr;
}

// The rows of one key are held in table order, and so by section.
CQuanRow* FeeCounterparts::Pairing::TakeOfKind(std::size_t line, const KeyRows& keyRows,
                                               Kind kind) {
  std::span<const Counterpart> rows = keyRows.rows;
  int run = keyRows.run;
  if (bySection_) {
    if (sections_[line] < 0) return nullptr;
    const auto [first, last] =
        std::ranges::equal_range(rows, sections_[line], {}, &Counterpart::section);
    if (first == last) return nullptr;
    rows = {first, last};
    run = first->run;
  }
  std::size_t& taken = takenOfKind_[static_cast<std::size_t>(run) * kKinds + kind];
  return TakeFirstFree(rows, taken, [kind](Kind rowKind) { return rowKind == kind; });
}

CQuanRow* FeeCounterparts::Pairing::TakeAnywhere(std::size_t line, const KeyRows& keyRows) {
  const std::span<const Kind> kinds = KindsTried(kinds_[line]);
  std::size_t& taken = takenByKind_[static_cast<std::size_t>(keyRows.run) * kKinds + kinds_[line]];
  return TakeFirstFree(keyRows.rows, taken, [kinds](Kind rowKind) {
    return std::ranges::find(kinds, rowKind) != kinds.end();
  });
}

template <class Admits>
CQuanRow* FeeCounterparts::Pairing::TakeFirstFree(std::span<const Counterpart> rows,
                                                  std::size_t& cursor, const Admits& admits) {
  while (cursor < rows.size()) {
    const Counterpart& counterpart = rows[cursor++];
    if (admits(counterpart.kind) && Claim(*counterpart.row)) return counterpart.row;
  }
  return nullptr;
}

}  // namespace zentrix
