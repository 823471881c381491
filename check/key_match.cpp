#include "check/key_match.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "run/key_index.h"
#include "run/line_cursor.h"
#include "util/csv_text.h"

namespace colvane {
namespace {

// The contents of the data lines of `bytes` after `skip`, at most `max`.
std::vector<std::string_view> DataLines(std::string_view bytes, std::size_t skip,
                                        std::size_t max) {
  std::vector<std::string_view> lines;
  LineCursor cursor(bytes);
  std::string_view line;
  for (std::size_t h = 0; lines.size() < max && cursor.Next(line); ++h) {
    if (h >= skip) lines.push_back(line);
  }
  return lines;
}

int ColumnsOf(const std::vector<std::string_view>& lines, int max_columns) {
  if (lines.empty()) return 0;
  csv::SplitLine split;
  split.Split(lines.front());
  return std::min(static_cast<int>(split.size()), max_columns);
}

}  // namespace

KeyMatch MatchRate(const KeyMatchInputs& in, int base_pos, int additional_pos,
                   std::size_t max_rows) {
  KeyIndex index;
  index.Build(in.additional, in.additional_skip, additional_pos);
  KeyMatch match{base_pos, additional_pos, 0, 0};
  std::string_view found;
  for (std::string_view row : DataLines(in.base, in.base_skip, max_rows)) {
    ++match.rows;
    if (index.Find(csv::Item(row, base_pos), found)) ++match.matched;
  }
  return match;
}

std::optional<KeyMatch> BestKeyPair(const KeyMatchInputs& in, std::size_t max_rows,
                                    int max_columns) {
  const std::vector<std::string_view> rows = DataLines(in.base, in.base_skip, max_rows);
  const std::vector<std::string_view> lines =
      DataLines(in.additional, in.additional_skip, static_cast<std::size_t>(-1));
  const int base_columns = ColumnsOf(rows, max_columns);
  const int additional_columns = ColumnsOf(lines, max_columns);

  // The base rows' items, split once.
  std::vector<std::vector<std::string_view>> base_items(static_cast<std::size_t>(base_columns));
  csv::SplitLine split;
  for (std::string_view row : rows) {
    split.Split(row);
    for (int b = 0; b < base_columns; ++b) {
      base_items[static_cast<std::size_t>(b)].push_back(split.Item(b + 1));
    }
  }
  // One set of values per additional column, built one column at a time.
  std::optional<KeyMatch> best;
  std::unordered_set<std::string_view> values;
  for (int a = 0; a < additional_columns; ++a) {
    values.clear();
    for (std::string_view line : lines) {
      const std::string_view value = csv::Item(line, a + 1);
      if (!value.empty()) values.insert(value);
    }
    for (int b = 0; b < base_columns; ++b) {
      KeyMatch match{b + 1, a + 1, rows.size(), 0};
      for (std::string_view key : base_items[static_cast<std::size_t>(b)]) {
        if (!key.empty() && values.count(key) > 0) ++match.matched;
      }
      if (match.matched == 0) continue;
      const bool better =
          !best || match.matched > best->matched ||
          (match.matched == best->matched &&
           (match.base_pos < best->base_pos ||
            (match.base_pos == best->base_pos && match.additional_pos < best->additional_pos)));
      if (better) best = match;
    }
  }
  return best;
}

}  // namespace colvane
