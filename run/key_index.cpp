#include "run/key_index.h"

#include <array>
#include <cstring>
#include <functional>

#include "run/large_vector.h"
#include "run/line_cursor.h"
#include "run/run_report.h"
#include "util/csv_text.h"

namespace colvane {

std::uint64_t KeyIndex::HashOf(std::string_view key) {
  return static_cast<std::uint64_t>(std::hash<std::string_view>{}(key));
}

std::string_view KeyIndex::LineAt(std::uint64_t start) const {
  const std::string_view rest = bytes_.substr(start);
  const void* lf = std::memchr(rest.data(), '\n', rest.size());
  const std::size_t len =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest.data()) + 1 : rest.size();
  return csv::LineContent(rest.substr(0, len));
}

void KeyIndex::Build(std::string_view bytes, std::size_t skip, int key_pos,
                     JoinObserver* observer, int file) {
  bytes_ = bytes;
  key_pos_ = key_pos;
  duplicates_ = 0;
  const std::size_t lines = CountLines(bytes);
  const std::size_t count = lines > skip ? lines - skip : 0;
  AssignOnLargePages<std::uint64_t>(slots_, count == 0 ? 0 : count + count / 2 + 1, 0);
  if (observer) observer->OnIndexed(file, count);
  if (count == 0) return;
  observer_ = observer;
  file_ = file;
  if (observer_) slot_lines_.assign(slots_.size(), 0);

  // Lines go in by blocks: the slots a block will probe are fetched from
  // memory together, and each key still goes in in file order.
  constexpr std::size_t kBlock = 32;
  struct Pending {
    std::string_view key;
    std::uint64_t start;
    std::uint64_t line;
    std::uint64_t hash;
  };
  std::array<Pending, kBlock> block;
  std::size_t pending = 0;
  auto insert_block = [&] {
    for (std::size_t b = 0; b < pending; ++b) {
      Insert(block[b].key, block[b].hash, block[b].start, block[b].line);
    }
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
    p.line = h + 1;
    PrefetchSlot(p.hash);
    if (pending == kBlock) insert_block();
  }
  insert_block();
  observer_ = nullptr;
  std::vector<std::uint64_t>().swap(slot_lines_);
}

void KeyIndex::Insert(std::string_view key, std::uint64_t hash, std::uint64_t start,
                      std::uint64_t line) {
  const std::uint64_t tag = TagOf(hash);
  std::size_t i = SlotOf(hash);
  for (;;) {
    std::uint64_t& s = slots_[i];
    if (s == 0) {
      s = tag | (start + 1);
      if (observer_) slot_lines_[i] = line;
      return;
    }
    // A key already present keeps its earlier line.
    if ((s & ~kStartMask) == tag && csv::Item(LineAt((s & kStartMask) - 1), key_pos_) == key) {
      ++duplicates_;
      if (observer_) {
        // The top bit of a slot's line number marks a key already repeated.
        constexpr std::uint64_t kRepeated = std::uint64_t{1} << 63;
        const bool first_repeat = (slot_lines_[i] & kRepeated) == 0;
        observer_->OnDuplicateKey(file_, key, slot_lines_[i] & ~kRepeated, line, first_repeat);
        slot_lines_[i] |= kRepeated;
      }
      return;
    }
    if (++i == slots_.size()) i = 0;
  }
}

void KeyIndex::PrefetchSlot(std::uint64_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[SlotOf(hash)]);
}

void KeyIndex::PrefetchLine(std::uint64_t hash) const {
  if (slots_.empty()) return;
  const std::uint64_t s = slots_[SlotOf(hash)];
  if (s != 0 && (s & ~kStartMask) == TagOf(hash)) {
    __builtin_prefetch(bytes_.data() + (s & kStartMask) - 1);
  }
}

bool KeyIndex::Find(std::string_view key, std::uint64_t hash, std::string_view& line) const {
  if (slots_.empty()) return false;
  const std::uint64_t tag = TagOf(hash);
  std::size_t i = SlotOf(hash);
  for (;;) {
    const std::uint64_t s = slots_[i];
    if (s == 0) return false;
    if ((s & ~kStartMask) == tag) {
      const std::string_view candidate = LineAt((s & kStartMask) - 1);
      if (csv::Item(candidate, key_pos_) == key) {
        line = candidate;
        return true;
      }
    }
    if (++i == slots_.size()) i = 0;
  }
}

}  // namespace colvane
