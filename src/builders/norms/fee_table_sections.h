// A fee table lists its fees in sections: the rows under a heading, or the rows that a 小计 closes.
// Each section names its fees again, so the fees of two tables are told apart by their section,
// and sections are known by their heading. The total stands apart from them all.
#pragma once

#include <vector>

#include "host/quantities.h"
#include "host/text.h"

namespace zentrix {

struct SectionName {
  enum class Kind { Unheaded, Headed, Total };
  Kind kind = Kind::Unheaded;
  CString heading;  // As the comparison reads it; empty unless the section is headed.
};

// A heading is a row of that kind, or one numbered as fee tables number their sections (一, 二, …,
// or 一、, 一. and 一．), since a fee table may hold every row as a bill item. `name` is the row's
// name as the comparison reads it.
bool IsSectionHeading(const IWorkItem& row, TextView name);

// Follows a table's rows in order and tells which section each belongs to.
class SectionWalk {
 public:
  // The number of the row's section, counted from 0. `name` is the row's name as the comparison
  // reads it.
  int Enter(const IWorkItem& row, TextView name);

  // In table order.
  const std::vector<SectionName>& Sections() const { return sections_; }

  // True once a heading or a 小计 has been met. A table without either is one list of fees.
  bool IsDivided() const { return isDivided_; }

 private:
  int Open(SectionName name);

  std::vector<SectionName> sections_;
  bool isDivided_ = false;
  bool isClosed_ = true;  // The next row that is no heading opens a section of its own.
};

// For each of the bid's sections the number of the baseline's that it pairs with, or -1 for none.
// The n-th section of a heading pairs with the baseline's n-th of that heading, and the total with
// the total; the sections left on both sides, unheaded or with a heading that the other lacks,
// pair in order.
std::vector<int> PairSections(const std::vector<SectionName>& baseline,
                              const std::vector<SectionName>& bid);

}  // namespace zentrix
