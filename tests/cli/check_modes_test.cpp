// check and the modes of files and folders: POSIX permissions, which hold
// back every user but root.
#include <gtest/gtest.h>
#include <unistd.h>

#include "check_fixture.h"

namespace colvane::test {
namespace {

TEST_F(CheckTest, UnreadableInputAndReadOnlyOutputFolder) {
  // Root passes permission bits, so neither finding could appear and the test skips instead of
  // failing.
  if (::geteuid() == 0) GTEST_SKIP() << "root may read and write anything";
  std::filesystem::create_directory(dir_.path() / "読めない");
  JobFileSpec locked = GoodJob();
  locked.output_file = Sjis("読めない/出力.csv");
  WriteJobs({{"鍵", locked}});
  // Permissions are taken away only after WriteJobs, which still has to write into the folder.
  std::filesystem::permissions(dir_.path() / "商品.csv", std::filesystem::perms::none);
  std::filesystem::permissions(dir_.path() / "読めない", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
  const CliResult r = RunCli({"check", "--dir", DirArg()});
  EXPECT_EQ(r.status, 1);
  const std::string d = DirWithSeparator();
  // Both findings must come from the one job, so check reports the unreadable additional file and
  // the unwritable output folder together.
  EXPECT_NE(r.out.find("鍵: error: hukaFiles[1].fileName: " + d + "商品.csv cannot be read\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("鍵: error: outputFile: the folder " + d + "読めない/ cannot be written\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace colvane::test
