// Item names of a source file's first line, read from real files.
#include "dialogs/source_items.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;
using Names = std::vector<std::string>;

// Each case overwrites the same f.csv and compares the names read from it, with the case's label
// as the failure note. A comma inside quotes still splits the field, as the comma-inside-quotes
// case shows. A lone CR ends the first line just as CRLF or LF does. An empty file gives one empty
// name, not none.
TEST(SourceItems, FirstLineFieldsByTheCsvRules) {
  const struct {
    const char* what;
    std::string bytes;
    Names names;
  } cases[] = {
      {"plain", "A,B,C\r\n1,2,3\r\n", {"A", "B", "C"}},
      {"both quoted", "\"A\",\"B\"\r\n", {"A\"", "\"B"}},
      {"first quoted", "\"A\",B\r\n", {"A", "B"}},
      {"comma inside quotes", "\"x,y\",z\r\n", {"\"x", "y\"", "z"}},
      {"doubled outer quotes lose one pair per cut", "\"\"A\"\"\r\n", {"A"}},
      {"bare LF", "A,B\nC\n", {"A", "B"}},
      {"cut at a lone CR", "A,B\rC,D\r\n", {"A", "B"}},
      {"no line end", "A,,B", {"A", "", "B"}},
      {"empty file", "", {""}},
      {"only a line end", "\r\n", {""}},
      {"double-byte names", Sjis("東京,表示,ｶﾅ") + "\r\n", {Sjis("東京"), Sjis("表示"), Sjis("ｶﾅ")}},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    dir.Write("f.csv", c.bytes);
    EXPECT_EQ(ReadSourceItemNames(dir.File("f.csv")), c.names) << c.what;
  }
}

// A missing file, an empty path and a folder all read as one empty name, the same as an empty
// file.
TEST(SourceItems, UnreadableFileIsAnEmptyFirstLine) {
  test::TempDir dir;
  EXPECT_EQ(ReadSourceItemNames(dir.File("missing.csv")), Names{""});
  EXPECT_EQ(ReadSourceItemNames(""), Names{""});
  EXPECT_EQ(ReadSourceItemNames(dir.Dir()), Names{""});
}

// The file name itself is not ASCII, so opening it must handle that name, not just the contents.
TEST(SourceItems, FileNamedInCp932) {
  test::TempDir dir;
  dir.Write("売上.csv", Sjis("日付,金額") + "\r\n");
  EXPECT_EQ(ReadSourceItemNames(dir.File("売上.csv")), (Names{Sjis("日付"), Sjis("金額")}));
}

// A file saved by a spreadsheet program as UTF-8 or UTF-16 names its
// columns as its Shift-JIS copy does: the dialogs read as a run reads.
TEST(SourceItems, MarkedFileNamesTheItemsOfItsShiftJisCopy) {
  test::TempDir dir;
  const Names want = {Sjis("日付"), Sjis("金額～")};
  // Builds UTF-16LE by hand: the FF FE mark, then each code unit low byte first. In the expected
  // names, the wave dash of the source text becomes the full-width tilde's Shift-JIS bytes.
  std::string utf16 = "\xFF\xFE";
  for (char16_t c : std::u16string(u"日付,金額〜\r\n1,2\r\n")) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  // The same text, once as UTF-8 with its mark and once as the UTF-16LE built above, must give
  // identical names.
  for (const std::string& bytes : {std::string("\xEF\xBB\xBF日付,金額〜\r\n1,2\r\n"), utf16}) {
    dir.Write("f.csv", bytes);
    EXPECT_EQ(ReadSourceItemNames(dir.File("f.csv")), want);
  }
}

TEST(SourceItems, RowsNumberTheItemsFromOne) {
  // Rows number the items from 001 as three digits, keep empty names, and repeat the kind given.
  const auto rows = SourceRowsOf("H3", {"A", "", "C"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (LayoutRow{"H3", "001", "A", ""}));
  EXPECT_EQ(rows[1], (LayoutRow{"H3", "002", "", ""}));
  EXPECT_EQ(rows[2], (LayoutRow{"H3", "003", "C", ""}));
  // An index of 2 gives "H3".
  EXPECT_EQ(HukaKind(2), "H3");
}

}  // namespace
}  // namespace colvane
