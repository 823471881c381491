// What a sweep of stale temporary files removes: files of our own naming
// that are old enough and that no live writer holds, and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/stale_temp_files.h"
#include "support/file_faults.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::TempDir;

void Age(const fs::path& p, std::chrono::hours age) {
  ASSERT_TRUE(test::MakeOld(p, static_cast<int>(age.count()))) << test::PathUtf8(p);
}

// The temporary files of our naming in a folder.
std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = test::PathUtf8(e.path().filename());
    if (IsOurTempFileName(name)) names.push_back(name);
  }
  return names;
}

TEST(StaleTempFilesTest, TheNameRuleTakesOnlyOurOwnPattern) {
  const struct {
    const char* name;
    bool ours;
  } cases[] = {
      {"colvane-a1b2c3.tmp", true},   {"colvane-000000.tmp", true},
      {"colvane-zzzzzz.tmp", true},   {"colvane-a1b2c.tmp", false},
      {"colvane-a1b2c3d.tmp", false}, {"colvane-A1B2C3.tmp", false},
      {"colvane-a1b2-3.tmp", false},  {"colvane-a1b2c3.tmp.bak", false},
      {"xcolvane-a1b2c.tmp", false},  {"colvane-a1b2c3.TMP", false},
      {"Colvane-a1b2c3.tmp", false},  {"colvane-a1b2c3.tm", false},
      {"", false},                    {"colvane-.tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOurTempFileName(c.name), c.ours) << c.name;
}

TEST(StaleTempFilesTest, OnlyOldFilesOfOurNamingGo) {
  TempDir dir;
  const struct {
    const char* name;
    bool aged;
    bool removed;
  } cases[] = {
      {"colvane-0ld000.tmp", true, true},
      {"colvane-0ld111.tmp", true, true},
      {"colvane-y0ung0.tmp", false, false},   // a writer may be about to hold it
      {"colvane-abc12.tmp", true, false},     // not our pattern
      {"colvane-abc123.tmp.bak", true, false},
      {"my-colvane-abc123.tmp", true, false},
      {"出力.csv", true, false},
      {"colvane-abc123.csv", true, false},
  };
  for (const auto& c : cases) {
    dir.Write(c.name, "bytes");
    if (c.aged) Age(dir.Path(c.name), 2h);
  }
  // A folder of our naming is no file a writer made.
  fs::create_directory(dir.Path("colvane-f0lder.tmp"));
  Age(dir.Path("colvane-f0lder.tmp"), 2h);

  EXPECT_EQ(SweepStaleTempFiles(dir.Dir(), 1h), 2);
  for (const auto& c : cases) EXPECT_EQ(dir.Exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_directory(dir.Path("colvane-f0lder.tmp")));
  // With no age asked for, the young one goes too.
  EXPECT_EQ(SweepStaleTempFiles(dir.Dir(), 0s), 1);
  EXPECT_FALSE(dir.Exists("colvane-y0ung0.tmp"));
}

// A writer at work holds its file: however old the file looks, it stays,
// and the writer's output arrives whole.
TEST(StaleTempFilesTest, ALiveWritersFileStays) {
  TempDir dir;
  AtomicFileWriter writer;
  ASSERT_EQ(writer.Open(dir.File("out.csv")), kFileNone);
  ASSERT_EQ(writer.Write("first,"), kFileNone);
  ASSERT_EQ(writer.Flush(), kFileNone);
  const std::vector<std::string> temps = TempFilesIn(dir.path());
  ASSERT_EQ(temps.size(), 1u);
  Age(dir.Path(temps[0]), 2h);

  EXPECT_EQ(SweepStaleTempFiles(dir.Dir(), 0s), 0);
  EXPECT_TRUE(dir.Exists(temps[0]));
  ASSERT_EQ(writer.Write("second\r\n"), kFileNone);
  ASSERT_EQ(writer.Commit(), kFileNone);
  EXPECT_EQ(dir.Read("out.csv"), "first,second\r\n");
  EXPECT_TRUE(TempFilesIn(dir.path()).empty());
}

TEST(StaleTempFilesTest, AFolderThatCannotBeListedRemovesNothing) {
  TempDir dir;
  EXPECT_EQ(SweepStaleTempFiles(dir.File("no such folder"), 0s), 0);
  EXPECT_EQ(SweepStaleTempFiles("\x81", 0s), 0);  // no native name
}

}  // namespace
}  // namespace colvane
