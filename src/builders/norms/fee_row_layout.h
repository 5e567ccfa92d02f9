#pragma once

#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/grid.h"

namespace zentrix {

// Rows that have not been handed to the host yet.
using NewRows = std::vector<std::unique_ptr<CQuanRow>>;

// The rows of a fee grid while the bid's are still finding their places among the tender's. No
// operation on one row costs more for the number of rows.
class FeeRowLayout {
 public:
  explicit FeeRowLayout(NewRows tenderRows);

  // Null outside the tender's rows.
  CQuanRow* TenderRow(int index) const;

  // The row right behind `last`, when it is a tender row without a name. A null `last` stands for
  // the top of the grid, here and below.
  CQuanRow* NamelessTenderRowAfter(const CQuanRow* last) const;

  CQuanRow& InsertInfoRowAfter(const CQuanRow* last, IWorkItem& item);

  // Appends the rows to the list, and keeps none.
  void HandOver(IQuanInfoList& output) &&;

 private:
  using Sequence = std::list<std::unique_ptr<CQuanRow>>;

  struct Place {
    Sequence::const_iterator at;
    bool isTenderRow;
  };

  Sequence::const_iterator After(const CQuanRow* row) const;

  Sequence rows_;
  std::vector<CQuanRow*> tenderRows_;
  std::unordered_map<const CQuanRow*, Place> places_;
};

// Where each row stands in a list.
class RowPositions {
 public:
  explicit RowPositions(const IQuanInfoList& list);

  // -1 for null, and for a row that the list did not hold.
  int IndexOfRow(const CQuanRow* row) const;

 private:
  std::unordered_map<const CQuanRow*, int> indexes_;
};

}  // namespace zentrix
