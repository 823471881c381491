// The counts `check` warns with, and the key pair it suggests.
#include "check/key_match.h"

#include <gtest/gtest.h>

#include <string>

#include "check/encoding_guess.h"
#include "support/test_support.h"

namespace colvane {
namespace {

// A sales file and a customer master whose key is in column 3, while the
// job names column 1 on both sides (the number typed into the wrong box).
TEST(KeyMatch, FindsThePairThatMatchesWhenTheJobNamesTheWrongOne) {
  std::string base = "no,date,customer,qty\r\n";
  std::string master = "name,area,code\r\n";
  for (int i = 0; i < 320; ++i) {
    base += std::to_string(1000 + i) + ",2026/11/02,C" + std::to_string(i % 40) + ",1\r\n";
  }
  for (int c = 0; c < 30; ++c) {  // C30..C39 are missing: 3/4 of the rows match
    master += "name" + std::to_string(c) + ",east,C" + std::to_string(c) + "\r\n";
  }
  const KeyMatchInputs in{base, 1, master, 1};

  const KeyMatch configured = MatchRate(in, 1, 1);
  EXPECT_EQ(configured.rows, 320u);
  EXPECT_EQ(configured.matched, 0u);

  const std::optional<KeyMatch> best = BestKeyPair(in);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->base_pos, 3);
  EXPECT_EQ(best->additional_pos, 3);
  EXPECT_EQ(best->rows, 320u);
  EXPECT_EQ(best->matched, 240u);
  EXPECT_DOUBLE_EQ(best->rate(), 0.75);
  // The suggested pair, run as the job would run it, gives the same count.
  EXPECT_EQ(MatchRate(in, 3, 3).matched, 240u);

  // Only the first rows are looked at.
  EXPECT_EQ(MatchRate(in, 3, 3, 40).rows, 40u);
  EXPECT_EQ(MatchRate(in, 3, 3, 40).matched, 30u);
}

TEST(KeyMatch, EmptyKeysMatchInARunButNeverMakeASuggestion) {
  const KeyMatchInputs in{"a,,x\r\nb,,y\r\n", 0, "k,,v\r\n", 0};
  EXPECT_EQ(MatchRate(in, 2, 2).matched, 2u) << "the run joins empty to empty";
  EXPECT_FALSE(BestKeyPair(in).has_value());
  EXPECT_EQ(MatchRate(KeyMatchInputs{"", 0, "k\r\n", 1}, 1, 1).rows, 0u);
}

TEST(EncodingGuess, TellsUnmarkedUtf8FromShiftJis) {
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"UTF-8 Japanese", "コード,名前\r\nA1,りんご\r\n", true},
      {"cut inside the last character", std::string("名前\r\n") + "\xE3\x82", true},
      {"Shift-JIS Japanese", test::Sjis("コード,名前\r\nA1,りんご\r\n"), false},
      {"Shift-JIS half-width kana that is also UTF-8", "\xC3\xBD", false},  // ﾃｽ / ý
      {"ASCII only", "code,name\r\n1,a\r\n", false},
      {"two-byte UTF-8 only", "caf\xC3\xA9\r\n", false},
      {"overlong", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeUnmarkedUtf8(c.bytes), c.utf8) << c.what;
}

}  // namespace
}  // namespace colvane
