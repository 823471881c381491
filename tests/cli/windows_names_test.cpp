// colvane-cli.exe meets names as Windows resolves them: "out.csv." and
// "out.csv " are out.csv, "out.csv:notes" is a part of it, case is
// ignored. A report so named is the output, however it is spelled, and a
// job named "KEYBOARD" beside "Keyboard" would share its file.
#include <windows.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace colvane::test {
namespace {

using nlohmann::json;

class WindowsNamesTest : public CliTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 932u) << "run under a Japanese locale (LC_ALL=ja_JP.UTF-8)";
    WriteSjis("支店.csv", "伝票,数量\r\n3,9\r\n");
    JobFileSpec job;
    job.input_file = SjisPath("支店.csv");
    job.output_file = SjisPath("支店出力.csv");
    job.items = {{"N", Sjis("伝票"), 1, 0}, {"N", Sjis("数量"), 2, 0}};
    dir_.Write("支店売上.dats", JobFileBytes(job));
    WriteList({{"支店売上", "支店売上.dats"}});
  }
  std::string InDir(const std::string& name) const { return dir_.Utf8() + "\\" + name; }

  TempDir json_dir_;
};

// The output does not exist yet: only the names can tell that the report
// would replace it the moment after it is written.
TEST_F(WindowsNamesTest, AReportNamedAsTheOutputIsRefusedHoweverItIsSpelled) {
  const std::string spellings[] = {
      "支店出力.csv.", "支店出力.csv ", "支店出力.csv. . ", "支店出力.CSV", "支店出力.csv:report",
      "支店出力.csv::$DATA", "sub\\..\\支店出力.csv.",
  };
  const auto before = Snapshot();
  for (const std::string& name : spellings) {
    SCOPED_TRACE(name);
    const CliResult r = RunCli({"run", "--dir", DirArg(), "支店売上", "--report-json", InDir(name)});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("レポートファイルが出力ファイルと同じファイルのため"), std::string::npos)
        << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
  // A report of another name is written beside the output.
  const CliResult r =
      RunCli({"run", "--dir", DirArg(), "支店売上", "--report-json", InDir("report.json")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(dir_.Exists("支店出力.csv"));
  EXPECT_TRUE(dir_.Exists("report.json"));
}

// The base file, which exists, is not a report however it is spelled.
TEST_F(WindowsNamesTest, AReportNamedAsTheBaseFileIsRefused) {
  const auto before = Snapshot();
  for (const std::string name : {"支店.csv.", "支店.csv ", "支店.CSV:x"}) {
    SCOPED_TRACE(name);
    const CliResult r = RunCli({"run", "--dir", DirArg(), "支店売上", "--report-json", InDir(name)});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("レポートファイルがベースファイルと同じファイルのため"), std::string::npos)
        << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
}

// Names that are another job's file under another case, or no file of
// their own on Windows, are refused with the reason; nothing is written.
TEST_F(WindowsNamesTest, AJobNameThatWindowsResolvesToAnotherFileIsRefused) {
  json job = {{"name", "Keyboard"}, {"inputFile", "支店.csv"}, {"outputFile", "k.csv"}};
  json_dir_.Write("job.json", job.dump());
  ASSERT_EQ(RunCli({"import", "--dir", DirArg(), json_dir_.Utf8("job.json")}).status, 0);
  const auto before = Snapshot();
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"KEYBOARD", "業務ファイルが業務「Keyboard」の業務ファイルと同じファイルになるため"},
      {"NUL", "Windows の装置名 NUL"},
      {"売上:月次", "ファイル名に使えない文字「:」"},
      {"売上*", "ファイル名に使えない文字「*」"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    job["name"] = c.name;
    json_dir_.Write("job.json", job.dump());
    const CliResult r = RunCli({"import", "--dir", DirArg(), json_dir_.Utf8("job.json")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
}  // namespace colvane::test
