#include "run/key_index.h"

#include <array>
#include <cstring>
#include <functional>

#include "run/csv_text.h"
#include "run/line_cursor.h"

namespace colvane {

std::uint32_t KeyIndex::HashOf(std::string_view key) {
  const std::size_t h = std::hash<std::string_view>{}(key);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::string_view KeyIndex::LineAt(std::uint64_t start) const {
  const std::string_view rest = bytes_.substr(start);
  const void* lf = std::memchr(rest.data(), '\n', rest.size());
  const std::size_t len =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) + 1 : rest.size();
  return csv::LineContent(rest.substr(0, len));
}

void KeyIndex::Build(std::string_view bytes, std::size_t skip, int key_pos) {
  bytes_ = bytes;
  key_pos_ = key_pos;
  const std::size_t lines = CountLines(bytes);
  const std::size_t count = lines > skip ? lines - skip : 0;
  std::size_t capacity = 16;
  while (capacity < count * 2) capacity *= 2;  // load at most 1/2
  slots_.assign(capacity, Slot{});
  mask_ = capacity - 1;

  // Lines go in by blocks: the slots a block will probe are fetched from
  // memory together, and each key still goes in in file order.
  constexpr std::size_t kBlock = 32;
  struct Pending {
    std::string_view key;
    std::uint64_t start;
    std::uint32_t hash;
  };
  std::array<Pending, kBlock> block;
  std::size_t pending = 0;
  auto insert_block = [&] {
    for (std::size_t b = 0; b < pending; ++b) Insert(block[b].key, block[b].hash, block[b].start);
    pending = 0;
  };
  LineCursor cursor(bytes);
  std::string_view line;
  std::string_view raw;
  for (std::size_t h = 0; cursor.Next(line, raw); ++h) {
    if (h < skip) continue;
    Pending& p = block[pending++];
    p.key = csv::Item(line, key_pos);
    p.hash = HashOf(p.key);
    p.start = static_cast<std::uint64_t>(raw.data() - bytes.data());
    PrefetchSlot(p.hash);
    if (pending == kBlock) insert_block();
  }
  insert_block();
}

void KeyIndex::Insert(std::string_view key, std::uint32_t hash, std::uint64_t start) {
  std::size_t i = hash & mask_;
  for (;;) {
    Slot& s = slots_[i];
    if (s.start_plus_one == 0) {
      s = Slot{start + 1, hash};
      return;
    }
    // A key already present keeps its earlier line.
    if (s.hash == hash && csv::Item(LineAt(s.start_plus_one - 1), key_pos_) == key) return;
    i = (i + 1) & mask_;
  }
}

void KeyIndex::PrefetchSlot(std::uint32_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask_]);
}

void KeyIndex::PrefetchLine(std::uint32_t hash) const {
  if (slots_.empty()) return;
  const Slot& s = slots_[hash & mask_];
  if (s.start_plus_one != 0 && s.hash == hash) __builtin_prefetch(bytes_.data() + s.start_plus_one - 1);
}

bool KeyIndex::Find(std::string_view key, std::uint32_t hash, std::string_view& line) const {
  if (slots_.empty()) return false;
  std::size_t i = hash & mask_;
  for (;;) {
    const Slot& s = slots_[i];
    if (s.start_plus_one == 0) return false;
    if (s.hash == hash) {
      const std::string_view candidate = LineAt(s.start_plus_one - 1);
      if (csv::Item(candidate, key_pos_) == key) {
        line = candidate;
        return true;
      }
    }
    i = (i + 1) & mask_;
  }
}

}  // namespace colvane
