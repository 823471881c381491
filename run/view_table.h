// A hash table from texts (views the caller keeps alive) to 32-bit values,
// with open addressing in one flat array: no allocation per entry, which
// matters when a join or a sort meets a million keys.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class ViewTable {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

  // Makes room for `count` entries without growing.
  void Reserve(std::size_t count);
  // The value stored for `key`; when there is none, stores `value` and
  // returns it. The first value stored for a key stays.
  std::uint32_t Intern(std::string_view key, std::uint32_t value);
  // The value stored for `key`, or kAbsent.
  std::uint32_t Find(std::string_view key) const;
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::string_view key;
    std::uint32_t value = kAbsent;
    std::uint32_t hash = 0;
  };
  static std::uint32_t Hash(std::string_view key);
  void Rehash(std::size_t capacity);

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t size_ = 0;
};

}  // namespace colvane
