#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/csv_file_choice.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(CsvChooserStartTest, FolderAndNameFromTheBox) {
  struct Case {
    std::string current, dir, name;
  };
  const Case cases[] = {
      {"", "", ""},
      {"a.csv", "", "a.csv"},
      {"C:a.csv", "", "C:a.csv"},  // no separator: the whole text is the name
      {"C:\\out\\result.csv", "C:\\out\\", "result.csv"},
      {"C:\\data\\", "C:\\data\\", ""},
      {"/tmp/out/result.csv", "/tmp/out/", "result.csv"},
      {"/tmp/out/", "/tmp/out/", ""},
      // 表 ends with the byte 0x5C; it is no separator.
      {Sjis("表.csv"), "", Sjis("表.csv")},
      {Sjis("C:\\data\\表"), "C:\\data\\", Sjis("表")},
      {Sjis("C:\\表\\a.csv"), Sjis("C:\\表\\"), "a.csv"},
      {Sjis("/データ/表/売上.csv"), Sjis("/データ/表/"), Sjis("売上.csv")},
  };
  for (const auto& c : cases) {
    const CsvChooserStart start = CsvChooserStartFor(c.current);
    EXPECT_EQ(start.initial_dir, c.dir) << c.current;
    EXPECT_EQ(start.initial_name, c.name) << c.current;
  }
}

// The chooser opens where the run would look for the file in the box: a
// relative path from the job folder, an empty box in the job folder; never
// in the process's current folder.
TEST(CsvChooserStartTest, InTheFolderTheRunResolvesElseTheJobFolder) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path("sub"));
  dir.Write("sub/in.csv", "a\r\n");
  const std::string job = dir.Dir();
  const std::string sep = job.substr(job.size() - 1);
  struct Case {
    const char* what;
    std::string current, dir, name;
  };
  const Case cases[] = {
      {"empty box: the job folder", "", job, ""},
      {"a bare name: the job folder, the name kept", "sales.csv", job, "sales.csv"},
      {"a relative path: its folder under the job folder", "sub" + sep + "in.csv", job + "sub" + sep, "in.csv"},
      {"an absolute path", job + "sub" + sep + "in.csv", job + "sub" + sep, "in.csv"},
      {"a relative folder yet to be made: still under the job folder", "new" + sep + "x.csv", job + "new" + sep,
       "x.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvChooserStart start = CsvChooserStartIn(c.current, job);
    EXPECT_EQ(start.initial_dir, c.dir);
    EXPECT_EQ(start.initial_name, c.name);
  }
}

}  // namespace
}  // namespace colvane
