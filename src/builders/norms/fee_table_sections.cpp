#include "builders/norms/fee_table_sections.h"

#include <algorithm>
#include <cstddef>

#include "frame/rows.h"
#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

constexpr TextView kSectionNumerals = L"一二三四五六七八九十";

bool IsTotal(const IWorkItem& row) {
  return row.GetOrder() == row_name::kTotal ||
         CCommToolkit::FilterSpecialChar(row.GetName()) == row_name::kTotal;
}

bool IsSubtotal(const IWorkItem& row) {
  return row.GetOrder() == row_name::kSubtotal ||
         CCommToolkit::FilterSpecialChar(row.GetName()).starts_with(row_name::kSubtotal);
}

bool HasSectionNumber(const IWorkItem& row) {
  const CString order = CCommToolkit::FilterSpecialChar(row.GetOrder());
  return !order.empty() && order.find_first_not_of(kSectionNumerals) == CString::npos;
}

bool IsSectionHeading(const IWorkItem& row) {
  return !IsSubtotal(row) && (IsHeading(row) || HasSectionNumber(row));
}

// Where the bid's sections of one name find the baseline's, the n-th with the n-th.
std::vector<int> PairByName(const std::vector<SectionName>& baseline,
                            const std::vector<SectionName>& bid) {
  const auto pairsByName = [](const SectionName& name) {
    return name.kind != SectionName::Kind::Unheaded;
  };
  TextMap<std::vector<int>> headed;
  std::vector<int> totals;
  for (int i = 0; i < std::ssize(baseline); ++i) {
    if (baseline[i].kind == SectionName::Kind::Total) totals.push_back(i);
    if (baseline[i].kind == SectionName::Kind::Headed) headed[baseline[i].heading].push_back(i);
  }
  TextMap<std::size_t> headedTaken;
  std::size_t totalsTaken = 0;
  std::vector<int> paired(bid.size(), -1);
  for (std::size_t i = 0; i < bid.size(); ++i) {
    if (!pairsByName(bid[i])) continue;
    const bool isTotal = bid[i].kind == SectionName::Kind::Total;
    const std::vector<int>* namesakes = &totals;
    std::size_t* taken = &totalsTaken;
    if (!isTotal) {
      const auto found = headed.find(bid[i].heading);
      if (found == headed.end()) continue;
      namesakes = &found->second;
      taken = &headedTaken[bid[i].heading];
    }
    if (*taken < namesakes->size()) paired[i] = (*namesakes)[(*taken)++];
  }
  return paired;
}

}  // namespace

int SectionWalk::Enter(const IWorkItem& row) {
  int section = static_cast<int>(sections_.size()) - 1;
  if (IsTotal(row)) {
    section = Open({.kind = SectionName::Kind::Total});
  } else if (IsSectionHeading(row)) {
    section = Open({.kind = SectionName::Kind::Headed,
                    .heading = CCommToolkit::FilterSpecialChar(row.GetName())});
  } else if (isClosed_) {
    section = Open({});
  }
  isClosed_ = IsSubtotal(row);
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
