#include "run/key_index.h"

#include <functional>

#include "run/csv_text.h"

namespace colvane {

namespace {

std::uint32_t HashOf(std::string_view key) {
  const std::size_t h = std::hash<std::string_view>{}(key);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

std::string_view KeyIndex::KeyOf(std::uint32_t line) const {
  return csv::Item((*lines_)[line], key_pos_);
}

void KeyIndex::Build(const std::vector<std::string_view>& lines, std::size_t first, int key_pos) {
  lines_ = &lines;
  key_pos_ = key_pos;
  const std::size_t count = lines.size() > first ? lines.size() - first : 0;
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;  // load at most 1/2
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;
  for (std::size_t h = first; h < lines.size(); ++h) {
    const auto line = static_cast<std::uint32_t>(h);
    const std::string_view key = KeyOf(line);
    const std::uint32_t hash = HashOf(key);
    std::size_t i = hash & mask_;
    for (;;) {
      Slot& s = slots_[i];
      if (s.line_plus_one == 0) {
        s = Slot{hash, line + 1};
        break;
      }
      // A key already present keeps its earlier line.
      if (s.hash == hash && KeyOf(s.line_plus_one - 1) == key) break;
      i = (i + 1) & mask_;
    }
  }
}

std::uint32_t KeyIndex::Find(std::string_view key) const {
  if (slots_.empty()) return kAbsent;
  const std::uint32_t hash = HashOf(key);
  std::size_t i = hash & mask_;
  for (;;) {
    const Slot& s = slots_[i];
    if (s.line_plus_one == 0) return kAbsent;
    if (s.hash == hash && KeyOf(s.line_plus_one - 1) == key) return s.line_plus_one - 1;
    i = (i + 1) & mask_;
  }
}

}  // namespace colvane
