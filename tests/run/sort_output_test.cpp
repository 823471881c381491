#include <gtest/gtest.h>

#include <random>

#include "job/records.h"
#include "platform/text/collation.h"
#include "run/sort_output.h"
#include "support/test_support.h"
#include "util/my_tool.h"

namespace colvane {
namespace {

using test::Sjis;

struct Key {
  std::string name;
  int pos;
  int order;
};

CGyoumuData SortJob(std::vector<Key> keys, int insert_title) {
  CGyoumuData job;
  job.m_bInsertTitleRow = insert_title;
  job.m_bSort = keys.empty() ? 0 : 1;
  keys.resize(3, Key{"", -1, -1});
  job.m_szSortKeyName1 = keys[0].name;
  job.m_nSortKeyPos1 = keys[0].pos;
  job.m_nSortOrder1 = keys[0].order;
  job.m_szSortKeyName2 = keys[1].name;
  job.m_nSortKeyPos2 = keys[1].pos;
  job.m_nSortOrder2 = keys[1].order;
  job.m_szSortKeyName3 = keys[2].name;
  job.m_nSortKeyPos3 = keys[2].pos;
  job.m_nSortOrder3 = keys[2].order;
  return job;
}

std::vector<std::string> Sorted(std::vector<std::string> lines, const CGyoumuData& job) {
  test::RecordingUi ui;
  SortOutputLines(lines, job, ui);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(SortOutputTest, OrdersByTextWithEachDirection) {
  const struct {
    Lines lines;
    std::vector<Key> keys;
    int insert_title;
    Lines want;
  } cases[] = {
      {{"3", "1", "2"}, {{"k", 0, 0}}, 0, {"1", "2", "3"}},
      {{"3", "1", "2"}, {{"k", 0, 1}}, 0, {"3", "2", "1"}},
      {{"3", "1", "2"}, {{"k", 0, 7}}, 0, {"3", "2", "1"}},  // any order but 0 descends
      {{"10", "9", "100"}, {{"k", 0, 0}}, 0, {"10", "100", "9"}},
      {{"B,1", "B,2", "A,3"}, {{"k", 0, 0}}, 0, {"A,3", "B,2", "B,1"}},
      {{"3", "1", "2"}, {}, 0, {"3", "1", "2"}},
      {{"z", "3", "1"}, {{"k", 0, 0}}, 1, {"z", "1", "3"}},      // the title stays first
      {{"z", "3", "1"}, {{"k", 0, 0}}, 0, {"1", "3", "z"}},
      {{"only"}, {{"k", 0, 0}}, 0, {"only"}},
      {{"title", "only"}, {{"k", 0, 0}}, 1, {"title", "only"}},
      {{}, {{"k", 0, 0}}, 0, {}},
      // Key 2 named: a tie on key 1 is broken by key 2 with its own direction.
      {{"a,1", "b,2", "a,3"}, {{"k", 0, 0}, {"j", 1, 1}}, 0, {"a,3", "a,1", "b,2"}},
      // Key 2 unnamed: not in use, and key 3 neither.
      {{"a,1", "b,2", "a,3"}, {{"k", 0, 0}, {"", 1, 1}, {"x", 1, 0}}, 0, {"a,1", "a,3", "b,2"}},
      // A converted value is compared without its quotes; a position beyond
      // the fields takes the last one.
      {{"x,\"" + Sjis("２") + "\"", "y,\"" + Sjis("１") + "\""}, {{"k", 1, 0}}, 0,
       {"y,\"" + Sjis("１") + "\"", "x,\"" + Sjis("２") + "\""}},
      {{"x,2", "y,1"}, {{"k", 9, 0}}, 0, {"y,1", "x,2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.empty() ? "(none)" : c.lines[0]);
    EXPECT_EQ(Sorted(c.lines, SortJob(c.keys, c.insert_title)), c.want);
  }
}

TEST(SortOutputTest, SetsTheProgressRangeEvenWithoutSorting) {
  for (int sort : {0, 1}) {
    test::RecordingUi ui;
    Lines lines = {"t", "b", "a", "c"};
    CGyoumuData job = SortJob({{"k", 0, 0}}, 1);
    job.m_bSort = sort;
    SortOutputLines(lines, job, ui);
    EXPECT_EQ(ui.range_lower, 1);
    EXPECT_EQ(ui.range_upper, 2);
    EXPECT_EQ(ui.last_pos, sort ? 2 : 0);
  }
}

// The exchange sort as the system has always done it, comparing key texts
// anew at every step; several keys compare lexicographically.
Lines LiteralExchangeSort(Lines lines, const CGyoumuData& job) {
  const Collation collation;
  const std::vector<SortKeyUse> keys = SortKeysInUse(job);
  if (keys.empty()) return lines;
  auto before = [&](const std::string& j, const std::string& i) {
    for (const SortKeyUse& k : keys) {
      int c = collation.Compare(CMyTool::GetCsvItem(j, k.item_number),
                                CMyTool::GetCsvItem(i, k.item_number));
      if (k.descending) c = -c;
      if (c != 0) return c < 0;
    }
    return false;
  };
  const std::size_t s = job.m_bInsertTitleRow == 1 ? 1 : 0;
  for (std::size_t i = s; i + 1 < lines.size(); ++i) {
    for (std::size_t j = i; j < lines.size(); ++j) {
      if (before(lines[j], lines[i])) std::swap(lines[i], lines[j]);
    }
  }
  return lines;
}

TEST(SortOutputTest, MatchesTheLiteralExchangeSortOnRandomLinesFullOfTies) {
  // Few distinct values, so that ties abound; values that collate closely
  // (case, width, kana) but are not the same text.
  const std::string values[] = {"a", "A", "b", "10", "9", Sjis("あ"), Sjis("ア"), Sjis("ｱ"),
                                "\"a\"", ""};
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    const std::size_t n = rng() % 11;
    const int distinct = 2 + static_cast<int>(rng() % 4);
    Lines lines;
    for (std::size_t i = 0; i < n; ++i) {
      std::string line;
      const int fields = 1 + static_cast<int>(rng() % 3);
      for (int f = 0; f < fields; ++f) {
        if (f > 0) line += ",";
        line += values[rng() % static_cast<unsigned>(distinct)];
      }
      // A unique tail makes every misplaced line visible.
      lines.push_back(line + ",#" + std::to_string(i));
    }
    std::vector<Key> keys;
    const int key_count = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < key_count; ++k) {
      std::string name = "k";
      name += std::to_string(k);
      keys.push_back({name, static_cast<int>(rng() % 3),
                      static_cast<int>(rng() % 2)});
    }
    const CGyoumuData job = SortJob(keys, static_cast<int>(rng() % 2));
    ASSERT_EQ(Sorted(lines, job), LiteralExchangeSort(lines, job)) << "round " << round;
  }
}

}  // namespace
}  // namespace colvane
