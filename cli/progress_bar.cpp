/*
 * Formats the one-line progress display: a 30-character bar of # and -, a whole-number percent,
 * done/total rows, and elapsed minutes:seconds.
 */
#include "cli/progress_bar.h"

#include <algorithm>
#include <cstdio>

namespace colvane::cli {

namespace {
inline constexpr int kBarWidth = 30;
}

std::string FormatProgressLine(std::int64_t done, std::int64_t total,
                               std::int64_t elapsed_seconds) {
  total = std::max<std::int64_t>(total, 0);
  // After clamping, the fraction lies in 0..1, so filled stays between 0 and kBarWidth and neither
  // append count goes negative. A total of 0 gives a full bar at 100%.
  done = std::clamp<std::int64_t>(done, 0, total);
  // A fraction in floating point: done * 100 in integers could overflow for
  // huge counts, and done == total still gives exactly 1.
  const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  // Truncates rather than rounds. With 2 of 3 rows, the fraction is 0.666…, which gives 66% and 20
  // of 30 marks.
  const int percent = static_cast<int>(fraction * 100);
  const int filled = static_cast<int>(fraction * kBarWidth);

  std::string line = "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), '-');
  line.append("]");
  char tail[96];
  // An elapsed time of 427 seconds prints as "7:07".
  std::snprintf(tail, sizeof tail, " %3d%%  %lld/%lld rows  %lld:%02lld", percent,
                static_cast<long long>(done), static_cast<long long>(total),
                static_cast<long long>(elapsed_seconds / 60),
                static_cast<long long>(elapsed_seconds % 60));
  line.append(tail);
  return line;
}

}  // namespace colvane::cli
