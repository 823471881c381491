// RelocatePath: the prefix rule of relocate, as Windows compares paths.
#include <gtest/gtest.h>

#include "job/relocate.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

TEST(RelocatePath, ReplacesTheFolderPrefixAsWindowsComparesPaths) {
  const struct {
    const char* path;
    const char* from;
    const char* to;
    const char* result;  // nullptr: not relocated
  } cases[] = {
      {"C:\\売上データ\\sales.csv", "C:\\売上データ", "/home/u/売上", "/home/u/売上/sales.csv"},
      {"C:\\売上データ\\sales.csv", "C:\\売上データ\\", "/home/u/売上/", "/home/u/売上/sales.csv"},
      {"C:\\売上データ\\sales.csv", "C:\\売上データ", "/home/u/売上/", "/home/u/売上/sales.csv"},
      {"C:\\売上データ\\sales.csv", "C:\\売上データ\\", "/home/u/売上", "/home/u/売上/sales.csv"},
      // Either separator, ASCII letters in either case.
      {"c:/DATA/Sub\\a.csv", "C:\\data\\sub", "/d", "/d/a.csv"},
      {"C:\\data\\sub\\deeper\\a.csv", "c:/data", "/d", "/d/sub/deeper/a.csv"},
      // 表 and ソ end in the byte 5C: no separator in FROM nor in the rest.
      {"C:\\表\\ソ\\a.csv", "C:/表", "/d", "/d/ソ/a.csv"},
      {"C:\\表ソ.csv", "C:\\表", "/d", nullptr},
      {"C:\\表", "C:\\表", "/d", "/d"},
      // Full-width letters are not folded; the prefix ends at a separator.
      {"C:\\ＤＡＴＡ\\a.csv", "C:\\ｄａｔａ", "/d", nullptr},
      {"C:\\database\\a.csv", "C:\\data", "/d", nullptr},
      {"D:\\data\\a.csv", "C:\\data", "/d", nullptr},
      {"C:\\da", "C:\\data", "/d", nullptr},
      {"sales.csv", "C:\\data", "/d", nullptr},
      // A relative target keeps the path relative (to the job file's folder).
      {"C:\\data\\a.csv", "C:\\data", "データ", "データ/a.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + std::string(" from ") + c.from);
    const std::optional<std::string> moved =
        RelocatePath(Sjis(c.path), Sjis(c.from), Sjis(c.to), '/');
    if (c.result == nullptr) {
      EXPECT_EQ(moved, std::nullopt);
    } else {
      EXPECT_EQ(moved, Sjis(c.result));
    }
  }
  EXPECT_EQ(RelocatePath("C:\\data\\a.csv", "", "/d", '/'), std::nullopt);
}

// The rest of the path takes the separator of the system the folder now
// serves; a TO inside FROM moves nothing twice.
TEST(RelocatePath, GivesTheSystemsSeparatorAndMovesNothingTwice) {
  const struct {
    const char* path;
    const char* from;
    const char* to;
    char separator;
    const char* result;  // nullptr: not relocated
  } cases[] = {
      // Windows: "\\" throughout, whatever the stored path mixed.
      {"C:\\売上データ\\2026年11月/sales.csv", "C:\\売上データ", "D:\\データ\\売上データ", '\\',
       "D:\\データ\\売上データ\\2026年11月\\sales.csv"},
      {"c:/data/a/b.csv", "C:\\data", "D:\\x\\", '\\', "D:\\x\\a\\b.csv"},
      {"C:\\表\\ソ\\a.csv", "C:/表", "D:\\d", '\\', "D:\\d\\ソ\\a.csv"},
      {"/home/u/data/a.csv", "/home/u/data", "D:\\data", '\\', "D:\\data\\a.csv"},
      // POSIX: "/".
      {"C:\\売上データ\\2026年11月\\sales.csv", "C:\\売上データ", "/srv/売上", '/',
       "/srv/売上/2026年11月/sales.csv"},
      // TO inside FROM: what starts with TO was moved already.
      {"/data/a.csv", "/data", "/data/new", '/', "/data/new/a.csv"},
      {"/data/new/a.csv", "/data", "/data/new", '/', nullptr},
      {"C:\\data\\new\\a.csv", "c:/data", "C:\\data\\new", '\\', nullptr},
      {"/data/newer/a.csv", "/data", "/data/new", '/', "/data/new/newer/a.csv"},
      // FROM inside TO moves as before.
      {"/data/new/a.csv", "/data/new", "/data", '/', "/data/a.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + std::string(" from ") + c.from + " to " + c.to);
    const std::optional<std::string> moved =
        RelocatePath(Sjis(c.path), Sjis(c.from), Sjis(c.to), c.separator);
    if (c.result == nullptr) {
      EXPECT_EQ(moved, std::nullopt);
    } else {
      EXPECT_EQ(moved, Sjis(c.result));
      // Run again: nothing more moves, or it moves no further.
      const std::optional<std::string> again = RelocatePath(*moved, Sjis(c.from), Sjis(c.to), c.separator);
      EXPECT_TRUE(!again || *again == *moved) << *again;
    }
  }
}

}  // namespace
}  // namespace colvane
