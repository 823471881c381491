// The runner's text hash: tables keyed by it stay correct whatever it
// gives, but they are only fast when texts that differ hash apart. A text
// shorter than a word is mixed as one word, and the mixing loses nothing,
// so two such texts of one length never share a hash.
#include "util/text_hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace colvane {
namespace {

TEST(TextHash, ShortTextsOfOneLengthNeverShareAHash) {
  const std::string alphabet = std::string("09AZaz,\"\r\n \x81\x5C\xFF") + '\0';
  for (std::size_t length = 1; length <= 3; ++length) {
    std::set<std::uint64_t> seen;
    std::size_t texts = 0;
    std::string text(length, ' ');
    // Every text of the length over the alphabet.
    std::size_t total = 1;
    for (std::size_t i = 0; i < length; ++i) total *= alphabet.size();
    for (std::size_t k = 0; k < total; ++k) {
      for (std::size_t i = 0, rest = k; i < length; ++i, rest /= alphabet.size()) {
        text[i] = alphabet[rest % alphabet.size()];
      }
      seen.insert(TextHash(text));
      ++texts;
    }
    EXPECT_EQ(seen.size(), texts) << "length " << length;
  }
  // Longer codes: each byte of a seven-digit code changed in turn, and
  // texts of four to seven bytes whose head and tail overlap.
  for (std::size_t length = 4; length <= 7; ++length) {
    std::set<std::uint64_t> seen;
    std::size_t texts = 0;
    const std::string base = std::string("1234567").substr(0, length);
    for (std::size_t at = 0; at < length; ++at) {
      for (char c : alphabet) {
        std::string text = base;
        text[at] = c;
        seen.insert(TextHash(text));
        ++texts;
      }
    }
    EXPECT_EQ(seen.size(), texts) << "length " << length;
  }
}

TEST(TextHash, TheLengthTellsTextsApart) {
  std::set<std::uint64_t> seen;
  std::string text;
  for (std::size_t length = 0; length <= 24; ++length, text.push_back('\0')) {
    seen.insert(TextHash(text));
  }
  EXPECT_EQ(seen.size(), 25u);
}

}  // namespace
}  // namespace colvane
