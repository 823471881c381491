/*
 * NearMissWatch passes every JoinObserver call on to the report it wraps, and watches two of them.
 * OnNoMatches, which may come from any thread, adds each file's unmatched count and keeps that
 * file's unmatched rows with the lowest base lines, up to kNearMissRows. OnJoinedFile then sorts
 * those rows, feeds that file's lines once through a NearMissFinder and stores the result as the
 * file's Advice. A file's OnNoMatches calls must all come before its OnJoinedFile for the advice
 * to cover them. NearMissExamples and NearMissLine turn one NearMiss into English text.
 */
#include "check/near_miss_watch.h"

#include <algorithm>

#include "check/job_check.h"
#include "run/line_cursor.h"
#include "util/csv_text.h"

namespace colvane {

void NearMissWatch::OnNoMatches(int file, const std::string_view* keys, const std::uint64_t* base_lines,
                                std::size_t count) {
  report_.OnNoMatches(file, keys, base_lines, count);
  // Only the watch's own state is locked; the wrapped report has already been called without this
  // lock.
  const std::lock_guard lock(mutex_);
  File& f = files_[static_cast<std::size_t>(file)];
  f.missing += count;
  // Rows come in blocks from any thread in any order; the heap keeps the
  // lowest lines, so the rows looked at are the same in every run.
  for (std::size_t i = 0; i < count; ++i) {
    if (f.kept.size() == kNearMissRows) {
      if (base_lines[i] > f.kept.front().base_line) continue;
      std::pop_heap(f.kept.begin(), f.kept.end());
      f.kept.pop_back();
    }
    f.kept.push_back({base_lines[i], std::string(keys[i])});
    std::push_heap(f.kept.begin(), f.kept.end());
  }
}

void NearMissWatch::OnJoinedFile(int file, std::string_view bytes, std::size_t skip, int key_pos) {
  report_.OnJoinedFile(file, bytes, skip, key_pos);
  File& f = files_[static_cast<std::size_t>(file)];
  // A file without unmatched rows gets no pass over its bytes, and its advice stays empty.
  if (f.kept.empty()) return;
  // Sorting ascending by base line hands the finder its keys and lines in base-line order. The
  // keys are views into kept's strings, so kept must outlive the finder.
  std::sort(f.kept.begin(), f.kept.end());
  std::vector<std::string_view> keys;
  std::vector<std::size_t> lines;
  keys.reserve(f.kept.size());
  lines.reserve(f.kept.size());
  for (const Row& row : f.kept) {
    keys.push_back(row.key);
    lines.push_back(static_cast<std::size_t>(row.base_line));
  }
  NearMissFinder near(std::move(keys), std::move(lines));
  LineCursor cursor(bytes);
  std::string_view line;
  // h counts lines from zero and skip lines are passed over. Each line goes in with its one-based
  // number h + 1 and its key item at key_pos.
  for (std::size_t h = 0; cursor.Next(line); ++h) {
    if (h >= skip) near.TakeLine(csv::Item(line, key_pos), h + 1);
  }
  f.advice = {f.missing, f.kept.size(), near.Misses()};
  // Swapping with an empty vector frees the kept keys' memory, which clear() would keep. This is
  // done only after Misses() has been copied into the advice.
  std::vector<Row>().swap(f.kept);
}

// Each example reads as base line, base key, additional line and key, joined by "; ".
std::string NearMissExamples(const NearMiss& miss) {
  std::string examples;
  for (const NearMissExample& e : miss.examples) {
    if (!examples.empty()) examples += "; ";
    examples += "base line " + std::to_string(e.base_line) + " \"" + ShownName(e.base_key) + "\" and line " +
                std::to_string(e.line) + " \"" + ShownName(e.key) + "\"";
  }
  return examples;
}

// "first N of" is added only when fewer rows were kept than missed. Example: 12000 missing and
// 10000 looked at gives "… of the first 10000 of 12000 base rows …".
std::string NearMissLine(const NearMiss& miss, std::uint64_t missing, std::uint64_t looked_at) {
  return std::to_string(miss.rows) + " of the " +
         (looked_at < missing ? "first " + std::to_string(looked_at) + " of " : "") + std::to_string(missing) +
         " base rows without a match differ from a line only in " + std::string(DifferenceName(miss.difference)) +
         " (e.g. " + NearMissExamples(miss) + ")";
}

}  // namespace colvane
