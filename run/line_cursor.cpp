#include "run/line_cursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "util/csv_text.h"

namespace colvane {

bool LineCursor::Next(std::string_view& content, std::string_view& raw) {
  if (rest_.empty()) return false;
  const void* lf = std::memchr(rest_.data(), '\n', rest_.size());
  const std::size_t len =
      lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - rest_.data()) + 1 : rest_.size();
  raw = rest_.substr(0, len);
  content = csv::LineContent(raw);
  rest_.remove_prefix(len);
  return true;
}

std::size_t CountLineFeeds(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const char* p = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t x;
    std::memcpy(&x, p + i, 8);
    x ^= kOnes * '\n';  // LF bytes become zero bytes
    // The high bit of each byte that is zero, with no carry between bytes;
    // the multiplication adds the eight 0/1 bytes into the top byte.
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
  }
  for (; i < size; ++i) count += p[i] == '\n' ? 1 : 0;
  return count;
}

std::size_t CountLines(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const std::size_t lfs = CountLineFeeds(bytes);
  return lfs + (bytes.back() == '\n' ? 0 : 1);
}

}  // namespace colvane
