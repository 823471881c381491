/*
 * Maps caller-owned string views to 32-bit values in one open-addressed array with linear probing.
 * Intern grows the array before inserting so that at most half the slots are full, then probes
 * from the key's hash slot. Find probes the same way without inserting. A slot counts as empty
 * while its value is kAbsent.
 */
#include "run/view_table.h"

#include <cstring>
#include <functional>

namespace colvane {

namespace {

// Load factor at most 1/2 keeps linear probing short.
std::size_t CapacityFor(std::size_t count) {
  // Starting at 16 and doubling keeps capacity a power of two, so mask_ = capacity - 1 can replace
  // a modulo. For example, count 20 gives 16, then 32, then 64.
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;
  return capacity;
}

}  // namespace

std::uint32_t ViewTable::Hash(std::string_view key) {
  const std::size_t h = std::hash<std::string_view>{}(key);
  // Folds the upper half into the lower, so the stored 32-bit hash depends on all bits of the
  // hash.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

void ViewTable::Reserve(std::size_t count) {
  const std::size_t capacity = CapacityFor(count);
  if (capacity > slots_.size()) Rehash(capacity);
}

void ViewTable::Rehash(std::size_t capacity) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  for (const Slot& s : old) {
    if (s.value == kAbsent) continue;
    // Reinserts using the stored hash, so no key is hashed again.
    std::size_t i = s.hash & mask_;
    while (slots_[i].value != kAbsent) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

std::uint32_t ViewTable::Intern(std::string_view key, std::uint32_t value) {
  // Also covers the first call: with 0 slots the table takes 16. With size_ 8 in 16 slots, 18 > 16
  // grows it to 32.
  if ((size_ + 1) * 2 > slots_.size()) Rehash(CapacityFor(size_ + 1));
  const std::uint32_t h = Hash(key);
  std::size_t i = h & mask_;
  for (;;) {
    Slot& s = slots_[i];
    if (s.value == kAbsent) {
      s = Slot{key, value, h};
      ++size_;
      return value;
    }
    // The hash is compared first to skip most text comparisons. An existing key keeps its first
    // value.
    if (s.hash == h && s.key == key) return s.value;
    i = (i + 1) & mask_;
  }
}

std::uint32_t ViewTable::Find(std::string_view key) const {
  // A table with no slots is never probed.
  if (slots_.empty()) return kAbsent;
  const std::uint32_t h = Hash(key);
  std::size_t i = h & mask_;
  for (;;) {
    const Slot& s = slots_[i];
    if (s.value == kAbsent) return kAbsent;
    if (s.hash == h && s.key == key) return s.value;
    i = (i + 1) & mask_;
  }
}

}  // namespace colvane
