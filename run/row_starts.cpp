#include "run/row_starts.h"

#include <algorithm>
#include <cstring>

#include "run/large_vector.h"
#include "run/line_cursor.h"
#include "util/csv_text.h"

namespace colvane {

RowStarts::RowStarts(std::string_view bytes, std::size_t rows)
    : bytes_(bytes), first_at_((bytes.size() >> kLowBits) + 1, 0), hint_((rows >> kHintBits) + 1, 0) {
  AssignOnLargePages<std::uint16_t>(low_, rows);
}

void RowStarts::SetFirstAt(std::uint64_t from_byte, std::uint64_t to_byte, std::size_t row) {
  // Every mark in (from_byte, to_byte] is first reached by `row`.
  for (std::uint64_t k = (from_byte >> kLowBits) + 1; k <= (to_byte >> kLowBits); ++k) {
    first_at_[k] = row;
  }
}

void RowStarts::Record(std::size_t begin, std::size_t end, std::size_t first, std::size_t count) {
  // The marks after a row's start, up to and including the next row's
  // start, are first reached by the next row. Marks before the first data
  // row (within a title line) stay at row 0.
  std::size_t at = begin;
  for (std::size_t r = first; r < first + count; ++r) {
    const std::size_t start = at;
    low_[r] = static_cast<std::uint16_t>(start);
    const void* lf = std::memchr(bytes_.data() + start, '\n', end - start);
    at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes_.data()) + 1 : end;
    SetFirstAt(start, at, r + 1);
  }
}

void RowStarts::Finish() {
  for (std::size_t g = 0; g < hint_.size(); ++g) {
    const std::size_t row = g << kHintBits;
    hint_[g] = static_cast<std::uint32_t>(
        std::upper_bound(first_at_.begin(), first_at_.end(), row) - first_at_.begin() - 1);
  }
}

std::string_view RowStarts::Row(std::size_t row) const {
  return LineContentAt(bytes_, static_cast<std::size_t>(Start(row)));
}

}  // namespace colvane
