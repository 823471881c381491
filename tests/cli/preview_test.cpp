// What a job would do, without doing it: run --dry-run and preview, on the
// example job of the repository.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "cli_fixture.h"
#include "platform/text/cp932.h"

namespace colvane::test {
namespace {

// Each test gets its own copy of the repository's example folder, with the copied output removed
// so that every test starts with no output file.
class PreviewTest : public CliTest {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples",
                          dir_.path() / "examples");
    std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
  }
  CliResult Cli(std::vector<std::string> args) const {
    // The "--dir examples" pair goes right after the subcommand, so args must hold at least the
    // subcommand; for example {"preview", "月次売上"} becomes {"preview", "--dir", "examples",
    // "月次売上"}.
    args.insert(args.begin() + 1, {"--dir", "examples"});
    return RunCli(args, dir_.path());
  }
  std::string Output() const { return dir_.Read("examples/売上レポート.csv"); }

  // Every file of the example folder: its bytes and when it was written.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Files() const {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "examples")) {
      const std::string name = PathUtf8(e.path().filename());
      // Keeping each file's write time alongside its bytes means that rewriting a file with
      // identical bytes still counts as a change.
      files[name] = {dir_.Read("examples/" + name), std::filesystem::last_write_time(e.path())};
    }
    return files;
  }
};

TEST_F(PreviewTest, DryRunWritesNothingAndReportsWhatTheRunWould) {
  for (bool output_exists : {false, true}) {
    SCOPED_TRACE(output_exists ? "an earlier output" : "no output yet");
    // On the second pass an earlier output stays in place, so the unchanged snapshot shows that a
    // dry run neither replaces that output nor touches it.
    if (output_exists) dir_.Write("examples/売上レポート.csv", "old\r\n");
    const auto before = Files();
    const CliResult r = Cli({"run", "月次売上", "--dry-run", "--report", "--report-json", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Files(), before);
    EXPECT_NE(r.err.find("  output lines (dry run, nothing written): 9\n"), std::string::npos)
        << r.err;
    for (const char* part : {"      A100: lines 2, 4\n", "      Z999: base line 5\n",
                             "      C02: lines 3, 5\n", "      C04: base line 6\n"}) {
      EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    }
    EXPECT_NE(r.out.find("\"dryRun\": true"), std::string::npos) << r.out;
  }
}

TEST_F(PreviewTest, PreviewPrintsTheFirstLinesOfTheRealOutput) {
  // A real run produces the reference output; removing it afterwards shows that preview neither
  // reads that file nor creates it.
  ASSERT_EQ(Cli({"run", "月次売上"}).status, 0);
  const std::string output = Output();
  std::filesystem::remove(dir_.path() / "examples" / "売上レポート.csv");
  const auto before = Files();

  const struct {
    std::vector<std::string> options;
    std::size_t lines;
  } cases[] = {{{}, 9}, {{"--lines", "1"}, 1}, {{"--lines", "4"}, 4}, {{"--lines", "100"}, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines");
    std::vector<std::string> args = {"preview", "月次売上"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The output's lines as the terminal shows them: UTF-8, one per line.
    std::string want;
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.lines; ++i) {
      // Each output line ends in CRLF, and at skips both bytes; for a first line "abc\r\n", end is
      // 3, substr(0, 3) is "abc", and at becomes 5.
      const std::size_t end = output.find("\r\n", at);
      want += cp932::ToUtf8(output.substr(at, end - at)) + "\n";
      at = end + 2;
    }
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(Files(), before);
  }

  const CliResult zero = Cli({"preview", "月次売上", "--lines", "0"});
  // A line count of 0 and a missing job name are both wrong usage, exit status 2, not the run
  // failure status 1.
  EXPECT_EQ(zero.status, 2) << zero.err;
  const CliResult none = Cli({"preview"});
  EXPECT_EQ(none.status, 2) << none.err;
}

TEST_F(PreviewTest, PreviewOfAJobThatCannotRunFailsWithTheRunsMessage) {
  std::filesystem::remove(dir_.path() / "examples" / "sales.csv");
  const CliResult r = Cli({"preview", "月次売上"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("sales.csv"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace colvane::test
