// Why a key meets no line: each kind of difference as a table of cases, and
// the finder counting and showing the near misses of a base file.
#include "check/near_miss.h"

#include <gtest/gtest.h>

#include "check/near_miss_watch.h"
#include "platform/text/cp932.h"
#include "run/run_report.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(NearMiss, EachDifferenceIsUndoneOnTheBytes) {
  const struct {
    KeyDifference difference;
    std::string key;  // CP932
    std::string undone;
  } cases[] = {
      {KeyDifference::kWidth, Sjis("Ａ１００"), "A100"},
      {KeyDifference::kWidth, Sjis("ｚ９－表"), Sjis("z9－表")},  // only letters and digits
      {KeyDifference::kWidth, "A100", "A100"},
      {KeyDifference::kKanaWidth, Sjis("ｶﾞｯｺｳ"), Sjis("ガッコウ")},
      {KeyDifference::kKanaWidth, Sjis("ﾊﾟﾝﾊﾞｳﾞｧ"), Sjis("パンバヴァ")},
      {KeyDifference::kKanaWidth, Sjis("ｱｲｳｴｵﾜｦﾝｰ｡｢｣､･"), Sjis("アイウエオワヲンー。「」、・")},
      {KeyDifference::kKanaWidth, Sjis("ﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛ"), Sjis("マミムメモヤユヨラリルレロ")},
      {KeyDifference::kKanaWidth, Sjis("ﾀﾁﾂﾃﾄﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞｧｨｩｪｫｬｭｮｯ"), Sjis("タチツテトダヂヅデドァィゥェォャュョッ")},
      {KeyDifference::kKanaWidth, Sjis("ﾅﾞ"), Sjis("ナ゛")},  // no voiced ナ: the mark stays a mark
      {KeyDifference::kSpaces, Sjis("　 C01 　"), "C01"},
      {KeyDifference::kSpaces, Sjis("表 ソ"), Sjis("表 ソ")},  // ソ ends in 0x5C... and inner spaces stay
      {KeyDifference::kSpaces, "   ", ""},
      {KeyDifference::kLeadingZeros, "0012", "12"},
      {KeyDifference::kLeadingZeros, "000", "0"},
      {KeyDifference::kLeadingZeros, "0A1", "0A1"},
      {KeyDifference::kCase, "AbC-1", "abc-1"},
      {KeyDifference::kCase, Sjis("Ａ表"), Sjis("Ａ表")},  // double-byte text untouched
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp932::ToUtf8(WithoutDifference(c.key, c.difference)), cp932::ToUtf8(c.undone))
        << DifferenceName(c.difference) << ": " << cp932::ToUtf8(c.key);
  }
}

TEST(NearMiss, EveryHalfWidthKatakanaBecomesAFullWidthOne) {
  for (int b = 0xA6; b <= 0xDD; ++b) {
    if (b == 0xB0) continue;  // the long vowel mark, tested above
    const std::string half(1, static_cast<char>(b));
    const std::string full = WithoutDifference(half, KeyDifference::kKanaWidth);
    ASSERT_EQ(full.size(), 2u) << b;
    // The same character in its full-width form, as the codec reads both.
    const std::u16string h = cp932::ToUtf16(half);
    const std::u16string f = cp932::ToUtf16(full);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_GE(f[0], u'\u30A1') << b;
    EXPECT_LE(f[0], u'\u30FA') << b;
  }
}

TEST(NearMiss, TheFinderCountsTheMissingRowsEachDifferenceExplains) {
  // Base keys of lines 2..7; the additional file's keys on lines 2..5.
  const std::string a100 = Sjis("Ａ１００");
  const std::string kana = Sjis("ｶﾞｯｺｳ");
  const std::vector<std::string_view> keys = {"A100", a100, kana, "0012", "C01", "ZZZ"};
  NearMissFinder finder(keys, 2);
  const std::string gakkou = Sjis("ガッコウ");
  finder.TakeLine("A100", 2);
  finder.TakeLine(gakkou, 3);
  finder.TakeLine("12", 4);
  finder.TakeLine(Sjis("C01　"), 5);
  EXPECT_EQ(finder.missing(), 5u);  // all but A100
  std::vector<std::string> got;
  for (const NearMiss& miss : finder.Misses()) {
    std::string line = std::string(DifferenceName(miss.difference)) + ": " + std::to_string(miss.rows);
    for (const NearMissExample& e : miss.examples) {
      line += " | " + std::to_string(e.base_line) + " " + cp932::ToUtf8(e.base_key) + " ~ " + std::to_string(e.line) +
              " " + cp932::ToUtf8(e.key);
    }
    got.push_back(line);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "full-width and half-width letters or digits: 1 | 3 Ａ１００ ~ 2 A100",
                     "half-width and full-width katakana: 1 | 4 ｶﾞｯｺｳ ~ 3 ガッコウ",
                     "spaces before or after the key: 1 | 6 C01 ~ 5 C01　",
                     "leading zeros: 1 | 5 0012 ~ 4 12",
                 }));
}

}  // namespace
}  // namespace colvane

namespace colvane {
namespace {

// The run report's watch: keeps the lowest base lines without a match,
// whatever order the runner's threads tell them in, within its bound, and
// finds their near misses in one pass over the additional file.
TEST(NearMiss, TheRunsWatchLooksAtTheFirstRowsWithoutAMatchInAnyOrder) {
  RunReport report;
  NearMissWatch watch(report);
  // Base lines 2.. without a match; every 1000th key is "Ａnnn", whose
  // half-width form the additional file has. Told last block first.
  const std::size_t rows = kNearMissRows + 2000;
  std::vector<std::string> keys(rows);
  std::vector<std::uint64_t> lines(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    // Appended, not added with +: GCC 12 takes "X" + text for an overlapping copy.
    keys[i] = i % 1000 == 0 ? test::Sjis("Ａ") : std::string(1, 'X');
    keys[i] += std::to_string(i);
    lines[i] = i + 2;
  }
  std::vector<std::string_view> views(keys.begin(), keys.end());
  for (std::size_t end = rows; end > 0;) {
    const std::size_t start = end >= 32 ? end - 32 : 0;
    watch.OnNoMatches(0, views.data() + start, lines.data() + start, end - start);
    end = start;
  }
  std::string additional = "code\r\n";
  for (std::size_t i = 0; i < rows; i += 1000) {
    additional += 'A';
    additional += std::to_string(i);
    additional += "\r\n";
  }
  watch.OnJoinedFile(0, additional, 1, 1);

  EXPECT_EQ(report.file(0).unmatched_rows, rows);  // the report is told as before
  const NearMissWatch::Advice& advice = watch.advice(0);
  EXPECT_EQ(advice.missing, rows);
  EXPECT_EQ(advice.looked_at, kNearMissRows);
  ASSERT_EQ(advice.misses.size(), 1u);
  EXPECT_EQ(advice.misses[0].difference, KeyDifference::kWidth);
  EXPECT_EQ(advice.misses[0].rows, kNearMissRows / 1000);  // those among the first kNearMissRows
  ASSERT_EQ(advice.misses[0].examples.size(), kNearMissExamples);
  EXPECT_EQ(advice.misses[0].examples[1].base_line, 1002u);
  EXPECT_EQ(advice.misses[0].examples[1].line, 3u);
  EXPECT_EQ(NearMissLine(advice.misses[0], advice.missing, advice.looked_at),
            "10 of the first 10000 of 12000 base rows without a match differ from a line only in full-width and "
            "half-width letters or digits (e.g. base line 2 \"" + test::Sjis("Ａ") + "0\" and line 2 \"A0\"; "
            "base line 1002 \"" + test::Sjis("Ａ") + "1000\" and line 3 \"A1000\"; base line 2002 \"" +
            test::Sjis("Ａ") + "2000\" and line 4 \"A2000\")");
  EXPECT_TRUE(watch.advice(1).misses.empty());
}

}  // namespace
}  // namespace colvane
