// The sort dialog's rules on its keys, without widgets.
#include "dialogs/sort_keys.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace colvane {
namespace {

using test::Sjis;

// 連番 is at rows 1 and 3, so a stored 連番 matches two rows.
const std::vector<std::string> kNames = {"A", Sjis("連番"), "C", Sjis("連番"), "E"};

CGyoumuData SortingJob(const char* k1, int o1, const char* k2, int o2, const char* k3, int o3) {
  CGyoumuData job;
  job.m_bSort = 1;
  job.m_szSortKeyName1 = k1;
  job.m_szSortKeyName2 = k2;
  job.m_szSortKeyName3 = k3;
  job.m_nSortOrder1 = o1;
  job.m_nSortOrder2 = o2;
  job.m_nSortOrder3 = o3;
  job.m_nSortKeyPos1 = job.m_nSortKeyPos2 = job.m_nSortKeyPos3 = 4;  // never used to choose rows
  return job;
}

// OpeningSortChoices turns each stored key into a {use, row, order} choice by matching the stored
// name against kNames.
TEST(SortKeys, OpeningChoicesFollowTheChain) {
  const SortKeyChoice off{};
  const struct {
    const char* what;
    CGyoumuData job;
    SortChoices choices;
  } cases[] = {
      {"fresh job", CGyoumuData{}, {off, off, off}},
      {"not sorting ignores stored keys", [] {
         // With m_bSort 0, stored names are ignored and every key opens unticked.
         auto j = SortingJob("A", 0, "C", 1, "E", 0);
         j.m_bSort = 0;
         return j;
       }(), {off, off, off}},
      {"three keys", SortingJob("A", 0, "C", 1, "E", 0),
       {{SortKeyChoice{true, 0, 0}, SortKeyChoice{true, 2, 1}, SortKeyChoice{true, 4, 0}}}},
      {"empty second name ends the chain", SortingJob("C", 1, "", 0, "E", 0),
       {{SortKeyChoice{true, 2, 1}, off, off}}},
      {"equal names select the last", SortingJob(Sjis("連番").c_str(), 0, "", 0, "", 0),
       {{SortKeyChoice{true, 3, 0}, off, off}}},
      {"unknown name: ticked, order chosen, no row", SortingJob("A", 0, "gone", 1, "", 0),
       {{SortKeyChoice{true, 0, 0}, SortKeyChoice{true, -1, 1}, off}}},
      {"stored order outside the buttons", SortingJob("A", 5, "", 0, "", 0),
       {{SortKeyChoice{true, 0, -1}, off, off}}},
  };
  for (const auto& c : cases) EXPECT_EQ(OpeningSortChoices(c.job, kNames), c.choices) << c.what;
}

// key[k] enables key k's controls only when key k and every earlier key are used. check[k] enables
// key k's tick box only when every earlier key is used. So {true, false, true} leaves key 3
// disabled.
TEST(SortKeys, EnablingChain) {
  const struct {
    bool use1, use2, use3;
    SortEnabling e;
  } cases[] = {
      {false, false, false, {{false, false, false}, {true, false, false}}},
      {true, false, false, {{true, false, false}, {true, true, false}}},
      {true, true, false, {{true, true, false}, {true, true, true}}},
      {true, true, true, {{true, true, true}, {true, true, true}}},
      {true, false, true, {{true, false, false}, {true, true, false}}},
      {false, true, true, {{false, false, false}, {true, false, false}}},
  };
  for (const auto& c : cases) {
    SortChoices ch{};
    ch[0].use = c.use1;
    ch[1].use = c.use2;
    ch[2].use = c.use3;
    const SortEnabling e = SortKeyEnabling(ch);
    EXPECT_EQ(e.key, c.e.key) << c.use1 << c.use2 << c.use3;
    EXPECT_EQ(e.check, c.e.check) << c.use1 << c.use2 << c.use3;
  }
}

// Only keys inside the chain, before the first unticked one, need both a row and an order. An
// unticked key 1 makes any later key valid, as in the second case.
TEST(SortKeys, Validation) {
  const SortKeyChoice off{};
  const SortKeyChoice good{true, 1, 0};
  const struct {
    SortChoices choices;
    bool valid;
  } cases[] = {
      {{off, off, off}, true},
      {{SortKeyChoice{false, -1, -1}, good, SortKeyChoice{true, -1, -1}}, true},
      {{good, off, off}, true},
      {{SortKeyChoice{true, 1, -1}, off, off}, false},
      {{SortKeyChoice{true, -1, 1}, off, off}, false},
      {{good, SortKeyChoice{true, 2, -1}, off}, false},
      {{good, SortKeyChoice{false, -1, -1}, SortKeyChoice{true, -1, -1}}, true},
      {{good, good, SortKeyChoice{true, -1, 0}}, false},
      {{good, good, good}, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(SortChoicesValid(cases[i].choices), cases[i].valid) << "case " << i;
}

TEST(SortKeys, StoringWritesNamePositionOrderAndClearsTheRest) {
  CGyoumuData job = SortingJob("A", 0, "C", 0, "E", 0);
  // An unticked key 2 ends the chain, so ticked key 3 is cleared too. Cleared keys get an empty
  // name and -1 position and order.
  StoreSortChoices({{SortKeyChoice{true, 2, 1}, SortKeyChoice{false, 4, 0}, SortKeyChoice{true, 0, 0}}},
                   kNames, job);
  EXPECT_EQ(job.m_bSort, 1);
  EXPECT_EQ(job.m_szSortKeyName1.str(), "C");
  EXPECT_EQ(job.m_nSortKeyPos1, 2);
  EXPECT_EQ(job.m_nSortOrder1, 1);
  for (auto [name, pos, order] : {std::tuple{&job.m_szSortKeyName2, job.m_nSortKeyPos2, job.m_nSortOrder2},
                                  std::tuple{&job.m_szSortKeyName3, job.m_nSortKeyPos3, job.m_nSortOrder3}}) {
    EXPECT_TRUE(name->empty());
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(order, -1);
  }

  // The stored position is the chosen row, so row 3 gives 連番 at position 3, not its first
  // occurrence at 1.
  StoreSortChoices({{SortKeyChoice{true, 3, 0}, SortKeyChoice{true, 1, 1}, SortKeyChoice{true, 4, 0}}},
                   kNames, job);
  EXPECT_EQ(job.m_szSortKeyName1.str(), Sjis("連番"));
  EXPECT_EQ(job.m_nSortKeyPos1, 3);
  EXPECT_EQ(job.m_nSortKeyPos2, 1);
  EXPECT_EQ(job.m_nSortOrder2, 1);
  EXPECT_EQ(job.m_szSortKeyName3.str(), "E");
  EXPECT_EQ(job.m_nSortKeyPos3, 4);

  // Unticking key 1 turns sorting off and clears all three keys, whatever the later choices say.
  StoreSortChoices({{SortKeyChoice{false, 3, 0}, SortKeyChoice{true, 1, 1}, SortKeyChoice{true, 4, 0}}},
                   kNames, job);
  EXPECT_EQ(job.m_bSort, 0);
  EXPECT_TRUE(job.m_szSortKeyName1.empty() && job.m_szSortKeyName2.empty() &&
              job.m_szSortKeyName3.empty());
  EXPECT_EQ(std::tuple(job.m_nSortKeyPos1, job.m_nSortKeyPos2, job.m_nSortKeyPos3), std::tuple(-1, -1, -1));
  EXPECT_EQ(std::tuple(job.m_nSortOrder1, job.m_nSortOrder2, job.m_nSortOrder3), std::tuple(-1, -1, -1));
}

}  // namespace
}  // namespace colvane
