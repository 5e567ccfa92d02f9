#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/text.h"

struct tagNAMEDVALUE {
  enum class Type : std::int32_t { Text = 3, Object = 4 };

  CString name;
  Type type = Type::Text;
  CString text;
  void* object = nullptr;  // A host object, borrowed.
  std::uint64_t reserved = 0;
};

// Named parameters for the host's special-dealing service, in the order first set.
class CNamedValueList {
 public:
  // Both give the item's index, or -1 for the empty name, under which nothing is stored. An item
  // that changes its type keeps its other value.
  int SetText(TextView name, TextView value) {
    const int index = Declare(name, tagNAMEDVALUE::Type::Text);
    if (index >= 0) At(index).text = value;
    return index;
  }

  int SetObject(TextView name, void* object) {
    const int index = Declare(name, tagNAMEDVALUE::Type::Object);
    if (index >= 0) At(index).object = object;
    return index;
  }

  // -1 when there is no such item.
  int Find(TextView name) const {
    const auto found = std::ranges::find(items_, name, &tagNAMEDVALUE::name);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
  }

  int GetCount() const { return static_cast<int>(items_.size()); }
  tagNAMEDVALUE GetAt(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, tagNAMEDVALUE item) { At(index) = std::move(item); }

 private:
  tagNAMEDVALUE& At(int index) { return items_.at(static_cast<std::size_t>(index)); }

  int Declare(TextView name, tagNAMEDVALUE::Type type) {
    if (name.empty()) return -1;
    int index = Find(name);
    if (index < 0) {
      index = GetCount();
      items_.push_back({.name = CString(name)});
    }
    At(index).type = type;
    return index;
  }

  std::vector<tagNAMEDVALUE> items_;
  CString text_;  // The host's; the plug-in never sets it.
};
