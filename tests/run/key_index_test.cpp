#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "run/key_index.h"

namespace colvane {
namespace {

TEST(KeyIndexTest, FirstLineOfEachKeyAfterTheSkippedLines) {
  const std::vector<std::string_view> lines = {"k,title", "2,a", "2,b", "1,c", "\"1\",d", "k,e"};
  KeyIndex index;
  index.Build(lines, 1, 1);
  EXPECT_EQ(index.Find("2"), 1u);
  EXPECT_EQ(index.Find("1"), 3u);  // "\"1\"" is the key 1 as well, but later
  EXPECT_EQ(index.Find("k"), 5u);  // the title line was not indexed
  EXPECT_EQ(index.Find("3"), KeyIndex::kAbsent);
  EXPECT_EQ(index.Find(""), KeyIndex::kAbsent);
  index.Build(lines, 0, 1);
  EXPECT_EQ(index.Find("k"), 0u);
}

TEST(KeyIndexTest, AgreesWithAScanOnManyDuplicateKeys) {
  std::mt19937 rng(3);
  std::vector<std::string> storage;
  for (int i = 0; i < 20000; ++i) {
    storage.push_back("x," + std::to_string(rng() % 5000) + ",v" + std::to_string(i));
  }
  const std::vector<std::string_view> lines(storage.begin(), storage.end());
  KeyIndex index;
  index.Build(lines, 0, 2);
  std::map<std::string, std::uint32_t> first;
  for (std::uint32_t i = 0; i < storage.size(); ++i) {
    const std::string key = storage[i].substr(2, storage[i].find(",v") - 2);
    first.emplace(key, i);
  }
  for (int k = 0; k < 6000; ++k) {
    const auto it = first.find(std::to_string(k));
    const std::uint32_t want = it == first.end() ? KeyIndex::kAbsent : it->second;
    ASSERT_EQ(index.Find(std::to_string(k)), want) << k;
  }
}

TEST(KeyIndexTest, EmptyFileFindsNothing) {
  const std::vector<std::string_view> none;
  KeyIndex index;
  index.Build(none, 1, 1);
  EXPECT_EQ(index.Find("a"), KeyIndex::kAbsent);
}

}  // namespace
}  // namespace colvane
