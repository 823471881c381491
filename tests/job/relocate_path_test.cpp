// RelocatePath: the prefix rule of relocate, as Windows compares paths.
#include <gtest/gtest.h>

#include "job/relocate.h"
#include "test_support.h"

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
    const std::optional<std::string> moved = RelocatePath(Sjis(c.path), Sjis(c.from), Sjis(c.to));
    if (c.result == nullptr) {
      EXPECT_EQ(moved, std::nullopt);
    } else {
      EXPECT_EQ(moved, Sjis(c.result));
    }
  }
  EXPECT_EQ(RelocatePath("C:\\data\\a.csv", "", "/d"), std::nullopt);
}

}  // namespace
}  // namespace colvane
