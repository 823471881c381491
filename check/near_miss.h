// Why a key found no line: in office data most misses are the same key
// written differently. For the base rows whose key meets no line of an
// additional file, which would meet one if a single kind of difference did
// not count, with a few examples. Advice only: the run's matching rule
// (byte equality) does not change.
//
// Keys are CP932 bytes and stay so: each difference is undone on the bytes
// (no decoding to Unicode).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace colvane {

enum class KeyDifference {
  kWidth,         // full-width against half-width letters and digits (Ａ１００ / A100)
  kKanaWidth,     // half-width against full-width katakana (ｶﾞｯｺｳ / ガッコウ)
  kSpaces,        // leading or trailing spaces, ASCII and full-width (U+3000)
  kLeadingZeros,  // leading zeros of a number (0012 / 12)
  kCase,          // upper and lower case of Latin letters
};
inline constexpr std::array<KeyDifference, 5> kKeyDifferences = {
    KeyDifference::kWidth, KeyDifference::kKanaWidth, KeyDifference::kSpaces, KeyDifference::kLeadingZeros,
    KeyDifference::kCase};

// `cp932_key` with one kind of difference undone: full-width letters and
// digits made half-width, half-width katakana made full-width (with their
// voiced marks), the spaces around it dropped, a number's leading zeros
// dropped (one zero stays of "000"), Latin letters made lower case.
std::string WithoutDifference(std::string_view cp932_key, KeyDifference difference);
// The same, appended to `out`.
void AppendWithoutDifference(std::string_view cp932_key, KeyDifference difference, std::string& out);

struct NearMissExample {
  std::size_t base_line;  // line number in the base file, from 1
  std::string base_key;   // CP932
  std::size_t line;       // line number in the additional file, from 1
  std::string key;        // CP932
};

struct NearMiss {
  KeyDifference difference;
  std::size_t rows = 0;  // missing base rows that this difference alone explains
  std::vector<NearMissExample> examples;  // at most kNearMissExamples
};

inline constexpr std::size_t kNearMissExamples = 3;

// Collects, in one pass over an additional file's keys, what the near misses
// of a fixed set of base rows are. Memory is bounded by the base rows.
class NearMissFinder {
 public:
  // `keys`: the base rows' keys (CP932), `first_line`: the base file's line
  // number of keys[0].
  NearMissFinder(std::vector<std::string_view> keys, std::size_t first_line);
  // Base rows that are not one run of lines (the rows a run found no line
  // for): keys[i] is the key of base line base_lines[i].
  NearMissFinder(std::vector<std::string_view> keys, std::vector<std::size_t> base_lines);

  // A data line of the additional file with its key, in file order.
  void TakeLine(std::string_view key, std::size_t line);

  // Base rows whose key met no line at all.
  std::size_t missing() const;
  // For each difference that explains a missing row, how many and examples.
  std::vector<NearMiss> Misses() const;

 private:
  struct FirstLine {
    std::size_t line = 0;
    std::string key;
  };
  // A base key with one difference undone, for every difference that
  // gives it: the first line whose key, with that difference undone, is
  // the same.
  struct Undone {
    unsigned wanted = 0;  // bit d: some base key gives this text under difference d
    std::array<FirstLine, kKeyDifferences.size()> first;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void Meet(std::string_view undone, std::size_t d, std::string_view key, std::size_t line);

  void Index();

  std::vector<std::string_view> keys_;
  std::size_t first_line_ = 1;
  std::vector<std::size_t> base_lines_;  // empty: keys_[r] is line first_line_ + r
  std::unordered_map<std::string_view, bool> exact_;  // base key -> a line has it
  std::unordered_map<std::string, Undone, TextHash, std::equal_to<>> undone_;
  std::string undone_key_;
};

// What the advice calls each difference (UTF-8, Japanese and English).
std::string_view DifferenceNameJa(KeyDifference difference);
std::string_view DifferenceName(KeyDifference difference);

}  // namespace colvane
