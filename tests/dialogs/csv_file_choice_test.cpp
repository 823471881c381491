#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/csv_file_choice.h"
#include "dialogs/messages.h"
#include "memory_host.h"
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

// What a chooser hands back becomes the CP932 path the dialogs store; a
// path with a character CP932 has no form for is refused with the warning
// both front ends show, and nothing is filled in.
TEST(CsvChooserStartTest, AChosenPathCp932CannotSpellIsRefusedWithAWarning) {
  struct Case {
    const char* what;
    std::u16string chosen;
    std::string path;  // "" and a warning when refused
  };
  const Case cases[] = {
      {"ASCII", u"C:\\out\\a.csv", "C:\\out\\a.csv"},
      {"Japanese", u"/データ/売上.csv", Sjis("/データ/売上.csv")},
      {"a wave dash as Windows spells it", u"C:\\\uFF5E.csv", "C:\\\x81\x60.csv"},
      {"an emoji", u"/tmp/\U0001F600.csv", ""},
      {"a hangul syllable", u"C:\\\uD55C.csv", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::MemoryUi ui;
    EXPECT_EQ(ChosenCsvPath(ui, c.chosen), c.path);
    if (c.path.empty()) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text, Sjis(kMsgUnencodablePath));
      EXPECT_EQ(ui.messages[0].caption, Sjis(kCaptionWarning));
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
  }
}

}  // namespace
}  // namespace colvane
