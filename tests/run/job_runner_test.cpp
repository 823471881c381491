// The rules by which a run builds its output lines.
#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace colvane {
namespace {

using test::Item;
using test::Sjis;

// Adds nothing to test::RunnerTest: each test builds a job with SetUpJob, optionally adds
// additional files or changes store.m_data, calls Run, then checks Output() and the messages
// recorded in ui.
class JobRunnerTest : public test::RunnerTest {};

TEST_F(JobRunnerTest, TitleLinesAndTheirPlaces) {
  const struct {
    int input_title, insert_title;
    std::string want;
  } cases[] = {
      {1, 1, "name,code\r\nA,1\r\nB,2\r\n"},
      {1, 0, "A,1\r\nB,2\r\n"},
      // The base file's first line is a data row: it is taken apart too.
      {0, 1, "name,code\r\nname,code\r\nA,1\r\nB,2\r\n"},
      {0, 0, "name,code\r\nA,1\r\nB,2\r\n"},
  };
  // Each case resets ui so that the empty-messages check sees only this case's run.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.input_title) + "/" + std::to_string(c.insert_title));
    ui = {};
    // The base file holds code,name while the items ask for column 2 then column 1, so every row
    // comes out swapped; with input_title 0 the line "code,name" is a data row and becomes
    // "name,code", and insert_title 1 puts the item names before it.
    SetUpJob("code,name\r\n1,A\r\n2,B\r\n", {Item("N", "name", 2), Item("N", "code", 1)},
             c.input_title, c.insert_title);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Output(), c.want);
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(JobRunnerTest, TitleLineTakesNamesUnconvertedAndUnquoted) {
  SetUpJob("h\r\nx\r\n", {Item("N", Sjis("品名"), 1, kConvertFullWidth),
                          Item("O", Sjis("連番"), 0), Item("O", "a,b", 1), Item("O", "", 1)});
  ASSERT_TRUE(Run());
  // The title line joins the names raw, so "a,b" reads as two fields and "" as an empty one; in
  // the data row the full-width "ｘ" is quoted, the item at position 0 gives 1, and the items at
  // position 1 give their names.
  EXPECT_EQ(Output(), Sjis("品名,連番,a,b,\r\n\"ｘ\",1,a,b,\r\n"));
}

TEST_F(JobRunnerTest, AdditionalFileFirstMatchingLineWins) {
  SetUpJob("code,name\r\n1,A\r\n2,B\r\n3,C\r\n",
           {Item("N", "code", 1), Item("H1", "price", 2), Item("H1", "price", 2, kConvertFullWidth)});
  // Key 2 appears twice and 200 comes first, so 999 never reaches the output; the second price
  // item is the same value converted and quoted.
  AddHukaFile("price.csv", "code,price\r\n2,200\r\n2,999\r\n1,100\r\n");
  ASSERT_TRUE(Run());
  // Row 3 has no line: its values are empty, and "" once converted.
  EXPECT_EQ(Output(), "code,price,price\r\n1,100,\"" + Sjis("１００") + "\"\r\n2,200,\"" +
                          Sjis("２００") + "\"\r\n3,,\"\"\r\n");
}

TEST_F(JobRunnerTest, JoinHoldsAcrossManyRowsWithDuplicateAndMissingKeys) {
  // Rows are joined in blocks; 1000 rows cross many block boundaries.
  std::string base = "key,n\r\n";
  for (int i = 0; i < 1000; ++i) base += "k" + std::to_string(i % 9) + "," + std::to_string(i) + "\r\n";
  std::string master = "key,v\r\n";
  // Keys k5 down to k0 come first with values v5 to v0, and the "dup" lines follow, so each key's
  // first line is a v line; k6 to k8 are not in the file and give empty values.
  for (int j = 5; j >= 0; --j) master += "k" + std::to_string(j) + ",v" + std::to_string(j) + "\r\n";
  for (int j = 0; j <= 5; ++j) master += "k" + std::to_string(j) + ",dup\r\n";
  // The item at position 0 numbers the rows from 1, whatever its name.
  SetUpJob(base, {Item("N", "n", 2), Item("H1", "v", 2), Item("O", "s", 0)}, 1, 0);
  AddHukaFile("m.csv", master);
  ASSERT_TRUE(Run());
  std::string want;
  for (int i = 0; i < 1000; ++i) {
    const int k = i % 9;
    want += std::to_string(i) + "," + (k <= 5 ? "v" + std::to_string(k) : std::string()) + "," +
            std::to_string(i + 1) + "\r\n";
  }
  EXPECT_EQ(Output(), want);
}

TEST_F(JobRunnerTest, AdditionalFilesJoinByTheirOwnKeyColumns) {
  // File 1 joins base column 2 to its column 3; file 2 has no title row.
  SetUpJob("id,cust,item\r\n1,c2,i1\r\n2,c1,i9\r\n",
           {Item("N", "id", 1), Item("H1", "cname", 1), Item("H2", "iname", 2)});
  AddHukaFile("cust.csv", "cname,x,code\r\nAlice,-,c1\r\nBob,-,c2\r\n", 1, 2, 3);
  // Base column 3 ("i1", "i9") matches column 1 of item.csv, whose lines are all data, and H2 at
  // position 2 takes "Pen" or "Ink".
  AddHukaFile("item.csv", "i1,Pen\r\ni9,Ink\r\n", 0, 3, 1);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), "id,cname,iname\r\n1,Bob,Pen\r\n2,Alice,Ink\r\n");
}

TEST_F(JobRunnerTest, TitleRowOfAnAdditionalFileIsSkippedOnlyWhenFlagged) {
  const struct {
    int title_row;
    std::string want;
  } cases[] = {{1, "k,\r\n"}, {0, "k,key\r\n"}};
  for (const auto& c : cases) {
    ui = {};
    store.m_arrHukaFiles.clear();
    SetUpJob("k\r\nk\r\n", {Item("N", "k", 1), Item("H1", "v", 2)}, 1, 0);
    AddHukaFile("h.csv", "k,key\r\nj,other\r\n", c.title_row);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Output(), c.want) << c.title_row;
  }
}

TEST_F(JobRunnerTest, AdditionalItemsAreEmptyWhenTheJobTakesNone) {
  SetUpJob("k\r\n1\r\n", {Item("N", "k", 1), Item("H1", "v", 2)}, 1, 0);
  // The file is not even read: its path does not exist.
  store.m_arrHukaFiles.push_back(test::Huka(dir.File("missing.csv")));
  // With m_bAddHukaItems at 0, H1 gives an empty field and the missing path causes no message.
  store.m_data.m_bAddHukaItems = 0;
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), "1,\r\n");
}

TEST_F(JobRunnerTest, SerialNumbersRunAcrossItemsAndRows) {
  SetUpJob("a\r\nx\r\ny\r\n", {Item("O", Sjis("連番"), 0), Item("N", "a", 1),
                               Item("O", Sjis("連番"), 0, kConvertFullWidth)}, 1, 0);
  ASSERT_TRUE(Run());
  // One counter serves both items: row x takes 1 and 2, row y takes 3 and 4.
  EXPECT_EQ(Output(), "1,x,\"" + Sjis("２") + "\"\r\n3,y,\"" + Sjis("４") + "\"\r\n");
}

TEST_F(JobRunnerTest, OddKindsAndPositionsGiveEmptyValues) {
  SetUpJob("a,b\r\nx,y\r\n",
           {Item("X", "odd", 1), Item("", "none", 1), Item("O", "two", 2), Item("H0", "h0", 1),
            Item("H6", "h6", 1), Item("H", "h", 1), Item("Hx", "hx", 1), Item("n", "lower", 1),
            Item("O", "const", 1)},
           1, 0);
  ASSERT_TRUE(Run());
  // Eight of the nine items give an empty field; only the O item at position 1 writes its name.
  EXPECT_EQ(Output(), ",,,,,,,,const\r\n");
}

TEST_F(JobRunnerTest, ValuesAreNeitherQuotedNorEscaped) {
  SetUpJob("a,b\r\n1,2\r\n", {Item("O", "x,y", 1), Item("N", "b", 2)}, 1, 0);
  ASSERT_TRUE(Run());
  // The constant "x,y" goes out as it is, so the row reads as three fields.
  EXPECT_EQ(Output(), "x,y,2\r\n");
}

TEST_F(JobRunnerTest, ColumnBeyondTheRowGivesItsLastField) {
  SetUpJob("a,b,c\r\n1,2\r\nonly\r\n", {Item("N", "c", 3), Item("N", "z", 99)}, 1, 0);
  ASSERT_TRUE(Run());
  // Row "1,2" has no column 3, so both items take "2"; row "only" gives "only" twice.
  EXPECT_EQ(Output(), "2,2\r\nonly,only\r\n");
}

TEST_F(JobRunnerTest, BareLineFeedStaysInTheLastField) {
  SetUpJob("k,v\nx,1\ny,2", {Item("N", "v", 2), Item("N", "k", 1), Item("H1", "p", 2)}, 1, 0);
  // The base file's column 2 is matched against column 1 of h.csv; the base lines end in bare LF
  // except the last.
  AddHukaFile("h.csv", "k,p\r\n1,one\r\n2,two\r\n", 1, 2, 1);
  ASSERT_TRUE(Run());
  // "1\n" matches no key "1"; the last line has no LF, so "2" does match.
  EXPECT_EQ(Output(), "1\n,x,\r\n2,y,two\r\n");
}

TEST_F(JobRunnerTest, LineEnclosedInQuotesLosesTheOuterPair) {
  SetUpJob("\"a\",\"b\"\r\n", {Item("N", "1", 1), Item("N", "2", 2)}, 0, 0);
  ASSERT_TRUE(Run());
  // The quotes at the very start and end of the line are dropped, so the line is split as a",b and
  // yields a" and "b.
  EXPECT_EQ(Output(), "a\",\"b\r\n");
}

TEST_F(JobRunnerTest, CarriageReturnsCutTheLine) {
  // A lone CR ends a line's content; the rest of the physical line is lost.
  SetUpJob("a\rjunk\r\nb\r\r\n", {Item("N", "v", 1)}, 0, 0);
  ASSERT_TRUE(Run());
  // "a\rjunk\r\n" gives "a" and "b\r\r\n" gives "b".
  EXPECT_EQ(Output(), "a\r\nb\r\n");
}

TEST_F(JobRunnerTest, EmptyBaseFileWithoutTitleRow) {
  const struct {
    int insert_title;
    std::string want;
  } cases[] = {{1, "a,b\r\n"}, {0, ""}};
  for (const auto& c : cases) {
    ui = {};
    // With input_title 0 an empty base file is no error: the output file is made, holding only the
    // title line when insert_title is 1.
    SetUpJob("", {Item("N", "a", 1), Item("N", "b", 2)}, 0, c.insert_title);
    ASSERT_TRUE(Run());
    ASSERT_TRUE(dir.Exists("out.csv"));
    EXPECT_EQ(Output(), c.want);
  }
}

TEST_F(JobRunnerTest, LayoutWithoutItemsGivesEmptyLines) {
  SetUpJob("a\r\n1\r\n2\r\n", {}, 1, 1);
  ASSERT_TRUE(Run());
  // A title line and two data rows, each with no fields.
  EXPECT_EQ(Output(), "\r\n\r\n\r\n");
}

TEST_F(JobRunnerTest, ExistingOutputIsReplaced) {
  dir.Write("out.csv", "old content that is longer than the new one\r\n");
  SetUpJob("a\r\n1\r\n", {Item("N", "a", 1)}, 1, 0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Output(), "1\r\n");
  // Only the base and output files remain, so the longer old content is gone and nothing else is
  // left in the folder.
  EXPECT_EQ(Files(), (std::vector<std::string>{"base.csv", "out.csv"}));
}

TEST_F(JobRunnerTest, SortedRunKeepsTheTitleFirstAndComparesConvertedText) {
  SetUpJob("n,v\r\n10,b\r\n9,c\r\n100,a\r\n",
           {Item("N", "v", 2), Item("N", "n", 1, kConvertFullWidth)}, 1, 1);
  store.m_data.m_bSort = 1;
  store.m_data.m_szSortKeyName1 = "n";
  // Position 1 picks the second item, n, and its converted full-width text is what is compared.
  store.m_data.m_nSortKeyPos1 = 1;
  store.m_data.m_nSortOrder1 = kSortAscending;
  ASSERT_TRUE(Run());
  // Text order, never numeric: １０ < １００ < ９.
  EXPECT_EQ(Output(), "v,n\r\nb,\"" + Sjis("１０") + "\"\r\na,\"" + Sjis("１００") +
                          "\"\r\nc,\"" + Sjis("９") + "\"\r\n");
}

TEST_F(JobRunnerTest, SortedRunWithTiesFollowsTheExchangeOrder) {
  SetUpJob("k,id\r\nB,1\r\nB,2\r\nA,3\r\n", {Item("N", "k", 1), Item("N", "id", 2)}, 1, 0);
  store.m_data.m_bSort = 1;
  store.m_data.m_szSortKeyName1 = "k";
  store.m_data.m_nSortKeyPos1 = 0;
  ASSERT_TRUE(Run());
  // Both B rows compare equal, and they come out as B,2 then B,1, the reverse of their input
  // order.
  EXPECT_EQ(Output(), "A,3\r\nB,2\r\nB,1\r\n");
}

}  // namespace
}  // namespace colvane
