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

  // The first tender row behind `last` that shows this name, if it is near enough: before `bound`,
  // or within three rows when that is null or the top row. The empty name must follow at once.
  // An inserted row is never found, since it holds a bid item already.
  // A null `last` stands for the top of the grid, here and below.
  CQuanRow* FindRowByName(TextView name, const CQuanRow* last, const CQuanRow* bound) const;

  CQuanRow& InsertInfoRowAfter(const CQuanRow* last, IWorkItem& item);

  // Appends the rows to the list, and keeps none.
  void HandOver(IQuanInfoList& output) &&;

 private:
  using Sequence = std::list<std::unique_ptr<CQuanRow>>;

  struct Place {
    Sequence::const_iterator at;
    int tenderIndex;  // Of the last tender row up to here; -1 above the first.
  };

  Sequence::const_iterator After(const CQuanRow* row) const;
  int TenderIndexAt(const CQuanRow* row) const;
  CQuanRow* NextTenderRowNamed(TextView name, const CQuanRow* last) const;
  bool Follows(const CQuanRow* row, const CQuanRow* last, int maxDistance) const;

  Sequence rows_;
  std::vector<CQuanRow*> tenderRows_;
  TextMap<std::vector<int>> tenderIndexesByName_;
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
