#include <gtest/gtest.h>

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

}  // namespace
}  // namespace colvane
