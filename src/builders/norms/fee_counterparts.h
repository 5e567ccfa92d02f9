// How a bidder's fee lines find their rows among the baseline's: by name, or a summary line by its
// order. Fee tables name their fees again in each section and close a section with a 小计, so a
// line looks for its counterpart in its own section first, and a key that recurs there pairs its
// lines in order: the i-th line of a key with the i-th row of that key. Where either table has no
// sections, the whole table is one. Bill lines pair with bill rows, and headings with headings.
#pragma once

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
 public:
  // Bill rows, bill rows numbered as sections, and the others, headings among them.
  enum Kind : unsigned char { kBill, kNumberedBill, kOther };
  static constexpr std::size_t kKinds = 3;

 private:
  // A row under one of its keys. The rows of a key within one section are a run, and so are all
  // the rows of a key; each run has a number of its own.
  struct Counterpart {
    int section;
    int run;
    Kind kind;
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

  // How a line is looked for: by its name and then its order, as the analyses find a summary's
  // lines, or by its name alone, as the comparison view places a line.
  enum class Lookup { NameThenOrder, Name };

  // Pairs the lines of one bidder's table with the rows, each row with one line at most. All the
  // lines are paired at once, in passes, so that no line takes the row of a line that belongs
  // there: first each line takes a row of its own kind within its own section; then the lines
  // left take a row of the other numbering there; then, where the tables have sections, the lines
  // still left take the first free row of their key in table order, which no line of that row's
  // own section claimed; and last, in a section headed as a part of the works, a fee still left
  // takes a free fee of that section that the comparison reads by the same name there, up to a
  // bracket and without the part's word in front.
  class Pairing {
   public:
    // `counterparts` and `lines`, the bidder's table in order, must outlive this object, and
    // neither may gain rows meanwhile.
    Pairing(const FeeCounterparts& counterparts, const RowList& lines, Lookup lookup);

    // The row of the counterpart of `lines[line]`, or null when it has none.
    CQuanRow* RowOf(std::size_t line) const { return rows_[line]; }

    // Takes a row that is paired otherwise. False when it was taken already.
    bool Claim(const CQuanRow& row);

   private:
    enum class Pass { OwnKind, OtherKinds, AnySection };

    CQuanRow* Take(std::size_t line, Pass pass);
    // `ownSections`: the bid's sections; `sectionOfLine`: the bid's section of each line.
    void TakeWithinParts(const std::vector<SectionName>& ownSections,
                         const std::vector<int>& sectionOfLine);
    CQuanRow* TakeUnder(std::size_t line, const CString& key, Pass pass);
    CQuanRow* TakeOfKind(std::size_t line, const KeyRows& keyRows, Kind kind);
    CQuanRow* TakeAnywhere(std::size_t line, const KeyRows& keyRows);
    // The first row from `cursor` on that `admits` and that no line took; moves `cursor` past it.
    template <class Admits>
    CQuanRow* TakeFirstFree(std::span<const Counterpart> rows, std::size_t& cursor,
                            const Admits& admits);

    const FeeCounterparts& counterparts_;
    const RowList& lines_;
    Lookup lookup_;
    bool bySection_ = false;
    std::vector<int> sections_;    // The baseline's section of each line, or -1.
    std::vector<Kind> kinds_;      // Of each line.
    std::vector<CString> names_;   // Of each line, as the comparison reads them.
    std::vector<CQuanRow*> rows_;  // Of each line.
    // How far the rows of each run have been gone through, by the kind of row sought within a
    // section, and by the kind of line that seeks any row of its key.
    std::vector<std::size_t> takenOfKind_;
    std::vector<std::size_t> takenByKind_;
    // A row is found under its name and its order, so one key may reach a row that another took.
    std::unordered_set<const CQuanRow*> paired_;
  };

 private:
  void AddUnder(TextMap<KeyRows>& index, const CString& key, int section, Kind kind, CQuanRow& row);

  SectionWalk walk_;
  TextMap<KeyRows> rows_;
  // The fees of the sections headed as parts of the works, by their names as the comparison reads
  // them there.
  TextMap<KeyRows> rowsWithinPart_;
  int runs_ = 0;
};

}  // namespace zentrix
