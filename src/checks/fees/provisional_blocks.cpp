#include "checks/fees/provisional_blocks.h"

#include "frame/rows.h"

namespace zentrix {
namespace {

struct BlockKeys {
  TextView heading;
  TextView added;
  TextView lacking;
  TextView differs;
};

constexpr BlockKeys kBlockKeys[] = {
    {row_name::kProvisionalSum, check_key::kProvisionalSumNew, check_key::kProvisionalSumLack,
     check_key::kProvisionalSumDiffers},
    {row_name::kProvisionalPrice, check_key::kProvisionalPriceNew, check_key::kProvisionalPriceLack,
     check_key::kProvisionalPriceDiffers},
};

using Group = ProvisionalBlocks::Group;

int MarkUnmatched(const Group& group, const Group& other, TextView key) {
  int marked = 0;
  for (const auto& [name, row] : group) {
    if (other.contains(name)) continue;
    Mark(*row, eQuanCheckType::Compare, key);
    ++marked;
  }
  return marked;
}

// The bid must repeat these prices to the letter: 100 is not 100.00.
int MarkRepriced(const Group& checked, const Group& reference, TextView key) {
  int marked = 0;
  for (const auto& [name, row] : checked) {
    const auto found = reference.find(name);
    if (found == reference.end()) continue;
    if (found->second->GetTotalPrice() == row->GetTotalPrice()) continue;
    Mark(*row, eQuanCheckType::Compare, key);
    ++marked;
  }
  return marked;
}

bool CompareOtherGroup(const Group& reference, const Group& checked, const BlockKeys& keys,
                       tagCMPCOUNTS& counts) {
  const int added = MarkUnmatched(checked, reference, keys.added);
  const int lacking = MarkUnmatched(reference, checked, keys.lacking);
  const int repriced = MarkRepriced(checked, reference, keys.differs);
  counts.added += added;
  counts.lack += lacking;
  counts.mismatch += repriced;
  return added + lacking + repriced == 0;
}

}  // namespace

ProvisionalBlocks::ProvisionalBlocks(const IQuantityMgr* table) {
  for (IWorkItem* row : RowsOf(table)) {
    if (!row->IsExcluded()) GroupOtherItem(*row);
  }
}

void ProvisionalBlocks::GroupOtherItem(IWorkItem& row) {
  const CString name = RemoveEach(row.GetName(), {L"\r\n", L" "});
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (name != kBlockKeys[i].heading) continue;
    blocks_[i].orderPrefix = row.GetOrder() + L".";
    blocks_[i].rows[name] = &row;
    return;
  }
  for (Block& block : blocks_) {
    if (block.orderPrefix.empty() || !row.GetOrder().starts_with(block.orderPrefix)) continue;
    block.rows[name] = &row;
    return;
  }
}

void ProvisionalBlocks::MarkLacking(const ProvisionalBlocks& other) const {
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    MarkUnmatched(blocks_[i].rows, other.blocks_[i].rows, kBlockKeys[i].lacking);
  }
}

bool ProvisionalBlocks::CompareWith(const ProvisionalBlocks& checked, tagCMPCOUNTS& counts) const {
  bool same = true;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    same &= CompareOtherGroup(blocks_[i].rows, checked.blocks_[i].rows, kBlockKeys[i], counts);
  }
  return same;
}

}  // namespace zentrix
