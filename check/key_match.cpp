/*
 * Counts how many of a base file's first data rows find a line of an additional file through a
 * pair of key columns, in three ways. The first uses the run's key index over an additional file
 * held in memory. The second streams the additional file from disk and counts several column pairs
 * in one pass. The third tries every pair of leading columns to find the one that matches most
 * rows. Both inputs skip their first lines by their skip counts, and columns are numbered from 1.
 */
#include "check/key_match.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "run/input_decoding.h"
#include "run/input_source.h"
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
  // `h` counts every line read, so `skip` passes over raw lines; the loop ends once `max` lines
  // are kept, and the rest of `bytes` is never walked.
  for (std::size_t h = 0; lines.size() < max && cursor.Next(line); ++h) {
    if (h >= skip) lines.push_back(line);
  }
  return lines;
}

int ColumnsOf(const std::vector<std::string_view>& lines, int max_columns) {
  if (lines.empty()) return 0;
  csv::SplitLine split;
  split.Split(lines.front());
  // Only the first data line sets the count: a first line of 80 items with `max_columns` 64 gives
  // 64.
  return std::min(static_cast<int>(split.size()), max_columns);
}

// Gives `take` the content of every line of a file after its first `skip`,
// read a block at a time; a line longer than kFirstLineLimit is passed over
// (its end is looked for, nothing of it is kept).
template <typename Take>
Status ForEachLineOfFile(const std::string& path, std::size_t skip, Take take) {
  InputSource source;
  if (Status opened = source.Open(path); !opened.ok()) return opened;
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  std::string buf;
  std::size_t lines = 0;      // lines begun so far, to pass over the first `skip`
  bool passing_over = false;  // inside a line too long to be kept
  for (bool end = false; !end;) {
    if (Status read = source.Append(buf, kBlock, end); !read.ok()) return read;
    std::size_t pos = 0;
    // A line ending an overlong, passed-over line is neither taken nor counted again, since it was
    // counted when passing began.
    for (std::size_t lf; (lf = buf.find('\n', pos)) != std::string::npos; pos = lf + 1) {
      if (!passing_over && lines >= skip) {
        take(csv::LineContent(std::string_view(buf).substr(pos, lf + 1 - pos)));
      }
      if (!passing_over) ++lines;
      passing_over = false;
    }
    // Bytes after the last LF are an unfinished line, carried into the next Append.
    buf.erase(0, pos);
    // At end of file a last line with no LF is still taken; the tail of a passed-over line is not.
    if (end && !buf.empty() && !passing_over && lines >= skip) take(csv::LineContent(buf));
    // No LF within kFirstLineLimit bytes: the line is counted once as begun and its bytes dropped,
    // so `buf` does not grow with it.
    if (buf.size() > kFirstLineLimit) {
      if (!passing_over) ++lines;
      passing_over = true;
      buf.clear();
    }
  }
  return Status::Ok();
}

}  // namespace

KeyMatch MatchRate(const KeyMatchInputs& in, int base_pos, int additional_pos,
                   std::size_t max_rows) {
  KeyIndex index;
  // The index covers the whole of `in.additional`, however few base rows are then looked up.
  index.Build(in.additional, in.additional_skip, additional_pos);
  KeyMatch match{base_pos, additional_pos, 0, 0};
  std::string_view found;
  for (std::string_view row : DataLines(in.base, in.base_skip, max_rows)) {
    ++match.rows;
    if (index.Find(csv::Item(row, base_pos), found)) ++match.matched;
  }
  return match;
}

Status MatchRatesOfFile(const KeyMatchInputs& in, const std::string& additional_path,
                        const std::vector<KeyPair>& pairs, std::vector<KeyMatch>& matches,
                        std::size_t max_rows) {
  // The rows are views into `in.base`, so the maps' keys stay valid while the read buffer is
  // reused.
  const std::vector<std::string_view> rows = DataLines(in.base, in.base_skip, max_rows);
  // Only the keys of the rows looked at matter: whether a line has each.
  std::vector<std::unordered_map<std::string_view, bool>> found(pairs.size());
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    // emplace keeps one entry per distinct key; rows sharing a key are still each counted at the
    // end.
    for (std::string_view row : rows) found[p].emplace(csv::Item(row, pairs[p].base_pos), false);
  }
  // Only looks up; no view of `line`, which points into the reused block, is kept.
  const auto take = [&](std::string_view line) {
    for (std::size_t p = 0; p < pairs.size(); ++p) {
      const auto it = found[p].find(csv::Item(line, pairs[p].additional_pos));
      if (it != found[p].end()) it->second = true;
    }
  };
  if (Status read = ForEachLineOfFile(additional_path, in.additional_skip, take); !read.ok()) return read;
  // Cleared only after a good read, so a failed read leaves `matches` as the caller gave it.
  matches.clear();
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    KeyMatch& match = matches.emplace_back(
        KeyMatch{pairs[p].base_pos, pairs[p].additional_pos, rows.size(), 0});
    for (std::string_view row : rows) {
      if (found[p][csv::Item(row, pairs[p].base_pos)]) ++match.matched;
    }
  }
  return Status::Ok();
}

std::optional<KeyMatch> BestKeyPair(const KeyMatchInputs& in, std::size_t max_rows,
                                    int max_columns) {
  const std::vector<std::string_view> rows = DataLines(in.base, in.base_skip, max_rows);
  // A maximum of `size_t(-1)` reads every data line of the additional file.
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
  // One set of values per additional column, all filled in one pass.
  std::vector<std::unordered_set<std::string_view>> values(
      static_cast<std::size_t>(additional_columns));
  for (std::string_view line : lines) {
    split.Split(line);
    for (int a = 0; a < additional_columns; ++a) {
      const std::string_view value = split.Item(a + 1);
      // Empty items are never stored, so an empty base key can never count as a match.
      if (!value.empty()) values[static_cast<std::size_t>(a)].insert(value);
    }
  }
  std::optional<KeyMatch> best;
  // The additional column is the outer loop, so the tie rule, not the order, picks the winner. For
  // example, (base 2, additional 1) and (base 1, additional 3) both match 50 rows. (2,1) is seen
  // first, then (1,3) replaces it for its lower base column.
  for (int a = 0; a < additional_columns; ++a) {
    const std::unordered_set<std::string_view>& column = values[static_cast<std::size_t>(a)];
    for (int b = 0; b < base_columns; ++b) {
      KeyMatch match{b + 1, a + 1, rows.size(), 0};
      for (std::string_view key : base_items[static_cast<std::size_t>(b)]) {
        if (!key.empty() && column.count(key) > 0) ++match.matched;
      }
      // A pair matching no row is never kept, so no match anywhere gives nullopt.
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
