// A job folder is its job files: a copy of it works on its own files, even
// where its list still names the original's by their absolute paths (as a
// list made by the desktop program does). A job file that really lies
// elsewhere is reported and kept where it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "platform/text/cp932.h"

namespace colvane::test {
namespace {

class CopiedFolderTest : public CliTest {
 protected:
  // The original folder, its job over data on a Windows drive, and a copy
  // of the folder beside it; the data now lies in "データ".
  void SetUp() override {
    std::filesystem::create_directory(dir_.Path("原本"));
    std::filesystem::create_directory(dir_.Path("データ"));
    WriteSjis("データ/売上.csv", "1,りんご\r\n2,みかん\r\n");
    JobFileSpec job;
    job.job_name = Sjis("月次");
    job.input_file = Sjis("C:\\売上データ\\売上.csv");
    job.output_file = Sjis("C:\\売上データ\\出力.csv");
    job.input_title_row = 0;
    job.insert_title_row = 0;
    job.items = {{"N", Sjis("品名"), 2, 0}};
    dir_.Write("原本/月次.dats", JobFileBytes(job));
    dir_.Write("原本/GyoumumeiList.dat", JobListBytes({{Sjis("月次"), SjisPath("原本/月次.dats")}}));
    std::filesystem::copy(dir_.Path("原本"), dir_.Path("コピー先"),
                          std::filesystem::copy_options::recursive);
  }
  CliResult In(const std::string& folder, std::vector<std::string> args) const {
    args.insert(args.begin() + 1, {"--dir", dir_.Utf8(folder)});
    return RunCli(args);
  }
};

TEST_F(CopiedFolderTest, RelocateAndRunInACopyUseTheCopysOwnFiles) {
  const std::string original_job = dir_.Read("原本/月次.dats");
  const std::string original_list = dir_.Read("原本/GyoumumeiList.dat");

  const CliResult r = In("コピー先", {"relocate", "C:\\売上データ", dir_.Utf8("データ")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("月次\tjobFile\t" + cp932::ToUtf8(SjisPath("原本/月次.dats")) +
                       "\t月次.dats\tyes\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(dir_.Read("原本/月次.dats"), original_job) << "the original's job file is not touched";
  EXPECT_EQ(dir_.Read("原本/GyoumumeiList.dat"), original_list);
  EXPECT_NE(dir_.Read("コピー先/月次.dats"), original_job);
  EXPECT_EQ(dir_.Read("コピー先/GyoumumeiList.dat"),
            JobListBytes({{Sjis("月次"), Sjis("月次.dats")}}));

  // The copy runs with its relocated job and has nothing to report; the
  // original still holds its Windows paths.
  const CliResult check = In("コピー先", {"check"});
  EXPECT_EQ(check.out, "1 job checked: 0 errors, 0 warnings\n") << check.err;
  const CliResult run = In("コピー先", {"run", "月次"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir_.Read("データ/出力.csv"), Sjis("りんご\r\nみかん\r\n"));
  EXPECT_EQ(In("原本", {"run", "月次"}).status, 1);
}

TEST_F(CopiedFolderTest, AJobFileOutsideTheFolderIsReportedAndStaysListedAsItIs) {
  // The copy's own file is gone: the list leads to the original's.
  std::filesystem::remove(dir_.Path("コピー先/月次.dats"));
  const std::string list = dir_.Read("コピー先/GyoumumeiList.dat");
  const CliResult check = In("コピー先", {"check"});
  EXPECT_NE(check.out.find("月次: warning: jobFile: " + cp932::ToUtf8(SjisPath("原本/月次.dats")) +
                           " lies outside the job folder "),
            std::string::npos)
      << check.out;
  const CliResult r = In("コピー先", {"relocate", "--dry-run", "C:\\売上データ", dir_.Utf8("データ")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("jobFile"), std::string::npos) << r.out;
  EXPECT_EQ(dir_.Read("コピー先/GyoumumeiList.dat"), list);
}

}  // namespace
}  // namespace colvane::test
