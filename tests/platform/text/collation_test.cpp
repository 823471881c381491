// The order of texts for output sorting. The cases assert only what holds
// for a Japanese collation on every system (ICU's on POSIX, the system's
// own with SORT_STRINGSORT on Windows): where the two differ in their fine
// points (how kana of the two scripts or the two widths interleave, for
// example), the tests ask for consistency, not for one of the orders.
#include "platform/text/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

// Texts to be compared with one another, among them texts that collate
// closely: case, width and script of kana, digits that a numeric order
// would swap, a NUL inside, bytes that are not valid CP932.
std::vector<std::string> Texts() {
  return {"",          "a",         "A",          "b",         "B",          "10",
          "9",         "100",       "-a",         "a-",        Sjis("あ"),   Sjis("ア"),
          Sjis("ｱ"),   Sjis("い"),  Sjis("１"),   Sjis("２"),  Sjis("山田"), Sjis("鈴木"),
          Sjis("表"),  "\"a\"",     std::string("a\0b", 3),   "\x81",      "\x85\x40"};
}

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Collation, OrdersTextsAsTextsNeverAsNumbers) {
  const Collation c;
  const struct {
    std::string before, after;
  } cases[] = {
      {"10", "9"},            // text, not number
      {"100", "9"},
      {"1", "10"},            // a prefix comes first
      {"a", "b"},             // letters in alphabet order, whatever their case
      {"A", "b"},
      {"a", "B"},
      {"9", "a"},             // digits before letters
      {Sjis("１"), Sjis("２")},
      {Sjis("あ"), Sjis("い")},  // kana in the order of the syllabary
      {Sjis("ア"), Sjis("い")},
      {"", "a"},              // nothing before something
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.before + " < " + k.after);
    EXPECT_LT(c.Compare(k.before, k.after), 0);
    EXPECT_GT(c.Compare(k.after, k.before), 0);
    EXPECT_LT(c.SortKey(k.before), c.SortKey(k.after));
  }
}

TEST(Collation, TiesOnlyByteIdenticalTextsAndKeysAgreeWithCompare) {
  const Collation c;
  const std::vector<std::string> texts = Texts();
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      SCOPED_TRACE(a + " | " + b);
      const int cmp = c.Compare(a, b);
      EXPECT_EQ(cmp == 0, a == b);
      EXPECT_EQ(Sign(cmp), -Sign(c.Compare(b, a)));
      const std::string ka = c.SortKey(a), kb = c.SortKey(b);
      EXPECT_EQ(Sign(cmp), ka < kb ? -1 : (kb < ka ? 1 : 0));
    }
  }
}

TEST(Collation, OrderIsTransitive) {
  const Collation c;
  std::vector<std::string> texts = Texts();
  std::sort(texts.begin(), texts.end(),
            [&](const std::string& a, const std::string& b) { return c.Compare(a, b) < 0; });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      EXPECT_LT(c.Compare(texts[i], texts[j]), 0) << texts[i] << " | " << texts[j];
    }
  }
}

TEST(Collation, KeyIsTheCollationPartEndingInItsOnlyZeroThenTheBytes) {
  const Collation c;
  for (const std::string& text : Texts()) {
    SCOPED_TRACE(text);
    const std::string key = c.SortKey(text);
    ASSERT_GT(key.size(), text.size());
    EXPECT_EQ(key.substr(key.size() - text.size()), text);
    EXPECT_EQ(key.find('\0'), key.size() - text.size() - 1);
    std::string appended = "prefix";
    c.AppendSortKey(text, appended);
    EXPECT_EQ(appended, "prefix" + key);
  }
}

}  // namespace
}  // namespace colvane
