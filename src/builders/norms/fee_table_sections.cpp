/*
 * Numbers the sections of a fee table as its rows are read in order, then matches the sections of
 * two such tables. SectionWalk opens a section at a total, at a heading or at the first row after
 * a subtotal, and otherwise stays in the last one. PairSections matches by kind and heading first,
 * then pairs in order what is left.
 */
#include "builders/norms/fee_table_sections.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

#include "frame/rows.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kSectionNumerals = L"一二三四五六七八九十";
// Tables write a section's numeral alone, or follow it with one of these.
constexpr TextView kNumeralEnds = L"、.．";

// `name` is the row's name as the comparison reads it.
bool IsTotal(const IWorkItem& row, TextView name) {
  return row.GetOrder() == row_name::kTotal || name == row_name::kTotal;
}

bool IsSubtotal(const IWorkItem& row, TextView name) {
  // The name may go on after the word here, while a total's name must match whole.
  return row.GetOrder() == row_name::kSubtotal || name.starts_with(row_name::kSubtotal);
}

bool HasSectionNumber(const IWorkItem& row) {
  // Most orders hold no numeral at all, and need not be copied to tell.
  if (row.GetOrder().find_first_of(kSectionNumerals) == CString::npos) return false;
  const CString filtered = CCommToolkit::FilterSpecialChar(row.GetOrder());
  TextView order = filtered;
  // One closing mark at most is dropped: 一、 is left as 一 and counts, while 一.1 keeps its 1 and
  // does not.
  if (kNumeralEnds.find(order.back()) != TextView::npos) order.remove_suffix(1);
  return order.find_first_not_of(kSectionNumerals) == TextView::npos;
}

// The n-th of the bid's sections of one heading pairs with the baseline's n-th of that heading,
// and the total with the total.
std::vector<int> PairByName(const std::vector<SectionName>& baseline,
                            const std::vector<SectionName>& bid) {
  using Key = std::pair<SectionName::Kind, CString>;
  std::map<Key, std::vector<int>> namesakes;
  for (int i = 0; i < std::ssize(baseline); ++i) {
    namesakes[{baseline[i].kind, baseline[i].heading}].push_back(i);
  }
  std::map<Key, std::size_t> taken;
  std::vector<int> paired(bid.size(), -1);
  for (std::size_t i = 0; i < bid.size(); ++i) {
    // Left at -1 for PairSections, which pairs these in order together with the headings that
    // found no namesake.
    if (bid[i].kind == SectionName::Kind::Unheaded) continue;
    const Key key{bid[i].kind, bid[i].heading};
    const auto found = namesakes.find(key);
    std::size_t& n = taken[key];
    // With baseline headings A, B, A and bid headings A, A, A the result is 0, 2, -1.
    if (found != namesakes.end() && n < found->second.size()) paired[i] = found->second[n++];
  }
  return paired;
}

}  // namespace

bool IsSectionHeading(const IWorkItem& row, TextView name) {
  // A numbered subtotal still closes its section instead of opening one.
  return !IsSubtotal(row, name) && (IsHeading(row) || HasSectionNumber(row));
}

int SectionWalk::Enter(const IWorkItem& row, TextView name) {
  const bool closes = IsSubtotal(row, name);
  // This is -1 before the first row, but `isClosed_` starts out true, so that row opens a section
  // whatever it is.
  int section = static_cast<int>(sections_.size()) - 1;
  if (IsTotal(row, name)) {
    section = Open({.kind = SectionName::Kind::Total});
  } else if (IsSectionHeading(row, name)) {
    section = Open({.kind = SectionName::Kind::Headed, .heading = CString(name)});
    isDivided_ = true;
  } else if (isClosed_) {
    section = Open({});
  }
  // Set after the section is chosen, so that a subtotal falls in the section it closes.
  isClosed_ = closes;
  isDivided_ = isDivided_ || closes;
  return section;
}

int SectionWalk::Open(SectionName name) {
  sections_.push_back(std::move(name));
  return static_cast<int>(sections_.size()) - 1;
}

std::vector<int> PairSections(const std::vector<SectionName>& baseline,
                              const std::vector<SectionName>& bid) {
  std::vector<int> paired = PairByName(baseline, bid);
  std::vector<bool> baselinePaired(baseline.size(), false);
  for (const int section : paired) {
    if (section >= 0) baselinePaired[section] = true;
  }
  const auto isLeft = [](const SectionName& name, bool isPaired) {
    return !isPaired && name.kind != SectionName::Kind::Total;
  };
  // `next` only moves forward, which keeps the leftovers in table order. Baseline A, B, total and
  // bid B, C, total give 1, -1, 2 by name, and C then takes 0.
  std::size_t next = 0;
  for (std::size_t i = 0; i < bid.size(); ++i) {
    if (!isLeft(bid[i], paired[i] >= 0)) continue;
    while (next < baseline.size() && !isLeft(baseline[next], baselinePaired[next])) ++next;
    if (next == baseline.size()) break;
    paired[i] = static_cast<int>(next++);
  }
  return paired;
}

}  // namespace zentrix
