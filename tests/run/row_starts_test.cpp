#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "run/row_starts.h"

namespace colvane {
namespace {

// Files with short lines, lines longer than the 64 KiB steps, a long title
// line, and a last line with or without its LF; the rows are recorded in
// stretches cut at random lines and recorded in a random order, as threads
// would.
TEST(RowStartsTest, EveryRowStartsWhereAScanFindsIt) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const std::size_t title_length = round % 3 == 0 ? 70000 + rng() % 70000 : rng() % 10;
    std::string bytes(title_length, 't');
    bytes += "\r\n";
    const std::size_t title_end = bytes.size();
    std::vector<std::size_t> starts;
    const std::size_t rows = 1 + rng() % 3000;
    for (std::size_t r = 0; r < rows; ++r) {
      starts.push_back(bytes.size());
      const std::size_t length = rng() % 50 == 0 ? 65536 + rng() % 140000 : rng() % 60;
      bytes += std::string(length, static_cast<char>('a' + r % 26));
      if (r + 1 < rows || round % 2 == 0) bytes += "\r\n";
    }

    // Stretches of 1 to 40 rows.
    struct Stretch {
      std::size_t begin, end, first, count;
    };
    std::vector<Stretch> stretches;
    for (std::size_t r = 0; r < rows;) {
      const std::size_t count = std::min<std::size_t>(rows - r, 1 + rng() % 40);
      const std::size_t end = r + count < rows ? starts[r + count] : bytes.size();
      stretches.push_back({starts[r], end, r, count});
      r += count;
    }
    std::shuffle(stretches.begin(), stretches.end(), rng);
    RowStarts found(bytes, rows);
    for (const Stretch& s : stretches) found.Record(s.begin, s.end, s.first, s.count);
    found.Finish();

    ASSERT_EQ(starts.front(), title_end);
    for (std::size_t r = 0; r < rows; ++r) {
      ASSERT_EQ(found.Start(r), starts[r]) << "round " << round << " row " << r;
      const std::size_t end = r + 1 < rows ? starts[r + 1] - 2 : bytes.size() - (round % 2 == 0 ? 2 : 0);
      ASSERT_EQ(found.Row(r), std::string_view(bytes).substr(starts[r], end - starts[r]));
    }
  }
}

}  // namespace
}  // namespace colvane
