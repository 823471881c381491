// The hash of the runner's short texts (join keys, sort key values): a
// word at a time and a multiply-mix, a fifth of the instructions of the
// standard library's byte hash on keys of ten bytes or so. Tables keyed by
// it keep the first text of each value whatever the hash, so no output
// depends on it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace colvane {

inline std::uint64_t TextHash(std::string_view text) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
  const char* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t h = (n + 1) * 0xFF51AFD7ED558CCDull;
  auto mix = [&h](std::uint64_t word) {
    h = (h ^ word) * kMul;
    h ^= h >> 29;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    mix(word);
  }
  if (i < n) {
    // The last 1-7 bytes: the word ending at the text's end when the text
    // has one (its bytes were mixed once already, which does no harm).
    // A shorter text (a code of a few digits, the usual key) is read in two
    // or three loads that between them cover every byte, without a loop:
    // with its length mixed in first, texts that differ give words that
    // differ.
    std::uint64_t word = 0;
    if (n >= 8) {
      std::memcpy(&word, p + n - 8, 8);
    } else if (n >= 4) {
      std::uint32_t head;
      std::uint32_t tail;
      std::memcpy(&head, p, 4);
      std::memcpy(&tail, p + n - 4, 4);
      word = std::uint64_t{head} | std::uint64_t{tail} << 32;
    } else {
      word = std::uint64_t{static_cast<unsigned char>(p[0])} |
             std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
             std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
    }
    mix(word);
  }
  // splitmix64's finish: every bit of the result depends on every bit of h.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

}  // namespace colvane
