#include "builders/norms/fee_counterparts.h"

#include <algorithm>

#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// The keys that a row is found by, of those that the grid shows.
CTextArray KeysOf(const IWorkItem& item, FeeCounterparts::Keys shown) {
  CTextArray keys;
  if (shown.order && IsOneOf(item.GetOrder(), {row_name::kSubtotal, row_name::kTotal})) {
    keys.push_back(item.GetOrder());
  }
  const CString name = CCommToolkit::FilterSpecialChar(item.GetName());
  if (shown.name && std::ranges::find(keys, name) == keys.end()) keys.push_back(name);
  return keys;
}

std::size_t KindOf(const IWorkItem& item) { return IsBillItem(item) ? 0 : 1; }

}  // namespace

FeeCounterparts::Keys FeeCounterparts::KeysShownBy(const ColumnFields& columns) {
  const auto shows = [&columns](TextView fieldName) {
    return std::ranges::find(columns, fieldName, &CColumnFieldPair::field) != columns.end();
  };
  return {.order = shows(field::kOrder), .name = shows(field::kName)};
}

bool FeeCounterparts::Add(CQuanRow& row, Keys shown) {
  const IWorkItem& item = *row.GetSourceItem();
  const auto section = static_cast<std::size_t>(walk_.Enter(item));
  if (section == sections_.size()) sections_.emplace_back();
  const CTextArray keys = KeysOf(item, shown);
  for (const CString& key : keys) {
    sections_[section][KindOf(item)][key].push_back(&row);
    wholeTable_[KindOf(item)][key].push_back(&row);
  }
  return !keys.empty();
}

FeeCounterparts::Pairing::Pairing(const FeeCounterparts& counterparts, const RowList& lines)
    : counterparts_(counterparts), lines_(lines) {
  SectionWalk walk;
  std::vector<int> ownSections;
  ownSections.reserve(lines.size());
  for (const IWorkItem* line : lines) ownSections.push_back(walk.Enter(*line));
  bySection_ = counterparts.walk_.IsDivided() && walk.IsDivided();
  if (!bySection_) return;
  const std::vector<int> paired = PairSections(counterparts.walk_.Sections(), walk.Sections());
  sections_.reserve(lines.size());
  for (const int own : ownSections) sections_.push_back(paired[own]);
}

CQuanRow* FeeCounterparts::Pairing::Take(std::size_t line) {
  const IWorkItem& item = *lines_[line];
  const CString name = RemoveEach(item.GetName(), {L"\n", L"\r", L" "});
  CQuanRow* row = name.empty() ? nullptr : TakeUnder(line, name);
  return row ? row : TakeUnder(line, item.GetOrder());
}

CQuanRow* FeeCounterparts::Pairing::TakeNamesake(std::size_t line) {
  const CString name = CCommToolkit::FilterSpecialChar(lines_[line]->GetName());
  return name.empty() ? nullptr : TakeUnder(line, name);
}

bool FeeCounterparts::Pairing::Claim(const CQuanRow& row) { return paired_.insert(&row).second; }

CQuanRow* FeeCounterparts::Pairing::TakeUnder(std::size_t line, const CString& key) {
  const int section = bySection_ ? sections_[line] : 0;
  if (section < 0) return nullptr;
  const RowsByKey& rowsByKey =
      bySection_ ? counterparts_.sections_[section] : counterparts_.wholeTable_;
  const TextMap<std::vector<CQuanRow*>>& keys = rowsByKey[KindOf(*lines_[line])];
  const auto rows = keys.find(key);
  if (rows == keys.end()) return nullptr;
  std::size_t& taken = taken_[&rows->second];
  while (taken < rows->second.size()) {
    CQuanRow* row = rows->second[taken++];
    if (Claim(*row)) return row;
  }
  return nullptr;
}

}  // namespace zentrix
