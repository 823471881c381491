// relocate: a job folder written on Windows, its data paths moved to where
// the data now is, then run as it ran before.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "cli_process.h"

namespace colvane::test {
namespace {

// Sales joined to a product master; the data lives in "売上データ/表" (表
// ends in the byte 5C), the jobs in "jobs".
class RelocateTest : public CliTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "売上データ" / "表");
    std::filesystem::create_directory(dir_.path() / "jobs");
    WriteSjis("売上データ/表/売上.csv", "伝票,商品,数量\r\n1,A1,5\r\n2,B2,12\r\n");
    WriteSjis("売上データ/表/商品.csv", "コード,名前\r\nA1,りんご\r\nB2,みかん\r\n");
  }
  std::string Jobs() const { return (dir_.path() / "jobs").string(); }
  std::string DataFolder() const { return (dir_.path() / "売上データ").string(); }

  // The sales job with its three data paths under `data` (UTF-8), as `sep`
  // separates them.
  static JobFileSpec SalesJob(const std::string& data, const std::string& sep) {
    JobFileSpec job;
    job.job_name = Sjis("月次売上");
    job.input_file = Sjis(data + sep + "表" + sep + "売上.csv");
    job.add_huka_items = 1;
    job.huka_files = {{Sjis(data + sep + "表" + sep + "商品.csv"), 1, 2, 1}};
    job.output_file = Sjis(data + sep + "表" + sep + "出力.csv");
    job.items = {{"N", Sjis("伝票"), 1, 0}, {"H1", Sjis("名前"), 2, 0}, {"N", Sjis("数量"), 3, 1}};
    return job;
  }
  void WriteJob(const std::string& file, const JobFileSpec& job) const {
    dir_.Write("jobs/" + file, JobFileBytes(job));
  }
  std::string Output() const { return dir_.Read("売上データ/表/出力.csv"); }
};

TEST_F(RelocateTest, WindowsFolderRunsAfterOneRelocateAsItRanBefore) {
  // How the job ran where it was written: the same job over local paths.
  WriteJob("月次売上.dats", SalesJob(DataFolder(), "/"));
  dir_.Write("jobs/GyoumumeiList.dat", JobListBytes({{Sjis("月次売上"), Sjis("月次売上.dats")}}));
  ASSERT_EQ(RunCli({"run", "--dir", Jobs(), "月次売上"}).status, 0);
  const std::string before = Output();
  ASSERT_FALSE(before.empty());
  std::filesystem::remove(dir_.path() / "売上データ" / "表" / "出力.csv");

  // The folder as it comes from Windows: the list and the job name Windows
  // paths; the additional file is spelled with "/" and a lower-case drive.
  JobFileSpec windows = SalesJob("C:\\売上データ", "\\");
  windows.huka_files[0].file = Sjis("c:/売上データ/表/商品.csv");
  WriteJob("月次売上.dats", windows);
  // A second job whose folder only begins like FROM is not touched.
  JobFileSpec other = SalesJob("C:\\売上データベース", "\\");
  WriteJob("他.dats", other);
  dir_.Write("jobs/GyoumumeiList.dat",
             JobListBytes({{Sjis("月次売上"), Sjis("C:\\Program Files\\Tool\\月次売上.dats")},
                           {Sjis("他"), Sjis("C:\\Program Files\\Tool\\他.dats")}}));
  EXPECT_EQ(RunCli({"run", "--dir", Jobs(), "月次売上"}).status, 1);

  // A dry run prints the table and writes nothing.
  const auto snapshot = [&] {
    return std::make_pair(dir_.Read("jobs/GyoumumeiList.dat"), dir_.Read("jobs/月次売上.dats"));
  };
  const auto untouched = snapshot();
  const CliResult dry =
      RunCli({"relocate", "--dir", Jobs(), "--dry-run", "C:\\売上データ", DataFolder()});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(snapshot(), untouched);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "jobs" / "GyoumumeiList.dat.lock"));
  const std::string data = DataFolder();
  for (const std::string& row : {
           "月次売上\tinputFile\tC:\\売上データ\\表\\売上.csv\t" + data + "/表/売上.csv\tyes\n",
           "月次売上\thukaFiles[1].fileName\tc:/売上データ/表/商品.csv\t" + data + "/表/商品.csv\tyes\n",
           "月次売上\toutputFile\tC:\\売上データ\\表\\出力.csv\t" + data + "/表/出力.csv\tno\n",
           std::string("月次売上\tjobFile\tC:\\Program Files\\Tool\\月次売上.dats\t月次売上.dats\tyes\n"),
       }) {
    EXPECT_NE(dry.out.find(row), std::string::npos) << row << "\n" << dry.out;
  }
  EXPECT_EQ(dry.out.find("売上データベース"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("changed: 3 data paths in 1 of 2 jobs, 2 job-file paths in the list (dry run: nothing written)"),
            std::string::npos)
      << dry.out;

  const CliResult r = RunCli({"relocate", "--dir", Jobs(), "C:\\売上データ", DataFolder()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir_.Read("jobs/他.dats"), JobFileBytes(other));
  const CliResult run = RunCli({"run", "--dir", Jobs(), "月次売上"}, dir_.path() / "売上データ");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Output(), before);

  // The list now names the files in this folder, relative to it, so that
  // it goes on working wherever it is put; a second relocate has nothing
  // left to change.
  EXPECT_EQ(dir_.Read("jobs/GyoumumeiList.dat"),
            JobListBytes({{Sjis("月次売上"), Sjis("月次売上.dats")}, {Sjis("他"), Sjis("他.dats")}}));
  const auto after = snapshot();
  const CliResult again = RunCli({"relocate", "--dir", Jobs(), "C:\\売上データ", DataFolder()});
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.out.find("changed: 0 data paths in 0 of 2 jobs, 0 job-file paths in the list"), std::string::npos) << again.out;
  EXPECT_EQ(snapshot(), after);
}

TEST_F(RelocateTest, JobFilesThatCannotBeRelocatedAreReportedAndLeftAlone) {
  WriteJob("月次売上.dats", SalesJob("C:\\売上データ", "\\"));
  std::string cut = JobFileBytes(SalesJob("C:\\売上データ", "\\"));
  cut.resize(cut.size() - 10);
  dir_.Write("jobs/壊れた.dats", cut);
  dir_.Write("jobs/GyoumumeiList.dat",
             JobListBytes({{Sjis("壊れた"), Sjis("壊れた.dats")},
                           {Sjis("無い"), Sjis("C:\\Tool\\無い.dats")},
                           {Sjis("月次売上"), Sjis("月次売上.dats")}}));
  const CliResult r = RunCli({"relocate", "--dir", Jobs(), "C:\\売上データ", DataFolder()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("壊れた: job file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("無い: job file C:\\Tool\\無い.dats not found"), std::string::npos) << r.err;
  EXPECT_EQ(dir_.Read("jobs/壊れた.dats"), cut);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "jobs" / "無い.dats"));
  // The job that loads is relocated all the same.
  EXPECT_EQ(RunCli({"run", "--dir", Jobs(), "月次売上"}).status, 0);
}

// A copy of a job folder made with hard links (cp -al, a backup tool's
// snapshot) whose list holds absolute paths into the original: relocate in
// the copy changes the copy's own files only, found by their names in it.
// A job whose file the copy lacks is another folder's: named and skipped,
// with a warning (check warns of such a job file too).
TEST_F(RelocateTest, HardLinkedCopyIsRelocatedInItselfAndTheOriginalIsLeftAlone) {
  const std::filesystem::path orig = dir_.path() / "jobs";
  const std::filesystem::path copy = dir_.path() / "copy";
  WriteJob("月次売上.dats", SalesJob("C:\\売上データ", "\\"));
  WriteJob("他.dats", SalesJob("C:\\売上データ", "\\"));
  dir_.Write("jobs/GyoumumeiList.dat",
             JobListBytes({{Sjis("月次売上"), SjisPath("jobs/月次売上.dats")},
                           {Sjis("他"), SjisPath("jobs/他.dats")}}));
  std::filesystem::create_directory(copy);
  for (const char* name : {"月次売上.dats", "GyoumumeiList.dat"}) {
    std::filesystem::create_hard_link(orig / Utf8Path(name), copy / Utf8Path(name));
  }
  const auto original = [&] {
    return std::make_tuple(dir_.Read("jobs/GyoumumeiList.dat"), dir_.Read("jobs/月次売上.dats"),
                           dir_.Read("jobs/他.dats"));
  };
  const auto before = original();

  const CliResult r =
      RunCli({"relocate", "--dir", copy.string(), "C:\\売上データ", DataFolder()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(original(), before);
  EXPECT_FALSE(std::filesystem::equivalent(orig / Utf8Path("月次売上.dats"),
                                           copy / Utf8Path("月次売上.dats")));
  // The one written is named in the table; the one skipped on stderr and in the summary.
  EXPECT_NE(r.out.find("月次売上\tinputFile\tC:\\売上データ\\表\\売上.csv\t" + DataFolder() +
                       "/表/売上.csv\tyes\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("warning: skipped: 他: job file " + (orig / "他.dats").string() +
                       " lies outside the job folder"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("changed: 3 data paths in 1 of 2 jobs, 1 job-file paths in the list\n"
                       "skipped: 1 job files outside the job folder"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(RunCli({"run", "--dir", copy.string(), "月次売上"}).status, 0);
  EXPECT_FALSE(Output().empty());
}

// A disk that takes nothing (a file size limit stands in for it): no job
// file is written, and the summary says so rather than what was meant.
TEST_F(RelocateTest, WhatCouldNotBeWrittenIsNotCountedAsChanged) {
  // Job files larger than the limit, which leaves room for what is printed.
  JobFileSpec big = SalesJob("C:\\売上データ", "\\");
  for (int i = 0; i < 400; ++i) big.items.push_back({"N", Sjis("数量の項目"), 3, 0});
  WriteJob("月次売上.dats", big);
  WriteJob("他.dats", big);
  ASSERT_GT(dir_.Read("jobs/月次売上.dats").size(), 8192u);
  dir_.Write("jobs/GyoumumeiList.dat", JobListBytes({{Sjis("月次売上"), Sjis("月次売上.dats")},
                                                     {Sjis("他"), Sjis("他.dats")}}));
  const std::string job_before = dir_.Read("jobs/月次売上.dats");
  ProcessSetup full;
  full.file_size_limit = 8192;
  const ProcessResult r =
      RunCliWith({"relocate", "--dir", Jobs(), "C:\\売上データ", DataFolder()}, full);
  EXPECT_TRUE(r.exited(1)) << r.err;
  EXPECT_NE(r.out.find("changed: 0 data paths in 0 of 2 jobs, 0 job-file paths in the list\n"
                       "not written: 2"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("月次売上\tinputFile"), std::string::npos) << r.out;
  EXPECT_EQ(dir_.Read("jobs/月次売上.dats"), job_before);
  EXPECT_FALSE(HoldsTemporaryFile(dir_.path() / "jobs"));
}

// Standard output that fails after the change is on disk (a full device, a
// closed descriptor) is a warning: exit status 1 would tell a script that
// nothing was done. Without a change it stays a failure.
TEST_F(RelocateTest, StandardOutputThatFailsAfterTheChangeIsAWarning) {
  const struct {
    const char* name;
    bool change;
    bool closed;
  } cases[] = {
      {"relocate to a full device", true, false},
      {"relocate with stdout closed", true, true},
      {"nothing to change, full device", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteJob("月次売上.dats", SalesJob(c.change ? "C:\\売上データ" : DataFolder(),
                                       c.change ? "\\" : "/"));
    dir_.Write("jobs/GyoumumeiList.dat", JobListBytes({{Sjis("月次売上"), Sjis("月次売上.dats")}}));
    const std::vector<std::string> args = {"relocate", "--dir", Jobs(), "C:\\売上データ",
                                           DataFolder()};
    const CliResult r = c.closed ? CliResult{} : RunCliWithStdout(args, FullDevice());
    ProcessSetup closed;
    closed.stdout_closed = true;
    const ProcessResult p = c.closed ? RunCliWith(args, closed) : ProcessResult{};
    const int status = c.closed ? (WIFEXITED(p.wait_status) ? WEXITSTATUS(p.wait_status) : -1)
                                : r.status;
    const std::string& err = c.closed ? p.err : r.err;
    EXPECT_EQ(status, c.change ? 0 : 1) << err;
    EXPECT_NE(err.find(c.change ? "warning: cannot write standard output"
                                : "cannot write standard output"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("warning:") != std::string::npos, c.change) << err;
    EXPECT_EQ(RunCli({"run", "--dir", Jobs(), "月次売上"}).status, 0);
  }
}

TEST_F(RelocateTest, ArgumentsWithoutACp932FormOrEmptyAreWrongUsage) {
  dir_.Write("jobs/GyoumumeiList.dat", JobListBytes({}));
  for (const std::vector<std::string>& args : {
           std::vector<std::string>{"relocate", "--dir", Jobs(), "C:\\data", "/home/andr\xC3\xA9"},
           std::vector<std::string>{"relocate", "--dir", Jobs(), "", "/data"},
       }) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2) << r.err;
  }
}

}  // namespace
}  // namespace colvane::test
