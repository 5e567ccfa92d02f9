#include "packer/archives.h"

#include <algorithm>
#include <stdexcept>

namespace standin {

Bytes ContentOf(const Entries& entries, std::string_view name) {
  const auto found = std::ranges::find(entries, name, &Entry::name);
  if (found == entries.end()) throw std::runtime_error("no entry " + std::string(name));
  return found->content;
}

}  // namespace standin
