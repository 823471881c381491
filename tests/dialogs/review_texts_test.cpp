// The texts of 業務の確認, from findings, a run report and a preview.
#include "dialogs/review_texts.h"

#include <gtest/gtest.h>

#include "platform/text/cp932.h"
#include "run/run_report.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

// Rows are CP932, so each is turned into "label | text" in UTF-8, letting expectations be written
// as plain literals.
std::vector<std::string> Utf8(const std::vector<review::Row>& rows) {
  std::vector<std::string> texts;
  for (const review::Row& r : rows) texts.push_back(cp932::ToUtf8(r.label) + " | " + cp932::ToUtf8(r.text));
  return texts;
}

// A file record with only its name set, which is all JoinRows needs here.
CHukaFileData File(const char* name) {
  CHukaFileData f;
  f.m_szFileName = name;
  return f;
}

TEST(ReviewTextsTest, FindingRowsNameTheirLevelOrSayThereIsNone) {
  // No findings give a single row saying nothing blocks the run.
  EXPECT_EQ(Utf8(review::FindingRows({})),
            std::vector<std::string>{"問題なし | 実行を妨げる問題は見つかりませんでした。"});
  // The label comes from each finding's level. The middle field ("e", "w") never appears in the
  // rows.
  const std::vector<CheckFinding> findings = {{CheckFinding::kError, "e", Sjis("見つかりません")},
                                              {CheckFinding::kWarning, "w", Sjis("一致しません")}};
  EXPECT_EQ(Utf8(review::FindingRows(findings)),
            (std::vector<std::string>{"エラー | 見つかりません", "警告 | 一致しません"}));
}

TEST(ReviewTextsTest, JoinRowsGiveEachFilesFiguresAndTheirFirstCases) {
  RunReport report;
  report.OnBaseRows(20);
  report.OnIndexed(0, 9);
  // Seven keys on two lines each: the first five are named, then "…".
  for (int k = 0; k < 7; ++k) {
    report.OnDuplicateKey(0, "K" + std::to_string(k), 2 + k, 10 + k, true);
  }
  const std::string_view keys[] = {"X1", "X2"};
  const std::uint64_t lines[] = {4, 7};
  // Two base lines, 4 and 7, whose keys X1 and X2 match nothing in file 1.
  report.OnNoMatches(0, keys, lines, 2);
  // File 2 is in the job but no item takes from it.
  const std::vector<CHukaFileData> files = {File("a.csv"), File("b.csv")};

  std::vector<std::string> want = {"付加ファイル1 | a.csv", "　索引にした行 | 9 行",
                                   "　複数の行にあるキー | 7 件（最初の行を使います。後の 7 行は使われません）"};
  // Only keys K0 to K4 are listed. The "…" row stands for K5 and K6.
  for (int k = 0; k < 5; ++k) {
    want.push_back("　　K" + std::to_string(k) + " | " + std::to_string(2 + k) + ", " +
                   std::to_string(10 + k) + " 行目");
  }
  want.insert(want.end(), {"　　… | ", "　一致する行のないベースの行 | 2 行",
                           "　　X1 | ベースファイルの 4 行目", "　　X2 | ベースファイルの 7 行目",
                           "付加ファイル2 | b.csv",
                           "　結合なし | このファイルの列を使う出力項目がありません。"});
  EXPECT_EQ(Utf8(review::JoinRows(report, files, true)), want);
  // When the job does not join, the per-file rows give way to one row saying so.
  EXPECT_EQ(Utf8(review::JoinRows(report, files, false)),
            std::vector<std::string>{"結合なし | この業務は付加ファイルを結合しません。"});
}

TEST(ReviewTextsTest, PreviewCellsAreTheLinesCutAtTheirCommas) {
  CGyoumuData job;
  CShuturyokuKoumokuData a, b;
  a.m_szItemName = Sjis("コード");
  b.m_szItemName = Sjis("名前");
  job.SetOutputItems({a, b});
  // A constant with a comma makes a line wider than the layout; a CR inside
  // a line is data; the last line may lack its line end.
  const std::string preview = "x,y\r\n1,\"２\",c\r\nq\rr,s";
  std::vector<std::string> headers;
  for (const std::string& h : review::PreviewHeaders(job, preview)) headers.push_back(cp932::ToUtf8(h));
  EXPECT_EQ(headers, (std::vector<std::string>{"行", "コード", "名前", ""}));
  const std::vector<std::vector<std::string>> want = {
      {"1", "x", "y"}, {"2", "1", "\"２\"", "c"}, {"3", "q\rr", "s"}};
  std::vector<std::vector<std::string>> got;
  for (const auto& row : review::PreviewCells(Sjis(preview))) {
    std::vector<std::string> cells;
    for (const std::string& cell : row) cells.push_back(cp932::ToUtf8(cell));
    got.push_back(cells);
  }
  EXPECT_EQ(got, want);
}

TEST(ReviewTextsTest, ReportTextHasEverySectionWithTheLinesAsTheFileHasThem) {
  // With 40 the total and two preview lines, the preview heading reads 先頭 2 行（全 40 行）. Label and
  // text are joined by a tab, and each section is preceded by a blank line.
  const std::string text = cp932::ToUtf8(review::ReportText(
      Sjis("月次"), {{Sjis("警告"), Sjis("一致しません")}}, "a,b\r\nc,d\r\n", 40,
      {{Sjis("付加ファイル1"), "p.csv"}}));
  EXPECT_EQ(text,
            "業務の確認: 月次\r\n"
            "\r\n［確認結果］\r\n警告\t一致しません\r\n"
            "\r\n［出力プレビュー］ 先頭 2 行（全 40 行）\r\na,b\r\nc,d\r\n"
            "\r\n［結合の結果］\r\n付加ファイル1\tp.csv\r\n");
}

}  // namespace
}  // namespace colvane::test
