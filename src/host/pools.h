// Pools that keep each distinct text or value once. An entry stays where it is until DeleteAll, so
// its address stands for its content.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory_resource>
#include <random>
#include <utility>
#include <vector>

#include "host/foundation.h"
#include "host/text.h"

namespace karbel::commkit {

// Finds the entries of a pool by key. Several entries may have one key.
class CPoolIndex {
 public:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

  // The lowest entry under the key that `matches` accepts, or kNone. It may be shown others too.
  template <class Matches>
  std::size_t Find(std::uint64_t key, Matches matches) const {
    const std::uint32_t hash = Scatter(key);
    std::size_t first = kNone;
    for (auto at = Home(hash); slots_[at].hash != kFree; at = Next(at)) {
      const Slot slot = slots_[at];
      if (slot.hash == hash && slot.entry < first && matches(slot.entry)) first = slot.entry;
    }
    return first;
  }

  void Add(std::uint64_t key, std::size_t entry) {
    if (++count_ > slots_.size() / 2) Grow();
    Place({Scatter(key), static_cast<std::uint32_t>(entry)});
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = 0;
  };
  static constexpr std::uint32_t kFree = 0;
  static constexpr std::size_t kFirstSize = 64;  // A power of two.

  // Keys come from bidders' files, which must not be able to aim them all at one slot.
  static std::uint64_t Seed() {
    static const std::uint64_t seed = std::random_device{}();
    return seed;
  }

  std::uint32_t Scatter(std::uint64_t key) const {
    constexpr std::uint64_t kOddMixer = 0x9E3779B97F4A7C15;
    key = (key ^ seed_) * kOddMixer;
    key = (key ^ (key >> 32)) * kOddMixer;
    return std::max(static_cast<std::uint32_t>(key >> 32), kFree + 1);
  }

  std::size_t Home(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  std::size_t Next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

  void Place(Slot slot) {
    auto at = Home(slot.hash);
    while (slots_[at].hash != kFree) at = Next(at);
    slots_[at] = slot;
  }

  void Grow() {
    for (const Slot slot : std::exchange(slots_, std::vector<Slot>(slots_.size() * 2))) {
      if (slot.hash != kFree) Place(slot);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kFirstSize);
  std::size_t count_ = 0;
  std::uint64_t seed_ = Seed();
};

class CStringShareControl {
 public:
  // Never null, and the same for equal texts.
  using Handle = const TextView*;

  Handle MapData(TextView text) {
    const std::uint64_t key = TextHash{}(text);
    const auto found = index_.Find(key, [&](std::size_t entry) { return texts_[entry] == text; });
    if (found != CPoolIndex::kNone) return &texts_[found];
    texts_.push_back(Keep(text));
    index_.Add(key, texts_.size() - 1);
    return &texts_.back();
  }

  void DeleteAll() {
    index_ = {};
    texts_.clear();
    characters_.release();
  }

 private:
  TextView Keep(TextView text) {
    if (text.empty()) return {};
    wchar_t* copy = std::pmr::polymorphic_allocator<wchar_t>(&characters_).allocate(text.size());
    return {copy, text.copy(copy, text.size())};
  }

  std::pmr::monotonic_buffer_resource characters_;
  std::deque<TextView> texts_;
  CPoolIndex index_;
};

// Where a value is filed, and the one other key under which a value equal to it may be.
struct PoolKeys {
  std::uint64_t own;
  std::uint64_t neighbour;
};

// A pool of values whose equality may have a tolerance. `Rules` has three static functions:
// IsEqualData(a, b), IsSameData(a, b) for equality without the tolerance, and KeysOf(value).
template <class Data, class Rules>
class CDataPtrMapImpl {
 public:
  enum class Entry { Shared, New };

  // The oldest entry equal to `data`; a new one when there is none, or when one is asked for.
  const Data& MapData(const Data& data, Entry wanted) {
    const CCriticalSectionSync guard(lock_);
    const PoolKeys keys = Rules::KeysOf(data);
    if (wanted == Entry::New) {
      // An exact repeat is never the oldest match, and would only lengthen the search.
      if (Find(keys.own, data, Rules::IsSameData) != CPoolIndex::kNone) {
        return entries_.emplace_back(data);
      }
    } else if (const auto found = FindEqual(keys, data); found != CPoolIndex::kNone) {
      return entries_[found];
    }
    entries_.push_back(data);
    index_.Add(keys.own, entries_.size() - 1);
    return entries_.back();
  }

  void DeleteAll() {
    index_ = {};
    entries_.clear();
  }

 private:
  template <class Equal>
  std::size_t Find(std::uint64_t key, const Data& data, Equal equal) const {
    return index_.Find(key, [&](std::size_t entry) { return equal(entries_[entry], data); });
  }

  std::size_t FindEqual(PoolKeys keys, const Data& data) const {
    const auto found = Find(keys.own, data, Rules::IsEqualData);
    if (keys.neighbour == keys.own) return found;
    return std::min(found, Find(keys.neighbour, data, Rules::IsEqualData));
  }

  std::deque<Data> entries_;
  CPoolIndex index_;
  CCriticalSectionHandle lock_;
};

}  // namespace karbel::commkit
