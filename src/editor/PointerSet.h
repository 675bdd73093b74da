// A set of pointers in one flat table (open addressing, linear probing). The sliced layout
// marks every paragraph of a long transcript as estimated at each zoom, view mode or page
// width change: tens of thousands of inserts, which in a node-based set cost an allocation
// each and were a large part of the time the window stood still. Used by the editor's
// layout; not thread-safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class PointerSet {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  void clear() {
    if (count_ == 0) return;
    std::fill(slots.begin(), slots.end(), nullptr);
    count_ = 0;
  }

  // Room for n pointers without growing.
  void reserve(std::size_t n) {
    if (n * 2 > slots.size()) rehash(n * 2);
  }

  bool insert(const T* pointer) {
    if (!pointer) return false;
    if ((count_ + 1) * 2 > slots.size()) rehash(std::max<std::size_t>(16, slots.size() * 2));
    std::size_t slot = home(pointer);
    for (; slots[slot]; slot = next(slot))
      if (slots[slot] == pointer) return false;
    slots[slot] = pointer;
    ++count_;
    return true;
  }

  std::size_t count(const T* pointer) const {
    if (count_ == 0 || !pointer) return 0;
    for (std::size_t slot = home(pointer); slots[slot]; slot = next(slot))
      if (slots[slot] == pointer) return 1;
    return 0;
  }

  std::size_t erase(const T* pointer) {
    if (count_ == 0 || !pointer) return 0;
    std::size_t slot = home(pointer);
    while (slots[slot] != pointer) {
      if (!slots[slot]) return 0;
      slot = next(slot);
    }
    // Backward shift: every entry of the run after the hole that may move into it does,
    // so that no lookup meets an empty slot before its entry.
    std::size_t hole = slot;
    for (std::size_t at = next(hole); slots[at]; at = next(at)) {
      const std::size_t wanted = home(slots[at]);
      // Movable when its home is not in the (cyclic) range after the hole up to it.
      const bool between = hole <= at ? (hole < wanted && wanted <= at) : (hole < wanted || wanted <= at);
      if (!between) {
        slots[hole] = slots[at];
        hole = at;
      }
    }
    slots[hole] = nullptr;
    --count_;
    return 1;
  }

 private:
  std::size_t home(const T* pointer) const {
    // Fibonacci hashing of the address; its low bits are alignment.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer) >> 4);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift) & (slots.size() - 1);
  }
  std::size_t next(std::size_t slot) const { return (slot + 1) & (slots.size() - 1); }

  void rehash(std::size_t wanted) {
    std::size_t capacity = 16;
    unsigned bits = 4;
    while (capacity < wanted) {
      capacity *= 2;
      ++bits;
    }
    std::vector<const T*> old(capacity, nullptr);
    old.swap(slots);
    shift = 64 - bits;
    count_ = 0;
    for (const T* pointer : old)
      if (pointer) insert(pointer);
  }

  std::vector<const T*> slots;
  unsigned shift = 60;
  std::size_t count_ = 0;
};
