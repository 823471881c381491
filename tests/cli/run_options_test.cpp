// run's options beyond the job: the output's encoding, and the report of
// what the run joined. The example job of the repository is the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "platform/system/folders.h"

namespace colvane::test {
namespace {

class RunOptionsTest : public CliTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples",
                          dir_.path() / "examples");
    std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
  }
  CliResult RunExample(std::vector<std::string> options) const {
    std::vector<std::string> args = {"run", "--dir", "examples", "月次売上"};
    args.insert(args.end(), options.begin(), options.end());
    return RunCli(args, dir_.path());
  }
  std::string Output() const { return dir_.Read("examples/売上レポート.csv"); }
  // Every file of the example folder with its bytes.
  std::vector<std::pair<std::string, std::string>> Files() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "examples")) {
      const std::string name = PathUtf8(e.path().filename());
      files.emplace_back(name, e.is_regular_file() ? dir_.Read("examples/" + name) : "<other>");
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(RunOptionsTest, OutputEncodingUtf8WritesTheSameTextWithOrWithoutAMark) {
  ASSERT_EQ(RunExample({}).status, 0);
  const std::string cp932_output = Output();
  const std::string job_file = dir_.Read("examples/月次売上.dats");
  std::string marked = "\xEF\xBB\xBF";
  marked += cp932::ToUtf8(cp932_output);

  const struct {
    std::vector<std::string> options;
    std::string want;
  } cases[] = {
      {{"--output-encoding", "utf-8"}, cp932::ToUtf8(cp932_output)},
      {{"--output-encoding", "UTF-8", "--bom"}, marked},
      {{"--output-encoding", "cp932"}, cp932_output},
      {{"--output-encoding", "Shift_JIS"}, cp932_output},
      {{"--output-encoding", "sjis"}, cp932_output},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.back());
    const CliResult r = RunExample(c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Output(), c.want);
  }
  EXPECT_EQ(dir_.Read("examples/月次売上.dats"), job_file) << "the job is not changed";

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--bom"}, {"--output-encoding", "latin-1"}}) {
    const CliResult r = RunExample(wrong);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(wrong.back() == "--bom" ? "--bom" : "latin-1"), std::string::npos)
        << r.err;
  }
}

TEST_F(RunOptionsTest, OutputBytesWithoutAUtf8FormStopTheRunAndNameTheLine) {
  // Row 1001's date ends in a lead byte without its trail byte.
  std::string sales = dir_.Read("examples/sales.csv");
  const std::string note = "1001,2026/11/02";
  const std::size_t at = sales.find(note);
  ASSERT_NE(at, std::string::npos);
  std::string edited(sales, 0, at);
  edited.append("1001,2026/11/0\x81");
  edited.append(sales, at + note.size());
  dir_.Write("examples/sales.csv", edited);
  dir_.Write("examples/売上レポート.csv", "old");
  ASSERT_EQ(RunExample({}).status, 0) << "CP932 output takes the bytes as they are";
  dir_.Write("examples/売上レポート.csv", "old");

  const CliResult r = RunExample({"--output-encoding", "utf-8"});
  EXPECT_EQ(r.status, 1);
  // Sorted by customer name, then date descending, row 1001 is the fourth data line.
  // The output lies in the job folder, joined with the system's separator.
  EXPECT_NE(r.err.find(std::string("出力の 5 行目に UTF-8 に変換できないバイトがあるため書き込めません:") +
                       "examples" + folders::Separator() + "売上レポート.csv"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Output(), "old");
}

// The example's product and customer files have one key twice and miss one
// key of the sales each.
TEST_F(RunOptionsTest, ReportCountsWhatTheExampleJobJoined) {
  const CliResult r = RunExample({"--report", "--report-json", "report.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string want_text =
      "colvane-cli: run report\n"
      "  base rows read:       8\n"
      "  output lines written: 9\n";
  EXPECT_EQ(r.err.substr(0, want_text.size()), want_text) << r.err;
  for (const char* part : {"  additional file 1: products.csv\n"
                           "    lines indexed: 4\n"
                           "    keys on more than one line: 1 (the first line is used; 1 later "
                           "lines never are)\n"
                           "      A100: lines 2, 4\n"
                           "    base rows without a match: 1\n"
                           "      Z999: base line 5\n",
                           "  additional file 2: customers.csv\n"
                           "    lines indexed: 4\n"
                           "    keys on more than one line: 1 (the first line is used; 1 later "
                           "lines never are)\n"
                           "      C02: lines 3, 5\n"
                           "    base rows without a match: 1\n"
                           "      C04: base line 6\n"}) {
    EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
  }

  const nlohmann::json report = nlohmann::json::parse(dir_.Read("report.json"));
  EXPECT_EQ(report["baseRows"], 8);
  EXPECT_EQ(report["outputLines"], 9);
  EXPECT_GE(report["seconds"].get<double>(), 0.0);
  const nlohmann::json want_files = nlohmann::json::parse(R"([
    {"file": 1, "fileName": "products.csv", "joined": true, "linesIndexed": 4,
     "duplicateKeys": 1, "unusedLines": 1, "duplicates": [{"key": "A100", "lines": [2, 4]}],
     "unmatchedRows": 1, "unmatched": [{"key": "Z999", "baseLine": 5}]},
    {"file": 2, "fileName": "customers.csv", "joined": true, "linesIndexed": 4,
     "duplicateKeys": 1, "unusedLines": 1, "duplicates": [{"key": "C02", "lines": [3, 5]}],
     "unmatchedRows": 1, "unmatched": [{"key": "C04", "baseLine": 6}]}])");
  EXPECT_EQ(report["hukaFiles"], want_files);

  // JSON to stdout; without --report nothing is printed.
  const CliResult json_out = RunExample({"--report-json", "-"});
  ASSERT_EQ(json_out.status, 0) << json_out.err;
  EXPECT_EQ(json_out.err, "");
  EXPECT_EQ(nlohmann::json::parse(json_out.raw_out)["hukaFiles"], want_files);
}

// The report's file is looked at when the run starts: one that is a file
// of the run (by identity: a link to one is that file) is refused naming
// both, and one that cannot be written stops the run before anything is
// read or written. Exit status 1 then means the folder is as it was.
TEST_F(RunOptionsTest, ReportFileThatIsARunFileOrCannotBeWrittenStopsTheRunFirst) {
  dir_.Write("examples/売上レポート.csv", "old output\r\n");
  std::filesystem::create_directory(dir_.path() / "a folder");
  const std::string sep(1, folders::Separator());
  const auto in_examples = [&](const std::string& name) { return "examples" + sep + name; };
  const struct {
    std::string report;  // as given, from the test's folder
    std::string message;  // part of what stderr must say
  } cases[] = {
      {"examples/sales.csv", "レポートファイルがベースファイルと同じファイルのため、出力できません。"},
      {"examples/products.csv", "レポートファイルが付加ファイル 1と同じファイルのため"},
      {"examples/customers.csv", "付加ファイル 2:" + in_examples("customers.csv")},
      {"examples/売上レポート.csv", "レポートファイルが出力ファイルと同じファイルのため"},
      {"examples/月次売上.dats", "レポートファイルが業務ファイルと同じファイルのため"},
      {"examples/GyoumumeiList.dat", "レポートファイルが業務名リストと同じファイルのため"},
      {"examples/./GyoumumeiList.dat", "レポートファイル:examples/./GyoumumeiList.dat"},
      {"no such folder/report.json", "the report could not be written to no such folder/report.json"},
      {"a folder", "the report could not be written to a folder"},
  };
  const auto before = Files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const CliResult r = RunExample({"--report-json", c.report});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "a folder"));
  }
  // A link to the base file, where the system lets a test make one.
  std::error_code ec;
  std::filesystem::create_symlink(std::filesystem::absolute(dir_.path() / "examples" / "sales.csv"),
                                  dir_.path() / "link.json", ec);
  if (!ec) {
    const auto sales = dir_.Read("examples/sales.csv");
    const CliResult r = RunExample({"--report-json", "link.json"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("レポートファイル:link.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ベースファイル:examples"), std::string::npos) << r.err;
    EXPECT_EQ(dir_.Read("examples/sales.csv"), sales);
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.path() / "link.json"));
  }
}

// A key without a faithful UTF-8 form is spelled in the JSON report as the
// text report spells it: byte by byte, never as a replacement character.
TEST_F(RunOptionsTest, ReportJsonSpellsKeysAsTheTextReportDoes) {
  std::string sales = dir_.Read("examples/sales.csv");
  const std::size_t at = sales.find("Z999");
  ASSERT_NE(at, std::string::npos);
  sales.replace(at, 4, "Z\x85\x40\x07");  // 0x8540: no character; BEL
  dir_.Write("examples/sales.csv", sales);
  const CliResult r = RunExample({"--report", "--report-json", "report.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("      Z\\x85\\x40\\x07: base line 5\n"), std::string::npos) << r.err;
  const nlohmann::json report = nlohmann::json::parse(dir_.Read("report.json"));
  EXPECT_EQ(report["hukaFiles"][0]["unmatched"][0]["key"], "Z\\x85\\x40\\x07") << report.dump();
}

// The report is made from the run, so it is written after the output is in
// place. A report that cannot be written then (a full device) is a warning
// that names it, and the exit status stays 0: the output stands. A dry run,
// whose report is all it gives, fails.
TEST_F(RunOptionsTest, ReportThatCannotBeWrittenAfterTheOutputIsAWarning) {
  if (FullDevice().empty()) GTEST_SKIP() << "no device that is always full here";
  ASSERT_EQ(RunExample({}).status, 0);
  const std::string want = Output();
  std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
  const struct {
    bool dry_run;
    int status;
    const char* message;
  } cases[] = {
      {false, 0, "warning: the report could not be written to stdout; the output "},
      {true, 1, "colvane-cli: the report could not be written to stdout\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dry_run ? "dry run" : "run");
    std::vector<std::string> args = {"run", "--dir", "examples", "月次売上", "--report-json", "-"};
    if (c.dry_run) args.push_back("--dry-run");
    const CliResult r = RunCliWithStdout(args, FullDevice(), dir_.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Told once: the closing of standard output does not tell it again.
    EXPECT_EQ(r.err.find("cannot write standard output"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Output(), want);
}

}  // namespace
}  // namespace colvane::test
