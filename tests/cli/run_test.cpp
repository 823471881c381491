// run: jobs through the core's runner, found by name or given as a file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"

namespace colvane::test {
namespace {

using nlohmann::json;

// Sales joined to a product master (title row, key in column 1) and a
// category file (no title row, key in column 2), with a serial number, a
// constant, a full-width conversion and two sort keys.
class RunTest : public CliTest {
 protected:
  // Both folder names and all three file names are Japanese; each CSV is written through WriteSjis
  // with CR LF line ends, the base file and product master with a title row and the category file
  // without one.
  void SetUp() override {
    std::filesystem::create_directory(dir_.Path("ジョブ"));
    std::filesystem::create_directory(dir_.Path("売上データ"));
    WriteSjis("売上データ/売上.csv", "伝票,商品,数量\r\n1,A1,5\r\n2,B2,12\r\n3,A1,7\r\n");
    WriteSjis("売上データ/商品.csv", "コード,名前\r\nA1,りんご\r\nB2,みかん\r\n");
    WriteSjis("売上データ/区分.csv", "果物,A1\r\n柑橘,B2\r\n");
  }
  std::string JobFolder() const { return dir_.Utf8("ジョブ"); }
  // Gives the UTF-8 path of a file in the data folder, the form the JSON job and the expected
  // error messages use.
  std::string Data(const std::string& name) const {
    return dir_.Utf8("売上データ/" + std::string(name));
  }
  // Joins by base column 2 (商品) against column 1 of the product master and column 2 of the
  // category file. SalesOutput bears out that sortOrder 0 is ascending and 1 descending: みかん sorts
  // before りんご, then 7 before 5. sortOrder3 -1 leaves no third key.
  json SalesJob() const {
    return json{
        {"name", "月次売上"},
        {"inputFile", Data("売上.csv")},
        {"addHukaItems", 1},
        {"hukaFiles",
         {{{"fileName", Data("商品.csv")}, {"titleRow", 1}, {"baseKeyPos", 2}, {"hukaKeyPos", 1}},
          {{"fileName", Data("区分.csv")}, {"titleRow", 0}, {"baseKeyPos", 2}, {"hukaKeyPos", 2}}}},
        {"outputFile", Data("出力.csv")},
        {"sort", 1},
        {"sortKeyName1", "名前"},
        {"sortKeyPos1", 2},
        {"sortOrder1", 0},
        {"sortKeyName2", "数量"},
        {"sortKeyPos2", 4},
        {"sortOrder2", 1},
        {"sortOrder3", -1},
        {"outputItems",
         {{{"kind", "O"}, {"itemName", "連番"}, {"itemPos", 0}},
          {{"kind", "N"}, {"itemName", "伝票"}, {"itemPos", 1}},
          {{"kind", "H1"}, {"itemName", "名前"}, {"itemPos", 2}},
          {{"kind", "H2"}, {"itemName", "区分"}, {"itemPos", 1}},
          {{"kind", "N"}, {"itemName", "数量"}, {"itemPos", 3}, {"convert", 1}},
          {{"kind", "O"}, {"itemName", "東京"}, {"itemPos", 1}}}},
    };
  }
  // The serial column keeps each row's place in the base file (2, 3, 1) while the rows follow the
  // sort. 数量, with convert 1, comes out full-width and quoted.
  static std::string SalesOutput() {
    return Sjis(
        "連番,伝票,名前,区分,数量,東京\r\n"
        "2,2,みかん,柑橘,\"１２\",東京\r\n"
        "3,3,りんご,果物,\"７\",東京\r\n"
        "1,1,りんご,果物,\"５\",東京\r\n");
  }
  // Imports through the command line, as a user would. A failed import is a fatal failure of this
  // helper that carries the CLI's stderr.
  void ImportJob(const json& job) const {
    dir_.Write("job.json", job.dump());
    const CliResult r =
        RunCli({"import", "--dir", JobFolder(), dir_.Utf8("job.json")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  bool OutputExists() const { return dir_.Exists("売上データ/出力.csv"); }
};

// The job is found by its Japanese name in the list that import wrote. RunCli's stderr is no
// terminal, so both streams must stay empty.
TEST_F(RunTest, JobFoundByJapaneseNameRunsOnFilesInJapaneseFolders) {
  ImportJob(SalesJob());
  const CliResult r = RunCli({"run", "--dir", JobFolder(), "月次売上"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "") << "no progress and no message when stderr is not a terminal";
  EXPECT_EQ(dir_.Read("売上データ/出力.csv"), SalesOutput());
}

// The bar is checked as 30 '#' marks at 100%, together with a row count.
TEST_F(RunTest, ProgressIsDrawnWhenStderrIsATerminal) {
  if (!CanRunOnTerminal()) GTEST_SKIP() << "no terminal a test can read here";
  ImportJob(SalesJob());
  const CliResult r = RunCliOnTerminal({"run", "--dir", JobFolder(), "月次売上"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("100%"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" rows "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("[##############################]"), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("売上データ/出力.csv"), SalesOutput());
}

// The process runs from dir_, but ../売上データ/売上.csv and 出力.csv resolve from ジョブ, the job file's
// folder. insert_title_row 0 drops the title row. The items take 数量 (column 3) and then 伝票 (column
// 1), giving 5,1 for the first row. With --job-file, no job list is created.
TEST_F(RunTest, JobFileRunsWithoutAListAndRelativePathsFollowItsFolder) {
  JobFileSpec job;
  job.input_file = Sjis("../売上データ/売上.csv");
  job.output_file = Sjis("出力.csv");
  job.insert_title_row = 0;
  job.items = {{"N", Sjis("数量"), 3, 0}, {"N", Sjis("伝票"), 1, 0}};
  dir_.Write("ジョブ/単独.dats", JobFileBytes(job));
  const CliResult r = RunCli({"run", "--job-file", "ジョブ/単独.dats"}, dir_.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("ジョブ/出力.csv"), "5,1\r\n12,2\r\n7,3\r\n");
  EXPECT_FALSE(dir_.Exists("出力.csv"));
  EXPECT_FALSE(dir_.Exists("ジョブ/GyoumumeiList.dat"));
}

// Each stored path is a different machine's absolute path or a bare name, yet only the file name
// is used to find the job in the job folder. The output is removed first, so every pass must write
// it anew.
TEST_F(RunTest, ListPathFromAnotherMachineLeadsToTheJobFileInTheFolder) {
  ImportJob(SalesJob());
  for (const char* stored : {"C:\\Program Files\\Tool\\月次売上.dats", "/old/place/月次売上.dats",
                             "月次売上.dats"}) {
    SCOPED_TRACE(stored);
    dir_.Write("ジョブ/GyoumumeiList.dat", JobListBytes({{Sjis("月次売上"), Sjis(stored)}}));
    std::filesystem::remove(dir_.path() / "売上データ" / "出力.csv");
    const CliResult r = RunCli({"run", "--dir", JobFolder(), "月次売上"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir_.Read("売上データ/出力.csv"), SalesOutput());
  }
}

TEST_F(RunTest, FileThatCannotBeOpenedFailsTheRunAndWritesNothing) {
  struct Case {
    const char* what;
    json patch;
    std::string named;  // the path the message names (UTF-8)
  };
  const Case cases[] = {
      {"base file", {{"inputFile", Data("無い.csv")}}, Data("無い.csv")},
      {"additional file", {{"hukaFiles", {{{"fileName", Data("無い.csv")}}}}}, Data("無い.csv")},
      {"output folder", {{"outputFile", Data("無い/出力.csv")}}, Data("無い/出力.csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json job = SalesJob();
    // merge_patch replaces arrays whole, so hukaFiles becomes a single entry that holds only
    // fileName.
    job.merge_patch(c.patch);
    ImportJob(job);
    const CliResult r = RunCli({"run", "--dir", JobFolder(), "月次売上"});
    EXPECT_EQ(r.status, 1);
    // The message names the path in UTF-8, as Data gives it.
    EXPECT_NE(r.err.find("ファイルオープンエラー:" + c.named), std::string::npos) << r.err;
    EXPECT_FALSE(OutputExists());
  }
}

// Writing over the base file is refused with a message of several lines. Its breaks are real
// newlines, not \x0A.
TEST_F(RunTest, MessageLinesAreLinesAndALineBreakFromTheJobIsSpelledOut) {
  json job = SalesJob();
  job["outputFile"] = Data("売上.csv");  // the base file itself
  ImportJob(job);
  CliResult r = RunCli({"run", "--dir", JobFolder(), "月次売上"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("出力できません。\n出力ファイル:" + Data("売上.csv") + "\nベースファイル:"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("\\x0A"), std::string::npos) << r.err;

  // A path that holds a line break cannot pass for a second line.
  job = SalesJob();
  // A newline inside a path is spelled \x0A in the message, so it cannot look like a line of its
  // own.
  job["inputFile"] = Data("無い\n売上.csv");
  ImportJob(job);
  r = RunCli({"run", "--dir", JobFolder(), "月次売上"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ファイルオープンエラー:" + Data("無い\\x0A売上.csv")), std::string::npos)
      << r.err;
  EXPECT_FALSE(OutputExists());
}

TEST_F(RunTest, JobFileThatFailsToLoadIsNotRun) {
  // Base and output paths are read, then the file ends before the sort flag:
  // the desktop would run this half job; the command line does not.
  JobFileSpec job;
  job.input_file = Sjis(Data("売上.csv"));
  job.output_file = Sjis(Data("出力.csv"));
  job.items = {{"N", Sjis("伝票"), 1, 0}};
  std::string bytes = JobFileBytes(job);
  // Keeps the bytes up to the archived output path and the int 1 written right after it, so the
  // file ends before the sort flag.
  const std::string cut_after = ArchiveString(job.output_file) + ArchiveInt(1);
  bytes.resize(bytes.find(cut_after) + cut_after.size());
  dir_.Write("ジョブ/壊れた.dats", bytes);
  dir_.Write("ジョブ/GyoumumeiList.dat",
             JobListBytes({{Sjis("壊れた"), Sjis(JobFolder() + "/壊れた.dats")}}));

  // The broken job is named both through the list and by file, and must fail the same way either
  // way: status 1, with the message naming the file and ソートする, the field where reading stopped.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "--dir", JobFolder(), "壊れた"},
        std::vector<std::string>{"run", "--job-file", JobFolder() + "/壊れた.dats"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("壊れた.datsソートする"), std::string::npos) << r.err;
    EXPECT_FALSE(OutputExists());
  }
}

// An unknown name is a usage error (status 2). A missing job file fails with status 1 and an Open
// message, and the run does not create that file.
TEST_F(RunTest, UnknownJobOrMissingJobFile) {
  ImportJob(SalesJob());
  CliResult r = RunCli({"run", "--dir", JobFolder(), "年次売上"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("年次売上"), std::string::npos) << r.err;

  r = RunCli({"run", "--job-file", JobFolder() + "/無い.dats"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("無い.datsOpen"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir_.Path("ジョブ/無い.dats")));
  EXPECT_FALSE(OutputExists());
}

}  // namespace
}  // namespace colvane::test
