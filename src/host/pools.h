// Pools that keep each distinct text or value once. An entry stays where it is until DeleteAll, so
// its address stands for its content.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <span>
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
    if (++count_ > slots_.size() / 4 * 3) Grow();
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

// Pools take their memory in blocks that are large enough to be few, and small enough for the heap
// to hand them out again to the next document.
inline constexpr std::size_t kPoolBlockBytes = 64 * 1024;

// A list that only grows, and never moves an element.
template <class T>
class CBlockList {
 public:
  std::size_t size() const { return size_; }
  T& operator[](std::size_t index) { return blocks_[index / kPerBlock][index % kPerBlock]; }

  T& Append(const T& element) {
    if (size_ == blocks_.size() * kPerBlock) {
      std::vector<T> block;
      block.reserve(kPerBlock);
      blocks_.push_back(std::move(block));
    }
    ++size_;
    return blocks_.back().emplace_back(element);
  }

 private:
  static constexpr std::size_t kPerBlock = std::bit_floor(kPoolBlockBytes / sizeof(T));

  std::vector<std::vector<T>> blocks_;
  std::size_t size_ = 0;
};

class CStringShareControl {
 public:
  struct Text {
    TextView View() const { return {characters, length}; }

    const wchar_t* characters;
    std::uint32_t length;
    std::uint32_t number;  // Counts the pool's texts from 0.
  };

  // The same entry for equal texts.
  const Text& MapData(TextView text) {
    const std::uint64_t key = TextHash{}(text);
    const auto found = index_.Find(key, [&](std::size_t i) { return texts_[i].View() == text; });
    if (found != CPoolIndex::kNone) return texts_[found];
    const Text& added = texts_.Append({.characters = Keep(text),
                                       .length = static_cast<std::uint32_t>(text.size()),
                                       .number = static_cast<std::uint32_t>(texts_.size())});
    index_.Add(key, added.number);
    return added;
  }

  void DeleteAll() { *this = {}; }

 private:
  const wchar_t* Keep(TextView text) {
    if (text.size() > free_.size()) {
      const std::size_t size = std::max(text.size(), kPoolBlockBytes / sizeof(wchar_t));
      free_ = {blocks_.emplace_back(std::make_unique_for_overwrite<wchar_t[]>(size)).get(), size};
    }
    std::ranges::copy(text, free_.begin());
    return std::exchange(free_, free_.subspan(text.size())).data();
  }

  std::vector<std::unique_ptr<wchar_t[]>> blocks_;
  std::span<wchar_t> free_;  // The rest of the last block.
  CBlockList<Text> texts_;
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
      if (Find(keys.own, data, Rules::IsSameData) != CPoolIndex::kNone) return AddUnlisted(data);
    } else if (const auto found = FindEqual(keys, data); found != CPoolIndex::kNone) {
      return entries_[found];
    }
    const Data& added = entries_.Append(data);
    index_.Add(keys.own, entries_.size() - 1);
    return added;
  }

  // A new entry that MapData will not find, for a caller with its own way back to it.
  const Data& AddUnlisted(const Data& data) {
    const CCriticalSectionSync guard(lock_);
    return entries_.Append(data);
  }

  void DeleteAll() {
    index_ = {};
    entries_ = {};
  }

 private:
  template <class Equal>
  std::size_t Find(std::uint64_t key, const Data& data, Equal equal) {
    return index_.Find(key, [&](std::size_t entry) { return equal(entries_[entry], data); });
  }

  std::size_t FindEqual(PoolKeys keys, const Data& data) {
    const auto found = Find(keys.own, data, Rules::IsEqualData);
    if (keys.neighbour == keys.own) return found;
    return std::min(found, Find(keys.neighbour, data, Rules::IsEqualData));
  }

  CBlockList<Data> entries_;
  CPoolIndex index_;
  CCriticalSectionHandle lock_;
};

}  // namespace karbel::commkit
