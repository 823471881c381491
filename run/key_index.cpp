#include "run/key_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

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
                     JoinObserver* observer, int file, std::size_t threads,
                     std::size_t split_lines) {
  bytes_ = bytes;
  key_pos_ = key_pos;
  duplicates_ = 0;
  const std::size_t lines = CountLines(bytes);
  const std::size_t count = lines > skip ? lines - skip : 0;
  const std::size_t slots = count == 0 ? 0 : count + count / 4 + 1;
  AssignOnLargePages<std::uint8_t>(tags_, slots, 0);
  AssignOnLargePages<std::uint32_t>(starts_, slots, 0);
  const bool big = bytes.size() >= UINT32_MAX;
  if (big) {
    AssignOnLargePages<std::uint8_t>(high_, slots, 0);
  } else {
    std::vector<std::uint8_t>().swap(high_);
  }
  if (observer) observer->OnIndexed(file, count);
  if (count == 0) return;
  // The indexed lines start after the skipped ones' LF.
  std::size_t begin = 0;
  for (std::size_t h = 0; h < skip; ++h) {
    const void* lf = std::memchr(bytes.data() + begin, '\n', bytes.size() - begin);
    begin = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
  }
  // The threads claim a slot by its start, which a file of 4 GiB or more
  // does not hold in one word; and duplicates are told in file order, so
  // an observer that wants them keeps the build on one thread.
  JoinObserver* const told = observer != nullptr && observer->WantsDuplicates() ? observer : nullptr;
  threads = told || big ? 1
                     : std::max<std::size_t>(
                           1, std::min(threads, count / std::max<std::size_t>(split_lines, 1)));
  if (threads == 1) {
    observer_ = told;
    file_ = file;
    if (observer_) slot_lines_.assign(slots, 0);
    duplicates_ = IndexLines<false>(begin, bytes.size(), skip + 1);
    observer_ = nullptr;
    std::vector<std::uint64_t>().swap(slot_lines_);
    return;
  }
  // Stretches of about equal bytes, each ending after an LF (or the file).
  std::vector<std::size_t> cuts{begin};
  for (std::size_t t = 1; t < threads; ++t) {
    const std::size_t at = std::max(cuts.back(), begin + (bytes.size() - begin) / threads * t);
    const void* lf = at < bytes.size() ? std::memchr(bytes.data() + at, '\n', bytes.size() - at)
                                       : nullptr;
    cuts.push_back(lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1
                      : bytes.size());
  }
  cuts.push_back(bytes.size());
  std::vector<std::size_t> duplicates(threads, 0);
  {
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
      helpers.emplace_back([this, &cuts, &duplicates, t] {
        duplicates[t] = IndexLines<true>(cuts[t], cuts[t + 1], 0);
      });
    }
    duplicates[0] = IndexLines<true>(cuts[0], cuts[1], 0);
  }
  for (std::size_t d : duplicates) duplicates_ += d;
}

template <bool kShared>
std::size_t KeyIndex::IndexLines(std::size_t begin, std::size_t end, std::uint64_t first_line) {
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
  std::size_t duplicates = 0;
  auto insert = [&](const Pending& p) {
    const bool duplicate = kShared ? InsertShared(p.key, p.hash, p.start)
                                   : Insert(p.key, p.hash, p.start, p.line);
    duplicates += duplicate ? 1 : 0;
  };
  auto prefetch_line = [&](std::uint64_t hash) {
    // Another thread may be filling the slot.
    const std::size_t i = SlotOf(hash);
    if (std::atomic_ref<std::uint8_t>(tags_[i]).load(std::memory_order_relaxed) != TagOf(hash)) {
      return;
    }
    const std::uint64_t s =
        high_.empty() ? std::atomic_ref<std::uint32_t>(starts_[i]).load(std::memory_order_relaxed)
                      : StartOf(i);
    if (s != 0) __builtin_prefetch(bytes_.data() + s - 1);
  };
  auto advance = [&] {
    if (read - inserted >= kStage) prefetch_line(ring[(read - kStage) % ring.size()].hash);
    if (read - inserted == ring.size()) insert(ring[inserted++ % ring.size()]);
  };
  const std::string_view bytes = bytes_.substr(0, end);
  LineCursor cursor(bytes.substr(begin));
  std::string_view line;
  std::string_view raw;
  for (std::uint64_t h = first_line; cursor.Next(line, raw); ++h) {
    advance();
    Pending& p = ring[read++ % ring.size()];
    p.key = csv::Item(line, key_pos_);
    p.hash = HashOf(p.key);
    p.start = static_cast<std::uint64_t>(raw.data() - bytes.data());
    p.line = h;
    PrefetchSlot(p.hash);
  }
  for (; inserted < read; ++inserted) insert(ring[inserted % ring.size()]);
  return duplicates;
}

bool KeyIndex::InsertShared(std::string_view key, std::uint64_t hash, std::uint64_t start) {
  const std::uint8_t tag = TagOf(hash);
  const auto mine = static_cast<std::uint32_t>(start + 1);
  std::size_t i = SlotOf(hash);
  for (;;) {
    // A slot is claimed by its start; its tag follows at once, and a
    // thread that finds the start before the tag waits for it.
    std::atomic_ref<std::uint32_t> slot(starts_[i]);
    std::atomic_ref<std::uint8_t> slot_tag(tags_[i]);
    std::uint32_t s = slot.load(std::memory_order_relaxed);
    if (s == 0 && slot.compare_exchange_strong(s, mine, std::memory_order_relaxed)) {
      slot_tag.store(tag, std::memory_order_relaxed);
      return false;
    }
    std::uint8_t found = slot_tag.load(std::memory_order_relaxed);
    while (found == 0) found = slot_tag.load(std::memory_order_relaxed);
    // A slot once claimed keeps its key: only the line that gives it may
    // change, to one with the same key that starts earlier.
    if (found == tag && LineHasKey(bytes_, s - 1, key_pos_, key)) {
      while (s > mine && !slot.compare_exchange_weak(s, mine, std::memory_order_relaxed)) {
      }
      return true;
    }
    if (++i == tags_.size()) i = 0;
  }
}

bool KeyIndex::Insert(std::string_view key, std::uint64_t hash, std::uint64_t start,
                      std::uint64_t line) {
  const std::uint8_t tag = TagOf(hash);
  std::size_t i = SlotOf(hash);
  for (;;) {
    if (tags_[i] == 0) {
      tags_[i] = tag;
      SetStart(i, start + 1);
      if (observer_) slot_lines_[i] = line;
      return false;
    }
    // A key already present keeps its earlier line.
    if (tags_[i] == tag && LineHasKey(bytes_, StartOf(i) - 1, key_pos_, key)) {
      if (observer_) {
        // The top bit of a slot's line number marks a key already repeated.
        constexpr std::uint64_t kRepeated = std::uint64_t{1} << 63;
        const bool first_repeat = (slot_lines_[i] & kRepeated) == 0;
        observer_->OnDuplicateKey(file_, key, slot_lines_[i] & ~kRepeated, line, first_repeat);
        slot_lines_[i] |= kRepeated;
      }
      return true;
    }
    if (++i == tags_.size()) i = 0;
  }
}

void KeyIndex::PrefetchSlot(std::uint64_t hash) const {
  if (tags_.empty()) return;
  const std::size_t i = SlotOf(hash);
  __builtin_prefetch(&tags_[i]);
  __builtin_prefetch(&starts_[i]);
}

void KeyIndex::PrefetchLine(std::uint64_t hash) const {
  if (tags_.empty()) return;
  const std::size_t i = SlotOf(hash);
  if (tags_[i] == TagOf(hash)) __builtin_prefetch(bytes_.data() + StartOf(i) - 1);
}

bool KeyIndex::Find(std::string_view key, std::uint64_t hash, std::string_view& line,
                    std::uint64_t* start) const {
  if (tags_.empty()) return false;
  const std::uint8_t tag = TagOf(hash);
  std::size_t i = SlotOf(hash);
  for (;;) {
    const std::uint8_t t = tags_[i];
    if (t == 0) return false;
    std::string_view content;
    if (t == tag) {
      const std::uint64_t at = StartOf(i) - 1;
      if (LineHasKey(bytes_, at, key_pos_, key, &content)) {
        line = content.data() ? content : LineAt(bytes_, at);
        if (start) *start = at;
        return true;
      }
    }
    if (++i == tags_.size()) i = 0;
  }
}

}  // namespace colvane
