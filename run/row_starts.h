// Where each data row of a base file held whole starts, for building the
// rows again in another order: about 2 bytes a row. A row keeps the low 16
// bits of its offset; the high part is found from the first row at or
// after each 64 KiB of the file, with a hint per 512 rows so that a look-up
// takes a step or two.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace colvane {

class RowStarts {
 public:
  // `bytes` is the whole file (it must outlive this); `rows` data rows.
  RowStarts(std::string_view bytes, std::size_t rows);

  // Records the rows first .. first + count - 1, the whole lines of bytes
  // [begin, end). Stretches that do not overlap may be recorded by several
  // threads at once.
  void Record(std::size_t begin, std::size_t end, std::size_t first, std::size_t count);
  // Once every row is recorded, before any look-up.
  void Finish();

  std::uint64_t Start(std::size_t row) const {
    std::size_t high = hint_[row >> kHintBits];
    while (high + 1 < first_at_.size() && first_at_[high + 1] <= row) ++high;
    return (static_cast<std::uint64_t>(high) << kLowBits) | low_[row];
  }
  // The content of the row's line.
  std::string_view Row(std::size_t row) const;
  // A look-up waits for memory twice: for the row's place in low_, then for
  // the row itself. Prefetching the place a step ahead of the row lets a
  // block of rows wait for each once.
  void PrefetchPlace(std::size_t row) const { __builtin_prefetch(low_.data() + row); }
  void Prefetch(std::size_t row) const {
    const char* at = bytes_.data() + Start(row);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 63);  // a row that runs into the next cache line
  }

 private:
  static constexpr int kLowBits = 16;
  static constexpr int kHintBits = 9;

  // first_at_[k]: the first row starting at or after byte k << kLowBits.
  void SetFirstAt(std::uint64_t from_byte, std::uint64_t to_byte, std::size_t row);

  std::string_view bytes_;
  std::vector<std::uint16_t> low_;
  std::vector<std::uint64_t> first_at_;
  std::vector<std::uint32_t> hint_;  // the high part of every 512th row
};

}  // namespace colvane
