#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/system/folders.h"
#include "support/test_support.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using test::Sjis;

struct SplitCase {
  const char* path;  // UTF-8
  const char* dir;
  const char* name;
};

void ExpectSplits(const SplitCase* begin, const SplitCase* end) {
  for (const SplitCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->path);
    const std::string path = Sjis(c->path);
    EXPECT_EQ(CMyTool::GetDirPart(path), Sjis(c->dir));
    EXPECT_EQ(CMyTool::GetFileNamePart(path), Sjis(c->name));
    EXPECT_EQ(CMyTool::GetDirPart(path) + CMyTool::GetFileNamePart(path), path);
  }
}

TEST(Paths, SplitsWindowsPathsAtBackslashAndDriveColon) {
  const SplitCase cases[] = {
      {"C:\\data\\a.csv", "C:\\data\\", "a.csv"},
      {"C:\\data\\", "C:\\data\\", ""},
      {"C:a.csv", "C:", "a.csv"},
      {"a.csv", "", "a.csv"},
      {"", "", ""},
      {"\\\\server\\share\\b.csv", "\\\\server\\share\\", "b.csv"},
      // 表 is 95 5C: its second byte is the separator's byte but not a separator.
      {"C:\\表示\\a.csv", "C:\\表示\\", "a.csv"},
      {"C:\\data\\表", "C:\\data\\", "表"},
      {"C:表", "C:", "表"},
      {"表", "", "表"},
      {"C:\\表\\表.csv", "C:\\表\\", "表.csv"},
  };
  ExpectSplits(std::begin(cases), std::end(cases));
}

TEST(Paths, SplitsPathsOfThisPlatformAtSlash) {
  const SplitCase cases[] = {
      {"/home/user/a.csv", "/home/user/", "a.csv"},
      {"/home/user/", "/home/user/", ""},
      {"/a.csv", "/", "a.csv"},
      {"data/月次.csv", "data/", "月次.csv"},
      {"/jobs/表/表", "/jobs/表/", "表"},
      // A folder separator wins over a colon, whichever kind comes last.
      {"/mnt/c:x/a.csv", "/mnt/c:x/", "a.csv"},
      {"C:\\in/out\\a.csv", "C:\\in/out\\", "a.csv"},
      {"C:\\in\\out/a.csv", "C:\\in\\out/", "a.csv"},
  };
  ExpectSplits(std::begin(cases), std::end(cases));
}

TEST(Paths, FindNthCountsWholeCharactersOnly) {
  struct Case {
    const char* text;
    const char* sub;
    int n;
    int expected;
  } cases[] = {
      {"a,b,c", ",", 1, 1},
      {"a,b,c", ",", 2, 3},
      {"a,b,c", ",", 3, 0},   // no third occurrence
      {",a", ",", 1, 0},      // at position 0: the same result as none
      {"aaa", "aa", 2, 1},    // overlapping occurrences count each
      {"C:\\表\\x", "\\", 1, 2},
      {"C:\\表\\x", "\\", 2, 5},  // 表's second byte (position 4) is skipped
      {"C:\\表\\x", "\\", 3, 0},
      {"表", "\\", 1, 0},
      {"ab", "abc", 1, 0},
      {"ab", "", 1, 0},
      {"abab", "ab", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " / " << c.sub << " / " << c.n);
    EXPECT_EQ(CMyTool::FindNth(Sjis(c.text), Sjis(c.sub), c.n), c.expected);
  }
}

TEST(Paths, AppDirIsTheFolderOfTheRunningProgram) {
  const std::string dir = CMyTool::GetAppDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), folders::Separator());
  EXPECT_EQ(CMyTool::GetFileNamePart(dir), "");
  // The test program itself lies in that folder (named with .exe on Windows).
  const std::filesystem::path self = test::Cp932Path(dir + "colvane_core_tests");
  EXPECT_TRUE(std::filesystem::is_regular_file(self) ||
              std::filesystem::is_regular_file(test::Cp932Path(dir + "colvane_core_tests.exe")));
  EXPECT_TRUE(self.is_absolute());
}

}  // namespace
}  // namespace colvane
