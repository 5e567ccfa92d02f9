#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "host/grid.h"

namespace standin {

// The rows behind a grid.
class RowList final : public IQuanInfoList {
 public:
  int GetCount() const override { return static_cast<int>(rows_.size()); }
  CQuanRow* GetAt(int index) const override {
    return index >= 0 && index < GetCount() ? rows_[index].get() : nullptr;
  }
  void InsertAt(int index, std::unique_ptr<CQuanRow> row) override {
    if (index < 0 || index > GetCount()) throw std::out_of_range("no such place in the grid");
    rows_.insert(rows_.begin() + index, std::move(row));
  }
  // There is no window to repaint.
  void EndUpdate() override {}

 private:
  std::vector<std::unique_ptr<CQuanRow>> rows_;
};

}  // namespace standin
