#include "builders/norms/leaf_orders.h"

#include "builders/core/columns.h"
#include "frame/numbers.h"

namespace zentrix {
namespace {

bool IsNumbered(TextView order) { return ToNumber(order) > 0; }

}  // namespace

void LeafOrders::Update(const CQuanRow& row) {
  const auto [found, isNew] = positions_.try_emplace(&row, orders_.size());
  const std::size_t position = found->second;
  CountAround(position, -1);
  if (isNew) orders_.emplace_back();
  orders_[position] = row.GetText(column_key::kTenderOrder);
  CountAround(position, +1);
}

bool LeafOrders::Contains(TextView order) const {
  const auto found = leaves_.find(order);
  if (found != leaves_.end() && found->second > 0) return true;
  // The last row counts only behind another numbered one.
  return orders_.size() > 1 && order == orders_.back() && IsNumbered(order) &&
         IsNumbered(orders_[orders_.size() - 2]);
}

bool LeafOrders::IsLeaf(std::size_t position) const {
  return position + 1 < orders_.size() && IsNumbered(orders_[position]) &&
         !orders_[position + 1].starts_with(orders_[position]);
}

// A row's order decides about the row itself and about the one above it.
void LeafOrders::CountAround(std::size_t position, int step) {
  if (position > 0 && IsLeaf(position - 1)) leaves_[orders_[position - 1]] += step;
  if (IsLeaf(position)) leaves_[orders_[position]] += step;
}

}  // namespace zentrix
