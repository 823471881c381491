#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/test_support.h"
#include "util/csv_text.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using test::Sjis;

struct FieldCase {
  std::string text;
  std::string sep;
  int n;
  std::string want;
};

TEST(GetFieldTest, FieldsQuotesAndNumbersOutsideTheFields) {
  const FieldCase cases[] = {
      {"a,b,c", ",", 1, "a"},
      {"a,b,c", ",", 2, "b"},
      {"a,b,c", ",", 3, "c"},
      {"a,b,c", ",", 4, "c"},
      {"a,b,c", ",", 0, "c"},
      {"a,b,c", ",", -1, "c"},
      {"abc", ",", 1, "abc"},
      {"abc", ",", 2, "abc"},
      {"", ",", 1, ""},
      {"", ",", 3, ""},
      {",a", ",", 1, ""},
      {"a,", ",", 2, ""},
      {"a,,b", ",", 2, ""},
      {"\"x\"", ",", 1, "x"},
      {"\"", ",", 1, ""},
      {"\"\"", ",", 1, ""},
      {"\"a,b\",c", ",", 1, "\"a"},
      {"\"a,b\",c", ",", 2, "b\""},
      {"\"a\"\"b\"", ",", 1, "a\"\"b"},
      {"\"a,b", ",", 1, "\"a"},
      {"x,\"y", ",", 2, "\"y"},
      // Separators of several bytes; overlapping occurrences each count.
      {"a\r\nb", "\r\n", 1, "a"},
      {"a\r\nb", "\r\n", 2, "b"},
      {"aaa", "aa", 1, ""},
      {"aaa", "aa", 2, ""},
      {"xaay", "aa", 2, "y"},
      {"x\ray", "ay", 1, "x\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text=" + c.text + " sep=" + c.sep + " n=" + std::to_string(c.n));
    EXPECT_EQ(CMyTool::GetField(c.text, c.sep, c.n), c.want);
  }
}

TEST(GetFieldTest, TrailByteEqualToTheSeparatorDoesNotCut) {
  // 0x83 0x5C is a katakana letter whose trail byte is the backslash.
  const std::string so = "\x83\x5C";
  const std::string text = "a" + so + "b\\c";
  EXPECT_EQ(CMyTool::GetField(text, "\\", 1), "a" + so + "b");
  EXPECT_EQ(CMyTool::GetField(text, "\\", 2), "c");
  // The same byte value after a single byte is a separator.
  EXPECT_EQ(CMyTool::GetField("\x41\x5C\x42", "\\", 2), "B");
  // 0x81 0x40 is the double-byte space, whose trail byte is "@".
  EXPECT_EQ(CMyTool::GetField("\x81\x40@x@y", "@", 2), "x");
  EXPECT_EQ(CMyTool::GetField("\x81\x40@x@y", "@", 3), "y");
  EXPECT_EQ(CMyTool::GetField("\x81\x40@x@y", "@", 1), "\x81\x40");
}

TEST(GetFieldTest, FirstFieldIsFieldOne) {
  EXPECT_EQ(CMyTool::GetFirstField(",", "a,b"), "a");
  EXPECT_EQ(CMyTool::GetFirstField(",", "\"ab\""), "ab");
  EXPECT_EQ(CMyTool::GetFirstField("\r\n", "x\r\ny"), "x");
  EXPECT_EQ(CMyTool::GetFirstField(",", "none"), "none");
}

struct ItemCase {
  std::string line;
  int n;
  std::string want;
};

TEST(GetCsvItemTest, LineEndsAndItems) {
  const ItemCase cases[] = {
      {Sjis("東京,大阪"), 2, Sjis("大阪")},
      {Sjis("東京,大阪"), 1, Sjis("東京")},
      {"a,b\r\n,c", 2, "b"},
      {"a,b\r\n,c", 3, "b"},
      {"a,b\r\r,c", 2, "b"},
      {"a,b\r,c", 2, "b\r"},
      {"a,b\r,c", 3, "c"},
      {"a,b\n", 2, "b\n"},
      {"\"a\",\"\",\"", 1, "a"},
      {"\"a\",\"\",\"", 2, ""},
      {"\"a\",\"\",\"", 3, ""},
      {"", 1, ""},
      {"", 5, ""},
      // A CR LF well after the item asked for, and a line of many items.
      {"a,b,cccccccccccccccccccccc\r\n,d", 2, "b"},
      {"a,b,cccccccccccccccccccccc\r\n,d", 4, "cccccccccccccccccccccc"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", 17, "17"},
      {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", 21, "20"},
  };
  csv::SplitLine split;
  for (const auto& c : cases) {
    SCOPED_TRACE("line=" + c.line + " n=" + std::to_string(c.n));
    EXPECT_EQ(CMyTool::GetCsvItem(c.line, c.n), c.want);
    // The runner's split-once form gives the same item, split whole or
    // only as far as the item asked for (or further).
    split.Split(c.line);
    EXPECT_EQ(split.Item(c.n), c.want);
    if (c.n >= 1) {
      for (std::size_t items : {static_cast<std::size_t>(c.n), static_cast<std::size_t>(c.n) + 1}) {
        split.Split(c.line, items);
        EXPECT_EQ(split.Item(c.n), c.want) << "split as far as item " << items;
      }
    }
  }
}

TEST(LineContentTest, CrLfCrAndQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"x,y\r\n", "x,y"},
      {"x,y\n", "x,y\n"},
      {"x,y\r", "x,y"},
      {"x,y", "x,y"},
      {"\"a\",\"b\"\r\n", "a\",\"b"},
      {"a\rb\r\n", "a"},
      {"\"\"a\"\"\r\n", "a"},  // each step removes one enclosing pair
      {"", ""},
      {std::string("a\0b\r\n", 5), std::string("a\0b", 3)},
  };
  for (const auto& [line, want] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(CMyTool::LineContent(line), want);
  }
}

TEST(CountOfTest, CountsOverlapsAndSkipsTrailBytes) {
  const struct {
    std::string text, sought;
    int want;
  } cases[] = {
      {"a,b,,c", ",", 3},
      {"", ",", 0},
      {"abc", "", 0},
      {"aaa", "aa", 2},
      {"a", "ab", 0},
      {"abab", "ab", 2},
      {"\x83\x5C\\", "\\", 1},          // the trail byte 0x5C is not counted
      {"\x83\x5C\x5C\x5C", "\\", 2},    // after the character, two single bytes
      {"\x83\x5C\x5C", "\x5C\x5C", 0},   // an occurrence may not start on a trail byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.sought);
    EXPECT_EQ(CMyTool::CountOf(c.text, c.sought), c.want);
  }
}

TEST(GetCharKindTest, KindsDependOnTheBytesBefore) {
  const std::string text = "\x41\xB1\x93\x8C";
  const int want[] = {1, 1, 2, 3, 0};
  for (int pos = 0; pos < 5; ++pos) EXPECT_EQ(CMyTool::GetCharKind(text, pos), want[pos]) << pos;
  EXPECT_EQ(CMyTool::GetCharKind(text, -1), 0);
  EXPECT_EQ(CMyTool::GetCharKind("\x81\x9B", 0), 2);
  EXPECT_EQ(CMyTool::GetCharKind("\x81\x9B", 1), 3);
  // The same byte 0x93 is a trail byte after 0x81 and a lead byte at the start.
  EXPECT_EQ(CMyTool::GetCharKind("\x81\x93\x8C", 1), 3);
  EXPECT_EQ(CMyTool::GetCharKind("\x81\x93\x8C", 2), 0);  // a lead byte at the end
  // Non-printable single bytes and a lead byte without a valid trail.
  const std::string odd = std::string("\t\x80\xA0\xFD\xFF\x81", 6) + "A";
  for (int pos = 0; pos < 5; ++pos) EXPECT_EQ(CMyTool::GetCharKind(odd, pos), 0) << pos;
  EXPECT_EQ(CMyTool::GetCharKind("\x81\x0A", 0), 0);
  EXPECT_EQ(CMyTool::GetCharKind("\xDF", 0), 1);
  EXPECT_EQ(CMyTool::GetCharKind("~", 0), 1);
}

TEST(ToIntTest, ShortAndLongTexts) {
  const std::pair<std::string, int> cases[] = {
      {"12", 12},
      {"3x", 3},
      {"", 0},
      {"-5", -5},
      {"+7", 7},
      {"  42", 42},
      {"\t-8", -8},
      {"x1", 0},
      {"-", 0},
      {"000000009", 9},
      {"1234567890", 1234567890},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999", INT_MIN},
      {"12345678901abc", INT_MAX},
  };
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CMyTool::ToInt(text), want);
  }
}

// The linear scans must agree with the position-by-position definition on
// texts where the character kinds matter.
std::string FieldByDefinition(const std::string& text, const std::string& sep, int n) {
  const int len = static_cast<int>(text.size());
  const int m = static_cast<int>(sep.size());
  int start = 0, end = len - 1, count = 0;
  if (len == 0) return "";
  for (int f = 0; f < len; ++f) {
    if (f + m > len || text.compare(f, m, sep) != 0) continue;
    if (f > 0 && CMyTool::GetCharKind(text, f - 1) == 2 && CMyTool::GetCharKind(text, f) == 3) continue;
    if (++count == n) {
      end = f - 1;
      break;
    }
    start = f + m;
  }
  std::string field = end < start ? "" : text.substr(start, end - start + 1);
  if (!field.empty() && field.front() == '"' && field.back() == '"') {
    field = field.size() == 1 ? "" : field.substr(1, field.size() - 2);
  }
  return field;
}

TEST(GetFieldTest, AgreesWithTheCharacterWalkOnMixedBytes) {
  const char alphabet[] = {'\x81', '\x5C', '\x82', '\x40', '\\', '@', 'a', '"', '\xB1', '\xE0'};
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int len = static_cast<int>(next() % 12);
    for (int i = 0; i < len; ++i) text.push_back(alphabet[next() % sizeof alphabet]);
    const std::string sep = (next() % 3 == 0) ? "\\@" : (next() % 2 ? "\\" : "@");
    const int n = static_cast<int>(next() % 6) - 1;
    ASSERT_EQ(CMyTool::GetField(text, sep, n), FieldByDefinition(text, sep, n))
        << "round " << round;
  }
}

}  // namespace
}  // namespace colvane
