// The job folder's run history file: its rows as a spreadsheet reads them,
// appends from two writers at once, a full disk and a torn last line.
#include "job/run_history.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/files/file.h"
#include "support/file_faults.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

// Each record's base_rows is its number n, so one writer's rows can be told apart and their order
// checked.
RunHistoryRecord Record(std::string_view job_utf8, int n) {
  RunHistoryRecord r;
  r.when = "2026/12/01 09:00:" + std::to_string(10 + n % 50);
  r.user = "user@host";
  r.job_name = Sjis(job_utf8);
  r.done = true;
  r.base_rows = static_cast<std::uint64_t>(n);
  r.output_lines = static_cast<std::uint64_t>(n + 1);
  r.joins[0] = {true, 4, 1};
  r.base = {true, 381, "2026/11/30 18:00:00"};
  r.output = {true, 563, "2026/12/01 09:00:00"};
  r.output_sha256 = std::string(64, 'a');
  r.seconds = 0.25;
  return r;
}

// Each case is placed in the failure field of a record that is not done, so it lands between two
// other fields.
TEST(RunHistory, FieldsAreQuotedAsASpreadsheetReadsThemAndNeverBreakALine) {
  const struct {
    std::string field;  // CP932
    std::string written;
    std::string read;  // what comes back
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a,b", "\"a,b\"", "a,b"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\""},
      {"line1\r\nline2", "line1  line2", "line1  line2"},
      {Sjis("ソフト表"), Sjis("ソフト表"), Sjis("ソフト表")},  // trail bytes 0x5C stay as they are
      {"", "", ""},
  };
  for (const auto& c : cases) {
    RunHistoryRecord r = Record("月次", 1);
    r.done = false;
    r.failure = c.field;
    const std::vector<std::string> fields = HistoryFields(r);
    ASSERT_EQ(fields.size(), kHistColumns);
    const std::string line = HistoryLine(fields);
    // Finding the text with a comma on both sides shows the whole field was written as one quoted
    // or plain unit.
    EXPECT_NE(line.find("," + c.written + ","), std::string::npos) << line;
    // A CR LF inside a field becomes two spaces, so one record always stays on one line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Splitting undoes the quoting, and a doubled quote reads back as one quote.
    EXPECT_EQ(SplitHistoryLine(line)[kHistFailure], c.read);
  }
  // The title line names every column, in CP932.
  EXPECT_EQ(SplitHistoryLine(HistoryTitleLine()).size(), kHistColumns);
  EXPECT_EQ(SplitHistoryLine(HistoryTitleLine())[kHistOutputSha256], Sjis("出力ファイル SHA-256"));
}

TEST(RunHistory, TwoWritersAppendingAtOnceLoseNothing) {
  test::TempDir dir;
  const std::string path = dir.File("実行履歴.csv");
  const std::string lock = dir.File("実行履歴.csv.lock");
  constexpr int kAppends = 100;
  auto writer = [&](const char* job, int& failures) {
    // Each writer counts its own failures in its own int, so the threads share only the file and
    // its lock.
    for (int i = 0; i < kAppends; ++i) failures += AppendRunHistory(path, lock, Record(job, i)) == kFileNone ? 0 : 1;
  };
  int failures_1 = 0;
  int failures_2 = 0;
  {
    // Both jthreads join when the block ends, so the failure counts and the file are read only
    // after both writers are done.
    std::jthread one(writer, "一", std::ref(failures_1));
    std::jthread two(writer, "二", std::ref(failures_2));
  }
  EXPECT_EQ(failures_1 + failures_2, 0);
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(ReadRunHistory(path, rows), kFileNone);
  ASSERT_EQ(rows.size(), 2u * kAppends);
  // Each writer's rows are all there, in the order it wrote them.
  int next[2] = {0, 0};
  for (const auto& row : rows) {
    // The job column tells the writer; within each writer, base_rows must run 0, 1, 2 and so on,
    // so no row is lost or reordered.
    const int w = row[kHistJob] == Sjis("一") ? 0 : 1;
    EXPECT_EQ(row[kHistBaseRows], std::to_string(next[w]++));
  }
  EXPECT_EQ(next[0], kAppends);
  EXPECT_EQ(next[1], kAppends);
}

TEST(RunHistory, AFailedAppendLeavesTheEarlierRowsAsTheyWere) {
  test::TempDir dir;
  const std::string path = dir.File("実行履歴.csv");
  const std::string lock = dir.File("実行履歴.csv.lock");
  for (int i = 0; i < 20; ++i) ASSERT_EQ(AppendRunHistory(path, lock, Record("月次", i)), kFileNone);
  const std::string before = dir.Read("実行履歴.csv");
  bool tried = false;
  {
    // A full disk: the new file cannot grow past what is there now.
    test::FileSizeLimit limit(before.size());
    if (limit.ok()) {
      tried = true;
      // ok() is false where the platform cannot impose the limit; in that case this fault is not
      // tried.
      EXPECT_EQ(AppendRunHistory(path, lock, Record("月次", 99)), kFileDiskFull);
    }
  }
  EXPECT_EQ(dir.Read("実行履歴.csv"), before);
  {
    // A spreadsheet holding the file open (Windows).
    test::HeldOpen held(dir.Path("実行履歴.csv"));
    if (held.ok()) {
      tried = true;
      // With the file held open, any failure code is accepted; only the unchanged contents are
      // required.
      EXPECT_NE(AppendRunHistory(path, lock, Record("月次", 99)), kFileNone);
    }
  }
  EXPECT_EQ(dir.Read("実行履歴.csv"), before);
  // The checks on the contents above still ran; only the row count is skipped when neither fault
  // could be made.
  if (!tried) GTEST_SKIP() << "no fault of either kind can be made here";
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(ReadRunHistory(path, rows), kFileNone);
  EXPECT_EQ(rows.size(), 20u);
}

TEST(RunHistory, ATornLastLineIsClosedAndNeverGluedToTheNextRow) {
  test::TempDir dir;
  const std::string path = dir.File("実行履歴.csv");
  const std::string lock = dir.File("実行履歴.csv.lock");
  ASSERT_EQ(AppendRunHistory(path, lock, Record("月次", 1)), kFileNone);
  // The appended text has no line end, as a write cut off mid-row would leave.
  const std::string torn = dir.Read("実行履歴.csv") + "2026/12/02 10:00:00,user@ho";
  dir.Write("実行履歴.csv", torn);
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(ReadRunHistory(path, rows), kFileNone);
  EXPECT_EQ(rows.size(), 1u) << "a line without its end is no row";
  ASSERT_EQ(AppendRunHistory(path, lock, Record("月次", 2)), kFileNone);
  const std::string after = dir.Read("実行履歴.csv");
  // The append first closes the torn text with CR LF, so the fragment is never joined to the new
  // row.
  EXPECT_EQ(after.rfind(torn + "\r\n", 0), 0u);
  ASSERT_EQ(ReadRunHistory(path, rows), kFileNone);
  // The closed fragment still yields no row, so the new record is row 1 with base_rows "2".
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][kHistBaseRows], "2");
}

}  // namespace
}  // namespace colvane
