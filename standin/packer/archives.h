// Zip archives and tar packages, in memory. The same entries always give the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "packer/bytes.h"

namespace standin {

struct Entry {
  std::string name;  // Stored as it stands, whatever its encoding and wherever it leads.
  Bytes content;

  bool operator==(const Entry&) const = default;
};

using Entries = std::vector<Entry>;

// The names must differ from each other.
Bytes PackZip(const Entries& entries);
Bytes PackTar(const Entries& entries);

// Both give the entries in their stored order.
Entries ListZip(std::string_view bytes);
Entries ListTar(std::string_view bytes);

// The content of the first entry of exactly that name, which must be there.
Bytes ContentOf(const Entries& entries, std::string_view name);

}  // namespace standin
