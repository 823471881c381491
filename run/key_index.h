// The key join's index of one additional file: key text -> the first line
// (in file order, after the skipped title row) with that key.
//
// A slot holds the key's hash and where its line starts in the file's
// buffer; a candidate's key is taken from its line again. Lookups can be
// made in three steps (hash and prefetch the slot, prefetch the line, find)
// so that a block of rows waits for memory once instead of once per row:
// with a million keys, those waits are most of a join's time.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class KeyIndex {
 public:
  // Indexes the lines of `bytes` (the whole file, which must outlive the
  // index) by their item `key_pos`, skipping the first `skip` lines.
  void Build(std::string_view bytes, std::size_t skip, int key_pos);

  static std::uint32_t HashOf(std::string_view key);
  void PrefetchSlot(std::uint32_t hash) const;
  // Prefetches the line of the first slot that `hash` would look at.
  void PrefetchLine(std::uint32_t hash) const;
  // The content of the first line whose key equals `key` (byte equality).
  bool Find(std::string_view key, std::uint32_t hash, std::string_view& line) const;
  bool Find(std::string_view key, std::string_view& line) const {
    return Find(key, HashOf(key), line);
  }

 private:
  struct Slot {
    std::uint64_t start_plus_one = 0;  // 0: empty
    std::uint32_t hash = 0;
  };
  std::string_view LineAt(std::uint64_t start) const;
  void Insert(std::string_view key, std::uint32_t hash, std::uint64_t start);

  std::string_view bytes_;
  int key_pos_ = 1;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace colvane
