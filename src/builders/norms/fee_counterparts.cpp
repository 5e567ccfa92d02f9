#include "builders/norms/fee_counterparts.h"

#include <algorithm>

#include "host/names.h"
#include "host/toolkit.h"

namespace zentrix {
namespace {

// The keys that a row is found by, of those that the grid shows.
CTextArray KeysOf(const IWorkItem& item, FeeCounterparts::Keys shown) {
  CTextArray keys;
  if (shown.order && IsOneOf(item.GetOrder(), {row_name::kSubtotal, row_name::kTotal})) {
    keys.push_back(item.GetOrder());
  }
  const CString name = CCommToolkit::FilterSpecialChar(item.GetName());
  if (shown.name && std::ranges::find(keys, name) == keys.end()) keys.push_back(name);
  return keys;
}

}  // namespace

FeeCounterparts::Keys FeeCounterparts::KeysShownBy(const ColumnFields& columns) {
  const auto shows = [&columns](TextView fieldName) {
    return std::ranges::find(columns, fieldName, &CColumnFieldPair::field) != columns.end();
  };
  return {.order = shows(field::kOrder), .name = shows(field::kName)};
}

bool FeeCounterparts::Add(CQuanRow& row, Keys shown) {
  const CTextArray keys = KeysOf(*row.GetSourceItem(), shown);
  for (const CString& key : keys) rows_[key].push_back(&row);
  return !keys.empty();
}

CQuanRow* FeeCounterparts::Pairing::Take(const IWorkItem& line) {
  const CString name = RemoveEach(line.GetName(), {L"\n", L"\r", L" "});
  CQuanRow* row = name.empty() ? nullptr : TakeUnder(name);
  return row ? row : TakeUnder(line.GetOrder());
}

CQuanRow* FeeCounterparts::Pairing::TakeUnder(const CString& key) {
  const auto rows = counterparts_.rows_.find(key);
  if (rows == counterparts_.rows_.end()) return nullptr;
  std::size_t& taken = taken_[key];
  while (taken < rows->second.size()) {
    CQuanRow* row = rows->second[taken++];
    if (paired_.insert(row).second) return row;
  }
  return nullptr;
}

}  // namespace zentrix
