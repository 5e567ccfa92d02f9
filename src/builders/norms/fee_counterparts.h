// How a bidder's fee lines find their rows among the baseline's: by name, or a summary line by its
// order. Fee tables name their fees again in each section and close a section with a 小计, so a
// line looks for its counterpart in its own section only, and a key that recurs there pairs its
// lines in order: the i-th line of a key with the i-th row of that key. Where either table has no
// sections, the whole table is one. Bill lines pair with bill rows, and headings with headings.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <unordered_set>
#include <vector>

#include "builders/core/columns.h"
#include "builders/norms/fee_table_sections.h"
#include "frame/rows.h"
#include "host/grid.h"

namespace zentrix {

// A fee's name as the comparison reads it, blanks and punctuation folded, so that the views pair
// every line that the comparison pairs.
CString ComparedFeeName(TextView name);

class FeeCounterparts {
  // A row under one of its keys. The rows of a key within one section are a run, and so are all
  // the rows of a key; each run has a number of its own.
  struct Counterpart {
    int section;
    int run;
    CQuanRow* row;
  };
  struct KeyRows {
    std::vector<Counterpart> rows;  // In table order.
    int run;                        // Of them all.
  };

 public:
  // The keys by which the grid's columns let a row be found: a summary's order, and its name.
  struct Keys {
    bool order = false;
    bool name = false;
  };
  static Keys KeysShownBy(const ColumnFields& columns);

  // Indexes a baseline row under those of its keys. Every row of the baseline is added, in table
  // order, since each may open a section. False when the row has no key, and so is no bidder
  // line's counterpart.
  bool Add(CQuanRow& row, Keys shown);

  // Pairs the lines of one bidder's table with the rows, each row with one line at most.
  class Pairing {
   public:
    // `counterparts` and `lines`, the bidder's table in order, must outlive this object, and
    // neither may gain rows meanwhile.
    Pairing(const FeeCounterparts& counterparts, const RowList& lines);

    // The row of the counterpart of `lines[line]`, or null when its keys have none left: its name
    // without blanks, and then its order.
    CQuanRow* Take(std::size_t line);
    // The same by the name alone, as the comparison view places a line; null for a line without a
    // name.
    CQuanRow* TakeNamesake(std::size_t line);

    // Takes a row that is paired otherwise. False when it was taken already.
    bool Claim(const CQuanRow& row);

   private:
    CQuanRow* TakeUnder(std::size_t line, const CString& key);
    CQuanRow* TakeOfKind(std::size_t line, std::size_t kind, const CString& key);
    // The rows of one key that stand in a section of the baseline; none for no section.
    static std::span<const Counterpart> InSection(std::span<const Counterpart> rows, int section);

    const FeeCounterparts& counterparts_;
    const RowList& lines_;
    bool bySection_ = false;
    std::vector<int> sections_;       // The baseline's section of each line, or -1.
    std::vector<std::size_t> kinds_;  // Of each line.
    std::vector<std::size_t> taken_;  // How far the rows of each run have been gone through.
    // A row is found under its name and its order, so one key may reach a row that another took.
    std::unordered_set<const CQuanRow*> paired_;
  };

 private:
  SectionWalk walk_;
  // The rows of each key, by their kind.
  std::array<TextMap<KeyRows>, 3> rows_;
  int runs_ = 0;
};

}  // namespace zentrix
