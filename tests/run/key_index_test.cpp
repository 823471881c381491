#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "run/key_index.h"

namespace colvane {
namespace {

std::string Found(const KeyIndex& index, std::string_view key) {
  std::string_view line;
  return index.Find(key, line) ? std::string(line) : "(none)";
}

TEST(KeyIndexTest, FirstLineOfEachKeyAfterTheSkippedLines) {
  const std::string file = "k,title\r\n2,a\r\n2,b\r\n\"1,c\"\r\n1,d\nk,e";
  KeyIndex index;
  index.Build(file, 1, 1);
  EXPECT_EQ(Found(index, "2"), "2,a");
  // A line enclosed in quotes loses them first: "1,c" has the key 1.
  EXPECT_EQ(Found(index, "1"), "1,c");
  EXPECT_EQ(Found(index, "k"), "k,e");  // the title line was not indexed
  EXPECT_EQ(Found(index, "3"), "(none)");
  EXPECT_EQ(Found(index, ""), "(none)");
  index.Build(file, 0, 1);
  EXPECT_EQ(Found(index, "k"), "k,title");
  index.Build(file, 0, 2);
  EXPECT_EQ(Found(index, "d\n"), "1,d\n");  // a bare LF stays in the key
  EXPECT_EQ(Found(index, "d"), "(none)");
}

TEST(KeyIndexTest, AgreesWithAScanOnManyDuplicateKeys) {
  std::mt19937 rng(3);
  std::string file;
  std::map<std::string, std::string> first;
  for (int i = 0; i < 20000; ++i) {
    const std::string key = std::to_string(rng() % 5000);
    const std::string line = "x," + key + ",v" + std::to_string(i);
    first.emplace(key, line);
    file += line + "\r\n";
  }
  KeyIndex index;
  index.Build(file, 0, 2);
  for (int k = 0; k < 6000; ++k) {
    const auto it = first.find(std::to_string(k));
    ASSERT_EQ(Found(index, std::to_string(k)), it == first.end() ? "(none)" : it->second) << k;
  }
}

TEST(KeyIndexTest, EmptyFileFindsNothing) {
  KeyIndex index;
  index.Build("", 1, 1);
  EXPECT_EQ(Found(index, "a"), "(none)");
  index.Build("only a title\r\n", 1, 1);
  EXPECT_EQ(Found(index, "only a title"), "(none)");
}

}  // namespace
}  // namespace colvane
