// The texts of messages as a screen reader reads them and as a message box
// wraps them.
#include "dialogs/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(MessagesTest, ReadAsOneLineWithoutItsBreaks) {
  const struct {
    std::string text, line;
  } cases[] = {
      {Sjis("売上\r\n本当に削除してよろしいか？"), Sjis("売上 本当に削除してよろしいか？")},
      {"a\nb\rc\r\n\r\nd", "a b c  d"},
      {Sjis("表\r\n"), Sjis("表 ")},  // 表's second byte is 0x5C, no break
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneLineOf(c.text), c.line) << c.text;
    EXPECT_EQ(OneLineOf(c.text).find_first_of("\r\n"), std::string::npos);
  }
}

TEST(MessagesTest, LongStretchesWithoutSpacesAreBrokenWithinTheWidth) {
  const struct {
    const char* what;
    std::string text;
    int max_units;
    std::string broken;
  } cases[] = {
      {"short texts unchanged", "abc def", 4, "abc def"},
      {"a long name in lines of the width", "abcdefghij", 4, "abcd\r\nefgh\r\nij"},
      {"spaces and breaks start a stretch anew", "abc defg\r\nhijk", 4, "abc defg\r\nhijk"},
      {"double-byte characters count two and stay whole", Sjis("あいう"), 5, Sjis("あい\r\nう")},
      {"a mix", Sjis("a表bc"), 3, Sjis("a表\r\nbc")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BreakLongStretches(c.text, c.max_units), c.broken) << c.what;
  }
  // A 255-letter name is cut into lines of at most the width.
  const std::string name(255, 'n');
  const std::string broken = BreakLongStretches(name, 60);
  std::size_t start = 0;
  for (std::size_t end; (end = broken.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 60u);
  }
  EXPECT_LE(broken.size() - start, 60u);
}

}  // namespace
}  // namespace colvane
