// The job folder's run history through colvane-cli: every run leaves a row
// (done or stopped), `history` prints them, two programs appending at once
// lose none, a history that cannot be written is a warning and never a
// failed run; and the run report's near-miss advice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <thread>

#include "cli_fixture.h"
#include "job/run_history.h"
#include "support/file_faults.h"

namespace colvane::test {
namespace {

using nlohmann::json;

// Each test imports a job into the jobs folder and runs it through the CLI. History returns the
// raw bytes of jobs/実行履歴.csv, and Rows returns the same file split into fields by ReadRunHistory.
class HistoryTest : public CliTest {
 protected:
  void SetUp() override {
    // This creates the job folder that every --dir argument below names, before any import writes
    // into it.
    std::filesystem::create_directory(dir_.Path("jobs"));
    // Keys written as users write them: full-width, with a trailing space,
    // with leading zeros, and one that no line has in any form.
    WriteSjis("売上.csv", "伝票,商品\r\n1,A100\r\n2,Ａ１００\r\n3,B200 \r\n4,0012\r\n5,Z999\r\n6,ｱｲ\r\n");
    WriteSjis("商品.csv", "コード,名前\r\nA100,緑茶\r\nB200,紅茶\r\n12,湯呑み\r\nアイ,急須\r\n");
  }
  std::string Jobs() const { return dir_.Utf8("jobs"); }
  // The job joins the base file's column 2 to the additional file's column 1. With SetUp's data
  // only base row 1 (A100) matches exactly, which leaves the 5 base rows without a match that the
  // tests count.
  json Job(const std::string& name, const std::string& output) const {
    return json{
        {"name", name},
        {"inputFile", dir_.Utf8("売上.csv")},
        {"addHukaItems", 1},
        {"hukaFiles", {{{"fileName", dir_.Utf8("商品.csv")}, {"titleRow", 1}, {"baseKeyPos", 2}, {"hukaKeyPos", 1}}}},
        {"outputFile", dir_.Utf8(output)},
        {"outputItems",
         {{{"kind", "N"}, {"itemName", "伝票"}, {"itemPos", 1}},
          {{"kind", "H1"}, {"itemName", "名前"}, {"itemPos", 2}}}},
    };
  }
  // Because the ASSERT sits in a helper, a failed import ends only this helper, not the test that
  // called it.
  void Import(const json& job) const {
    dir_.Write("job.json", job.dump());
    const CliResult r = RunCli({"import", "--dir", Jobs(), dir_.Utf8("job.json")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string History() const { return dir_.Read("jobs/実行履歴.csv"); }
  // The title line is not among the rows, so two runs give exactly two rows.
  std::vector<std::vector<std::string>> Rows() const {
    std::vector<std::vector<std::string>> rows;
    EXPECT_EQ(ReadRunHistory(dir_.File("jobs/実行履歴.csv"), rows), 0);
    return rows;
  }
};

TEST_F(HistoryTest, EveryRunLeavesARowDoneOrStoppedAndHistoryPrintsThem) {
  Import(Job("月次", "出力.csv"));
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次"}).status, 0);
  // The dry run must leave no row, so after three runs the history holds two rows: the done run
  // and the stopped one.
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次", "--dry-run"}).status, 0);  // leaves no row
  // Without the additional file the next run cannot open it, so it stops with status 1 and leaves
  // a 中断 row.
  std::filesystem::remove(dir_.Path("商品.csv"));
  const CliResult stopped = RunCli({"run", "--dir", Jobs(), "月次"});
  EXPECT_EQ(stopped.status, 1);

  const std::string bytes = History();
  // CP932 with CR LF, starting with its title line.
  EXPECT_EQ(bytes.rfind(HistoryTitleLine() + "\r\n", 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][kHistJob], Sjis("月次"));
  EXPECT_EQ(rows[0][kHistResult], Sjis("完了"));
  // 6 is the base file's data rows. 7 is those rows plus the title. 4 is the additional file's
  // data lines. 5 is every base row but row 1.
  EXPECT_EQ(rows[0][kHistBaseRows], "6");
  EXPECT_EQ(rows[0][kHistOutputLines], "7");  // with the title line
  EXPECT_EQ(rows[0][kHistJoins], "4");      // lines indexed
  EXPECT_EQ(rows[0][kHistJoins + 1], "5");  // base rows without a match
  EXPECT_EQ(rows[0][kHistJoins + 2], "");   // an empty slot
  EXPECT_EQ(rows[0][kHistBaseSize], std::to_string(std::filesystem::file_size(dir_.Path("売上.csv"))));
  const std::string output = dir_.Read("出力.csv");
  EXPECT_EQ(rows[0][kHistOutputSize], std::to_string(output.size()));
  // A SHA-256 written in hex is 64 characters; the stopped run, which made no output, leaves this
  // field empty.
  EXPECT_EQ(rows[0][kHistOutputSha256].size(), 64u);
  EXPECT_EQ(rows[1][kHistResult], Sjis("中断"));
  EXPECT_NE(rows[1][kHistFailure].find(Sjis("ファイルオープンエラー")), std::string::npos) << rows[1][kHistFailure];
  EXPECT_EQ(rows[1][kHistOutputSha256], "");

  const CliResult text = RunCli({"history", "--dir", Jobs()});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("月次  done: 6 base rows, 7 output lines, file 1: 5 without a match"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("月次  stopped: ファイルオープンエラー:"), std::string::npos) << text.out;

  // --last 1 keeps only the newest row, the stopped run, so its outputLines comes out as JSON
  // null.
  const CliResult last = RunCli({"history", "--dir", Jobs(), "月次", "--json", "--last", "1"});
  ASSERT_EQ(last.status, 0) << last.err;
  const json runs = json::parse(last.raw_out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["job"], "月次");
  EXPECT_EQ(runs[0]["result"], "stopped");
  EXPECT_TRUE(runs[0]["outputLines"].is_null());
  const CliResult all = RunCli({"history", "--dir", Jobs(), "--json"});
  const json both = json::parse(all.raw_out);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]["result"], "done");
  EXPECT_EQ(both[0]["outputLines"], 7);
  EXPECT_EQ(both[0]["additional1UnmatchedRows"], 5);
  EXPECT_EQ(both[0]["outputSize"], output.size());
}

TEST_F(HistoryTest, TwoProgramsAppendingAtOnceLoseNoRow) {
  Import(Job("一", "出力1.csv"));
  Import(Job("二", "出力2.csv"));
  // 12 runs per program give 24 rows that must all arrive whole, whichever way the two threads'
  // appends interleave.
  constexpr int kRuns = 12;
  auto runs = [&](const char* name, int& failures) {
    for (int i = 0; i < kRuns; ++i) {
      const CliResult r = RunCli({"run", "--dir", Jobs(), name});
      // A run counts as failed if it exits non-zero or writes anything to stderr, so even a
      // contention warning about the history fails the test.
      if (r.status != 0 || !r.err.empty()) ++failures;
    }
  };
  int failures_1 = 0;
  int failures_2 = 0;
  {
    // Each jthread joins when the block closes, so both failure counts are final before they are
    // read.
    std::jthread first(runs, "一", std::ref(failures_1));
    std::jthread second(runs, "二", std::ref(failures_2));
  }
  EXPECT_EQ(failures_1 + failures_2, 0);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u * kRuns);
  int first = 0;
  for (const auto& row : rows) {
    first += row[kHistJob] == Sjis("一") ? 1 : 0;
    EXPECT_EQ(row[kHistResult], Sjis("完了"));
    EXPECT_EQ(row[kHistOutputSha256].size(), 64u);
  }
  EXPECT_EQ(first, kRuns);
  // Every line of the file is the title or a whole row.
  const std::string bytes = History();
  // The 24 rows plus the title give 25 newlines. A row torn into two lines, or two rows merged
  // into one, would change the count.
  std::size_t lines = 0;
  for (char c : bytes) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 2u * kRuns + 1);
}

TEST_F(HistoryTest, ATornLastLineStaysOnItsOwnAndTheNextRowIsWhole) {
  Import(Job("月次", "出力.csv"));
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次"}).status, 0);
  // The partial line has no CR LF, as if its writer stopped halfway through a row.
  const std::string torn = History() + "2026/01/01 00:00:00,someone@";  // a writer that died mid-line
  dir_.Write("jobs/実行履歴.csv", torn);
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次"}).status, 0);
  const std::string bytes = History();
  // The next run must first close the torn line with CR LF and then add its own row, keeping every
  // earlier byte as a prefix.
  EXPECT_EQ(bytes.rfind(torn + "\r\n", 0), 0u) << "earlier bytes kept, the torn line closed";
  const auto rows = Rows();
  // Two rows come back, so the torn fragment is not returned as a row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][kHistResult], Sjis("完了"));
}

TEST_F(HistoryTest, AHistoryThatCannotBeWrittenIsAWarningAndTheRunStands) {
  Import(Job("月次", "出力.csv"));
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次"}).status, 0);
  const std::string before = History();
  // A history made read-only, and one a spreadsheet holds open (Windows):
  // each where this system can make it.
  int made = 0;
  // Each fault is tried only where the system can create it. made counts the faults actually
  // tried, and if it stays 0 the test is skipped.
  for (int fault = 0; fault < 2; ++fault) {
    SCOPED_TRACE(fault == 0 ? "read-only" : "held open");
    // Removing the output makes the run write it again, so the Exists check below shows the run
    // completed despite the history fault.
    std::filesystem::remove(dir_.Path("出力.csv"));
    std::unique_ptr<UnwritableFile> locked;
    std::unique_ptr<HeldOpen> held;
    if (fault == 0) {
      locked = std::make_unique<UnwritableFile>(dir_.Path("jobs/実行履歴.csv"));
      if (!locked->Holds()) continue;
    } else {
      held = std::make_unique<HeldOpen>(dir_.Path("jobs/実行履歴.csv"));
      if (!held->ok()) continue;
    }
    ++made;
    const CliResult r = RunCli({"run", "--dir", Jobs(), "月次"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: the run history could not be written: 実行履歴に書き込めませんでした: "),
              std::string::npos)
        << r.err;
    // Both faults are released before the history is read back. The file must be unchanged,
    // because the faulted run could not add its row.
    locked.reset();
    held.reset();
    EXPECT_TRUE(dir_.Exists("出力.csv"));
    EXPECT_EQ(History(), before);
  }
  if (made == 0) GTEST_SKIP() << "this process may write whatever the file says, and nothing holds files open";
}

TEST_F(HistoryTest, AnOutputNamedLikeTheHistoryIsRefusedByRunAndCheck) {
  Import(Job("月次", "jobs/実行履歴.csv"));
  // The output path is the history file itself, so the run is refused with status 1 and records a
  // stopped row instead.
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次"}).status, 1);
  // The stopped run's row is the history's only content: the output never replaced it.
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_NE(Rows()[0][kHistFailure].find(Sjis("実行履歴")), std::string::npos);
  const CliResult check = RunCli({"check", "--dir", Jobs(), "月次"});
  EXPECT_NE(check.status, 0);
  EXPECT_NE(check.out.find("is the job folder's run history; the run would replace it"), std::string::npos)
      << check.out << check.err;
}

TEST_F(HistoryTest, TheRunReportSaysWhichMissesDifferOnlyInHowTheKeyIsWritten) {
  Import(Job("月次", "出力.csv"));
  // --report writes the near-miss advice to stderr and also writes the report as JSON to r.json.
  const CliResult r = RunCli({"run", "--dir", Jobs(), "月次", "--report", "--report-json", dir_.Utf8("r.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string advice =
      "    near misses (advice only: the run matched none of these rows):\n"
      "      1 of the 5 base rows without a match differ from a line only in full-width and half-width letters "
      "or digits (e.g. base line 3 \"Ａ１００\" and line 2 \"A100\")\n"
      "      1 of the 5 base rows without a match differ from a line only in half-width and full-width katakana "
      "(e.g. base line 7 \"ｱｲ\" and line 5 \"アイ\")\n"
      "      1 of the 5 base rows without a match differ from a line only in spaces before or after the key "
      "(e.g. base line 4 \"B200 \" and line 3 \"B200\")\n"
      "      1 of the 5 base rows without a match differ from a line only in leading zeros "
      "(e.g. base line 5 \"0012\" and line 4 \"12\")\n";
  EXPECT_NE(r.err.find(advice), std::string::npos) << r.err;
  const json report = json::parse(dir_.Read("r.json"));
  // The near misses are listed in the same order as in the text advice, with the width difference
  // first.
  const json& near = report["hukaFiles"][0]["nearMisses"];
  ASSERT_EQ(near.size(), 4u);
  EXPECT_EQ(near[0]["difference"], "width");
  EXPECT_EQ(near[0]["rows"], 1);
  EXPECT_EQ(near[0]["examples"][0]["baseKey"], "Ａ１００");
  EXPECT_EQ(near[0]["examples"][0]["line"], 2);
  // All 5 unmatched rows were looked at, although only 4 turned out to be near misses.
  EXPECT_EQ(report["hukaFiles"][0]["nearMissRowsLookedAt"], 5);
  // Advice only: the output is the run's, byte for byte.
  EXPECT_EQ(dir_.Read("出力.csv"), Sjis("伝票,名前\r\n1,緑茶\r\n2,\r\n3,\r\n4,\r\n5,\r\n6,\r\n"));
}

}  // namespace
}  // namespace colvane::test
