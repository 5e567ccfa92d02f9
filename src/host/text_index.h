#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "host/pools.h"
#include "host/text.h"

// A map for the keys of a whole table. Its entries lie in the order added, so that looking one
// table's rows up in another of much the same order runs through memory in sequence, where a
// TextMap would jump about. Adding an entry moves the others.
template <class Value>
class TextIndex {
 public:
  using Entry = std::pair<CString, Value>;

  // Null when the key is not there.
  const Value* Find(TextView key) const {
    const std::size_t at = Locate(key);
    return at == kNone ? nullptr : &entries_[at].second;
  }
  Value* Find(TextView key) {
    const std::size_t at = Locate(key);
    return at == kNone ? nullptr : &entries_[at].second;
  }

  // Adds a default value under a key that is not there.
  Value& operator[](CString key) {
    if (Value* known = Find(key)) return *known;
    index_.Add(TextHash{}(key), entries_.size());
    return entries_.emplace_back(std::move(key), Value{}).second;
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  static constexpr std::size_t kNone = karbel::commkit::CPoolIndex::kNone;

  std::size_t Locate(TextView key) const {
    return index_.Find(TextHash{}(key), [&](std::size_t at) { return entries_[at].first == key; });
  }

  std::vector<Entry> entries_;
  karbel::commkit::CPoolIndex index_;
};
