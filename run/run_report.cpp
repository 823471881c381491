#include "run/run_report.h"

#include <algorithm>

namespace colvane {

void RunReport::OnBaseRows(std::uint64_t rows) {
  const std::lock_guard lock(mutex_);
  base_rows_ = rows;
}

void RunReport::OnIndexed(int file, std::uint64_t lines) {
  const std::lock_guard lock(mutex_);
  At(file).indexed = true;
  At(file).lines_indexed = lines;
}

void RunReport::OnDuplicateKey(int file, std::string_view key, std::uint64_t first_line,
                               std::uint64_t line, bool first_repeat) {
  const std::lock_guard lock(mutex_);
  AdditionalFile& f = At(file);
  ++f.unused_lines;
  if (first_repeat) ++f.duplicate_keys;

  // The samples are the keys whose first line comes first, whatever order
  // the calls come in.
  auto by_first = [](const Duplicate& d, std::uint64_t first) { return d.lines.front() < first; };
  auto at = std::lower_bound(f.duplicates.begin(), f.duplicates.end(), first_line, by_first);
  if (at != f.duplicates.end() && at->lines.front() == first_line) {
    auto& lines = at->lines;
    lines.insert(std::upper_bound(lines.begin() + 1, lines.end(), line), line);
    if (lines.size() > kSamples) lines.pop_back();
    return;
  }
  if (at - f.duplicates.begin() >= static_cast<std::ptrdiff_t>(kSamples)) return;
  f.duplicates.insert(at, Duplicate{std::string(key), {first_line, line}});
  if (f.duplicates.size() > kSamples) f.duplicates.pop_back();
}

void RunReport::OnNoMatches(int file, const std::string_view* keys,
                            const std::uint64_t* base_lines, std::size_t count) {
  const std::lock_guard lock(mutex_);
  AdditionalFile& f = At(file);
  f.unmatched_rows += count;
  for (std::size_t i = 0; i < count; ++i) {
    // Once the samples are full, rows after the last of them (nearly all,
    // as rows come roughly in order) are passed over at once.
    if (f.misses.size() == kSamples && base_lines[i] > f.misses.back().base_line) continue;
    auto at = std::lower_bound(
        f.misses.begin(), f.misses.end(), base_lines[i],
        [](const Miss& m, std::uint64_t line) { return m.base_line < line; });
    f.misses.insert(at, Miss{std::string(keys[i]), base_lines[i]});
    if (f.misses.size() > kSamples) f.misses.pop_back();
  }
}

void RunReport::OnOutputWritten(std::uint64_t lines) {
  const std::lock_guard lock(mutex_);
  output_lines_ = lines;
}

}  // namespace colvane
