#include "run/key_index.h"

#include <array>
#include <cstring>
#include <functional>

#include "run/large_vector.h"
#include "run/line_cursor.h"
#include "run/run_report.h"
#include "util/csv_text.h"
#include "util/text_hash.h"

namespace colvane {

std::uint64_t KeyIndex::HashOf(std::string_view key) {
  return TextHash(key);
}

std::string_view KeyIndex::LineAt(std::string_view bytes, std::uint64_t start) {
  return LineContentAt(bytes, static_cast<std::size_t>(start));
}

bool KeyIndex::LineHasKey(std::string_view bytes, std::uint64_t start, int key_pos,
                          std::string_view key, std::string_view* content) {
  // The usual key, the first item of a line without quotes, is compared
  // where it stands: it ends at the first comma or CR, or runs through the
  // line's LF when neither comes first (a key that ends in LF). Any other
  // key is taken from its line as the run reads it.
  const char* at = bytes.data() + start;
  const std::size_t left = bytes.size() - start;
  if (key_pos == 1 && left > 0 && at[0] != '"') {
    if (left < key.size()) return false;
    if (!key.empty() && std::memcmp(at, key.data(), key.size()) != 0) return false;
    if (left == key.size() || (!key.empty() && key.back() == '\n')) return true;
    return at[key.size()] == ',' || at[key.size()] == '\r';
  }
  const std::string_view line = LineAt(bytes, start);
  if (content) *content = line;
  return csv::Item(line, key_pos) == key;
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
  observer_ = observer != nullptr && observer->WantsDuplicates() ? observer : nullptr;
  file_ = file;
  if (observer_) slot_lines_.assign(slots_.size(), 0);

  // Lines go in through a pipeline, in file order: a line's slot is
  // fetched from memory as it is read, the line its slot points at (a key
  // that may be the same, the usual case when keys repeat) a stage later,
  // and it goes in a stage after that; so a line waits for memory only when
  // the file is read faster than memory answers.
  constexpr std::size_t kStage = 16;
  struct Pending {
    std::string_view key;
    std::uint64_t start;
    std::uint64_t line;
    std::uint64_t hash;
  };
  std::array<Pending, 2 * kStage> ring;
  std::size_t read = 0;      // lines taken into the ring
  std::size_t inserted = 0;  // lines gone in
  auto advance = [&] {
    if (read - inserted >= kStage) PrefetchLine(ring[(read - kStage) % ring.size()].hash);
    if (read - inserted == ring.size()) {
      const Pending& p = ring[inserted++ % ring.size()];
      Insert(p.key, p.hash, p.start, p.line);
    }
  };
  LineCursor cursor(bytes);
  std::string_view line;
  std::string_view raw;
  for (std::size_t h = 0; cursor.Next(line, raw); ++h) {
    if (h < skip) continue;
    advance();
    Pending& p = ring[read++ % ring.size()];
    p.key = csv::Item(line, key_pos);
    p.hash = HashOf(p.key);
    p.start = static_cast<std::uint64_t>(raw.data() - bytes.data());
    p.line = h + 1;
    PrefetchSlot(p.hash);
  }
  for (; inserted < read; ++inserted) {
    const Pending& p = ring[inserted % ring.size()];
    Insert(p.key, p.hash, p.start, p.line);
  }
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
    if ((s & ~kStartMask) == tag && LineHasKey(bytes_, (s & kStartMask) - 1, key_pos_, key)) {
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

bool KeyIndex::Find(std::string_view key, std::uint64_t hash, std::string_view& line,
                    std::uint64_t* start) const {
  if (slots_.empty()) return false;
  const std::uint64_t tag = TagOf(hash);
  std::size_t i = SlotOf(hash);
  for (;;) {
    const std::uint64_t s = slots_[i];
    if (s == 0) return false;
    std::string_view content;
    if ((s & ~kStartMask) == tag &&
        LineHasKey(bytes_, (s & kStartMask) - 1, key_pos_, key, &content)) {
      line = content.data() ? content : LineAt(bytes_, (s & kStartMask) - 1);
      if (start) *start = (s & kStartMask) - 1;
      return true;
    }
    if (++i == slots_.size()) i = 0;
  }
}

}  // namespace colvane
