#pragma once

#include <cstddef>
#include <unordered_map>

#include "host/grid.h"

namespace zentrix {

// The orders of a grid's numbered rows that head no others: of 1, 2, 2.1 and 3, all but 2. Follows
// the grid as it grows, and as bidders' orders replace the reference's.
class LeafOrders {
 public:
  // Takes in the order that a row shows now. A row not seen before is the grid's new last row.
  void Update(const CQuanRow& row);

  bool Contains(TextView order) const;

 private:
  bool IsLeaf(std::size_t position) const;
  void CountAround(std::size_t position, int step);

  CTextArray orders_;
  std::unordered_map<const CQuanRow*, std::size_t> positions_;
  TextMap<int> leaves_;  // How many rows, the last apart, are leaves with each order.
};

}  // namespace zentrix
