#pragma once

#include <array>
#include <map>

#include "checks/tallies.h"
#include "host/quantities.h"

namespace zentrix {

// The two blocks of the other items in which the tender sets money aside: the provisional sums and
// the provisional prices. Each is its heading and the rows that are numbered under it.
class ProvisionalBlocks {
 public:
  // The last row of each name.
  using Group = std::map<CString, IWorkItem*>;

  // A missing table has empty blocks.
  explicit ProvisionalBlocks(const IQuantityMgr* table);

  // Marks the rows of these blocks that the other's lack.
  void MarkLacking(const ProvisionalBlocks& other) const;
  // Marks and counts the added, the lacking and the repriced rows. True when there are none.
  bool CompareWith(const ProvisionalBlocks& checked, tagCMPCOUNTS& counts) const;

 private:
  struct Block {
    CString orderPrefix;  // Empty before the heading is found.
    Group rows;
  };

  void GroupOtherItem(IWorkItem& row);

  std::array<Block, 2> blocks_;
};

}  // namespace zentrix
