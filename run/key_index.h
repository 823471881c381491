// The key join's index of one additional file: key text -> the first line
// (in file order) with that key. Slots hold only a hash and a line number;
// a candidate's key is taken from its line again, which keeps the index at
// 8 bytes a slot for files of millions of lines.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class KeyIndex {
 public:
  static constexpr std::uint32_t kAbsent = 0xFFFFFFFFu;

  // Indexes lines[first ..] by their item `key_pos`. `lines` must outlive
  // the index.
  void Build(const std::vector<std::string_view>& lines, std::size_t first, int key_pos);
  // The first line whose key equals `key` (byte equality), or kAbsent.
  std::uint32_t Find(std::string_view key) const;

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t line_plus_one = 0;  // 0: empty
  };
  std::string_view KeyOf(std::uint32_t line) const;

  const std::vector<std::string_view>* lines_ = nullptr;
  int key_pos_ = 1;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace colvane
