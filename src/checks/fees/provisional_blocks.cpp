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

using Group = std::map<CString, IWorkItem*>;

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
    if (found == reference.end() || found->second->GetTotalPrice() == row->GetTotalPrice())
      continue;
    Mark(*row, eQuanCheckType::Compare, key);
    ++marked;
  }
  return marked;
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

int ProvisionalBlocks::MarkLacking(const ProvisionalBlocks& other) const {
  int lacking = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    lacking += MarkUnmatched(blocks_[i].rows, other.blocks_[i].rows, kBlockKeys[i].lacking);
  }
  return lacking;
}

bool ProvisionalBlocks::CompareWith(const ProvisionalBlocks& checked, tagCMPCOUNTS& counts) const {
  const int lacking = MarkLacking(checked);
  int added = 0;
  int repriced = 0;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    added += MarkUnmatched(checked.blocks_[i].rows, blocks_[i].rows, kBlockKeys[i].added);
    repriced += MarkRepriced(checked.blocks_[i].rows, blocks_[i].rows, kBlockKeys[i].differs);
  }
  counts.lack += lacking;
  counts.added += added;
  counts.mismatch += repriced;
  return lacking + added + repriced == 0;
}

}  // namespace zentrix
