// The wide byte scans against the byte-by-byte loops they stand for, at
// every length and start around the widths of a step (16 and 8 bytes), so
// that the vector steps, the word steps and the last bytes are each met
// with hits at their first, middle and last places, and with none.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "run/line_cursor.h"
#include "util/byte_scan.h"
#include "util/csv_text.h"

namespace colvane {
namespace {

std::string RandomBytes(std::mt19937& rng, std::size_t size, const std::string& alphabet) {
  std::string s;
  for (std::size_t i = 0; i < size; ++i) s.push_back(alphabet[rng() % alphabet.size()]);
  return s;
}

TEST(ByteScan, FindsAndCountsWhatAByteLoopFinds) {
  std::mt19937 rng(34);
  // Bytes with the high bit set next to the sought ones: a word scan with a
  // carry between bytes would report them.
  const std::string alphabet = std::string("ab,\r\n\x80\xff\x0c\x2d", 10) + '\0';
  for (int round = 0; round < 3000; ++round) {
    const std::size_t size = rng() % 70;
    const std::string bytes = RandomBytes(rng, size + 3, round % 3 == 0 ? "xy" : alphabet);
    const std::size_t start = rng() % 3;  // unaligned starts
    const char* p = bytes.data() + start;
    SCOPED_TRACE(testing::PrintToString(bytes.substr(start, size)));

    std::vector<std::size_t> want;
    std::size_t count_lf = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (p[i] == ',' || p[i] == '\r') want.push_back(i);
      count_lf += p[i] == '\n' ? 1 : 0;
    }
    std::vector<std::size_t> got;
    EXPECT_TRUE(scan::ForEachOf(p, size, ',', '\r', [&](std::size_t at) {
      got.push_back(at);
      return true;
    }));
    EXPECT_EQ(got, want);
    EXPECT_EQ(scan::FindEither(p, size, ',', '\r'), want.empty() ? size : want.front());
    EXPECT_EQ(scan::Count(p, size, '\n'), count_lf);
    // Stopping at the second hit gives the first two and no more.
    got.clear();
    const bool whole = scan::ForEachOf(p, size, ',', '\r', [&](std::size_t at) {
      got.push_back(at);
      return got.size() < 2;
    });
    EXPECT_EQ(whole, want.size() < 2);
    want.resize(std::min<std::size_t>(want.size(), 2));
    EXPECT_EQ(got, want);
  }
}

// The word step, which builds without SSE2 use, on every pattern of hits.
TEST(ByteScan, WordStepMarksEachEqualByte) {
  for (unsigned pattern = 0; pattern < 256; ++pattern) {
    char bytes[8];
    for (int k = 0; k < 8; ++k) bytes[k] = (pattern >> k & 1) ? ',' : (k % 2 ? '\xac' : '-');
    EXPECT_EQ(scan::detail::WordBits(bytes, ','), pattern);
  }
}

TEST(ByteScan, CountsLineFeedsOverManySteps) {
  // More than 255 vector steps: the byte counters are gathered in time.
  std::string bytes(16 * 600 + 7, '\n');
  EXPECT_EQ(scan::Count(bytes.data(), bytes.size(), '\n'), bytes.size());
  bytes[5000] = 'x';
  EXPECT_EQ(CountLineFeeds(bytes), bytes.size() - 1);
}

// LineCursor's one scan for the line's CR or LF against the rule it
// stands for: the line through its LF, reduced by csv::LineContent.
TEST(LineCursorScan, GivesTheLinesAndContentsOfTheRule) {
  std::mt19937 rng(3434);
  for (int round = 0; round < 2000; ++round) {
    const std::string bytes = RandomBytes(rng, rng() % 90, std::string("a\"\r\n,\x83\x5c", 7));
    SCOPED_TRACE(testing::PrintToString(bytes));
    std::vector<std::string_view> want_raw;
    std::vector<std::string_view> want_content;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t lf = bytes.find('\n', at);
      const std::size_t end = lf == std::string::npos ? bytes.size() : lf + 1;
      want_raw.push_back(std::string_view(bytes).substr(at, end - at));
      want_content.push_back(csv::LineContent(want_raw.back()));
      at = end;
    }
    LineCursor cursor(bytes);
    std::vector<std::string_view> raws;
    std::vector<std::string_view> contents;
    std::string_view content, raw;
    while (cursor.Next(content, raw)) {
      raws.push_back(raw);
      contents.push_back(content);
    }
    EXPECT_EQ(raws, want_raw);
    EXPECT_EQ(contents, want_content);
    EXPECT_EQ(CountLines(bytes), want_raw.size());
  }
}

}  // namespace
}  // namespace colvane
