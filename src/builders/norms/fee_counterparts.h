// How a bidder's fee lines find their rows among the baseline's: by name, or a summary line by its
// order. Fee tables name their fees again in each section and close every section with a 小计, so
// a key that recurs pairs its lines in order: the i-th line of a key with the i-th row of that key.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "builders/core/columns.h"
#include "host/grid.h"

namespace zentrix {

class FeeCounterparts {
 public:
  // The keys by which the grid's columns let a row be found: a summary's order, and its name.
  struct Keys {
    bool order = false;
    bool name = false;
  };
  static Keys KeysShownBy(const ColumnFields& columns);

  // Indexes a baseline row under those of its keys, in table order. False when the row has none,
  // and so is no bidder line's counterpart.
  bool Add(CQuanRow& row, Keys shown);

  // Pairs the lines of one bidder's table with the rows, each row with one line at most.
  class Pairing {
   public:
    // `counterparts` must outlive this object, and gain no rows meanwhile.
    explicit Pairing(const FeeCounterparts& counterparts) : counterparts_(counterparts) {}

    // The row of the line's counterpart, or null when its keys have none left. Lines are offered
    // in table order.
    CQuanRow* Take(const IWorkItem& line);

   private:
    CQuanRow* TakeUnder(const CString& key);

    const FeeCounterparts& counterparts_;
    TextMap<std::size_t> taken_;  // How far each key's rows have been gone through.
    // A row is found under its name and its order, so one key may reach a row that another took.
    std::unordered_set<const CQuanRow*> paired_;
  };

 private:
  TextMap<std::vector<CQuanRow*>> rows_;
};

}  // namespace zentrix
