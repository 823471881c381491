// The key join's index of one additional file: key text -> the first line
// (in file order, after the skipped title row) with that key.
//
// A slot is 5 bytes in two arrays: where the line starts in the file's
// buffer (32 bits; a file of 4 GiB or more keeps a high byte more) and 8
// bits of the key's hash, never 0; a candidate's key is taken from its line
// again. A probe walks the hash bytes, a cache line holding 64 of them, and
// reads a line only where its byte matches, so the table can be filled to
// four fifths: it costs about 6.25 bytes a line next to the file's own
// bytes (ten million rows join a master of five million lines: 31 MB).
// Lookups can be made in three steps
// (hash and prefetch the slot, prefetch the line, find) so that a block of
// rows waits for memory once instead of once per row: with a million keys,
// those waits are most of a join's time. Once built, the index is only
// read, so any number of threads may look up at once.
//
// A big file is indexed by several threads at once, each a stretch of its
// lines, into the one table: a slot is claimed by an atomic exchange, and a
// key met again keeps whichever of its lines starts first in the file, so
// the table ends as the one pass in file order leaves it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class JoinObserver;

class KeyIndex {
 public:
  // Indexes the lines of `bytes` (the whole file, which must outlive the
  // index; less than 1 TiB) by their item `key_pos`, skipping the first
  // `skip` lines. An `observer` is told of the lines (as additional file
  // `file`) and of every line whose key an earlier line has, in file order:
  // it is built by one thread then. Else up to `threads` threads build it,
  // each given `split_lines` lines at least.
  void Build(std::string_view bytes, std::size_t skip, int key_pos,
             JoinObserver* observer = nullptr, int file = 0, std::size_t threads = 1,
             std::size_t split_lines = std::size_t{1} << 16);

  static std::uint64_t HashOf(std::string_view key);
  void PrefetchSlot(std::uint64_t hash) const;
  // Prefetches the line of the first slot that `hash` would look at.
  void PrefetchLine(std::uint64_t hash) const;
  // The content of the first line whose key equals `key` (byte equality),
  // and where that line starts in the file (its content may start later,
  // after a quote it loses): what LineStartingAt takes.
  bool Find(std::string_view key, std::uint64_t hash, std::string_view& line,
            std::uint64_t* start = nullptr) const;
  bool Find(std::string_view key, std::string_view& line) const {
    return Find(key, HashOf(key), line);
  }

  // Lines that were not indexed because an earlier line has their key.
  std::size_t duplicate_keys() const { return duplicates_; }

  // The indexed file, and the content of its line that starts at `offset`
  // (as Find gives it): a line found once can be kept as its offset.
  std::string_view bytes() const { return bytes_; }
  std::string_view LineStartingAt(std::uint64_t offset) const { return LineAt(bytes_, offset); }
  // The content of the line of `bytes` that starts at `start`.
  static std::string_view LineAt(std::string_view bytes, std::uint64_t start);
  // Whether the line of `bytes` that starts at `start` has `key` as its
  // item `key_pos`: the comparison behind Find. `key` is an item as the run
  // reads it: no comma, no CR, an LF only at its end. Where the line's
  // content had to be taken for it, that content is left in `*content`.
  static bool LineHasKey(std::string_view bytes, std::uint64_t start, int key_pos,
                         std::string_view key, std::string_view* content = nullptr);
  // The memory the index holds, and letting it go: after Release() nothing
  // is found any more.
  std::size_t held_bytes() const {
    return starts_.capacity() * sizeof(std::uint32_t) + high_.capacity() + tags_.capacity() +
           slot_lines_.capacity() * sizeof(std::uint64_t);
  }
  void Release() {
    std::vector<std::uint32_t>().swap(starts_);
    std::vector<std::uint8_t>().swap(high_);
    std::vector<std::uint8_t>().swap(tags_);
    std::vector<std::uint64_t>().swap(slot_lines_);
  }

 private:
  // Bits 8 to 15 of the hash (the slot comes from its upper half), never 0.
  static std::uint8_t TagOf(std::uint64_t hash) {
    const auto tag = static_cast<std::uint8_t>(hash >> 8);
    return tag == 0 ? 1 : tag;
  }
  std::size_t SlotOf(std::uint64_t hash) const {
    // The upper half of the hash scaled onto the table (no power of two needed).
    return static_cast<std::size_t>(((hash >> 32) * tags_.size()) >> 32);
  }
  // Where the line of slot i starts, plus 1 (0: an empty slot).
  std::uint64_t StartOf(std::size_t i) const {
    return high_.empty() ? starts_[i]
                         : (std::uint64_t{high_[i]} << 32 | starts_[i]);
  }
  void SetStart(std::size_t i, std::uint64_t start_plus_one) {
    starts_[i] = static_cast<std::uint32_t>(start_plus_one);
    if (!high_.empty()) high_[i] = static_cast<std::uint8_t>(start_plus_one >> 32);
  }
  // Both insertions return true when the key was there already (a
  // duplicate); InsertShared is for threads that fill the table together,
  // and keeps whichever line of a key starts first.
  bool Insert(std::string_view key, std::uint64_t hash, std::uint64_t start, std::uint64_t line);
  bool InsertShared(std::string_view key, std::uint64_t hash, std::uint64_t start);
  // Indexes the lines of bytes_[begin, end) (whole lines; the first is line
  // `first_line` of the file, from 1). Returns the duplicates it met.
  template <bool kShared>
  std::size_t IndexLines(std::size_t begin, std::size_t end, std::uint64_t first_line);

  std::string_view bytes_;
  int key_pos_ = 1;
  // Slot i: tags_[i] (0: empty), the low 32 bits of the start of its line
  // plus 1, and their high bits for a file of 4 GiB or more.
  std::vector<std::uint8_t> tags_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint8_t> high_;
  std::size_t duplicates_ = 0;
  // Only while an observer watches the build: each slot's line number.
  JoinObserver* observer_ = nullptr;
  int file_ = 0;
  std::vector<std::uint64_t> slot_lines_;
};

}  // namespace colvane
