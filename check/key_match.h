// How well a base file's rows meet an additional file's lines through a
// pair of key columns: the counts `colvane-cli check` warns with, and the
// search for the pair that would match best. A wrong key position is the
// mistake users make most when they type numbers into the key boxes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/status.h"

namespace colvane {

// Rows of the base file's start that the rates are taken on.
constexpr std::size_t kKeyMatchRows = 10000;
// What the rates read of a base file at most, and what the suggestion of
// another pair and the near misses read of an additional file.
constexpr std::size_t kRateBytes = std::size_t{16} << 20;

struct KeyMatch {
  int base_pos = 1;  // column numbers from 1, as the key boxes take them
  int additional_pos = 1;
  std::size_t rows = 0;     // base data rows looked at
  std::size_t matched = 0;  // of them, rows that found a line
  double rate() const { return rows == 0 ? 0.0 : static_cast<double>(matched) / rows; }
};

// The inputs as a run reads them (CP932 bytes) and the lines before their
// first data row.
struct KeyMatchInputs {
  std::string_view base;
  std::size_t base_skip = 0;
  std::string_view additional;
  std::size_t additional_skip = 0;
};

// The job's own pair on the first `max_rows` data rows, matched exactly as
// the run matches (byte equality; an empty key meets an empty key).
KeyMatch MatchRate(const KeyMatchInputs& in, int base_pos, int additional_pos,
                   std::size_t max_rows = kKeyMatchRows);

// Pairs of columns counted as MatchRate counts them, with the additional
// file read from `additional_path` a block at a time instead of from
// `in.additional`: the whole file is looked at once, for every pair, within
// a fixed memory (the first rows' keys and a block), however large it is.
// A line longer than kFirstLineLimit (run/input_decoding.h) is passed
// over. `matches` gets one count per pair. A stop, with the run's message,
// when the file cannot be read.
struct KeyPair {
  int base_pos;
  int additional_pos;
};
Status MatchRatesOfFile(const KeyMatchInputs& in, const std::string& additional_path,
                        const std::vector<KeyPair>& pairs, std::vector<KeyMatch>& matches,
                        std::size_t max_rows = kKeyMatchRows);

// The pair of columns (each among the first `max_columns` of its file's
// first data line) under which most of the first `max_rows` data rows find
// a line; empty keys count as no match here, or a column of empty items
// would win. Ties go to the lower base column, then the lower additional
// column. nullopt when no pair matches a row. Each line of the additional
// file is split once, so the cost is one pass over `in.additional`
// whatever the number of columns.
std::optional<KeyMatch> BestKeyPair(const KeyMatchInputs& in,
                                    std::size_t max_rows = kKeyMatchRows,
                                    int max_columns = 64);

}  // namespace colvane
