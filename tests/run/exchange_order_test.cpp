#include <gtest/gtest.h>

#include <random>

#include "run/exchange_order.h"
#include "run/task_pool.h"

namespace colvane {
namespace {

// The exchange sort as written: for each i, every later j whose element
// belongs before i's is swapped into place i.
std::vector<std::uint32_t> LiteralExchangeSort(const std::vector<std::uint32_t>& rank) {
  std::vector<std::uint32_t> order(rank.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = 0; i + 1 < order.size(); ++i) {
    for (std::size_t j = i; j < order.size(); ++j) {
      if (rank[order[j]] < rank[order[i]]) std::swap(order[i], order[j]);
    }
  }
  return order;
}

TEST(ExchangeOrderTest, ExampleOfTheUnstableOrder) {
  // B (first), B (second), A comes out as A, B (second), B (first).
  EXPECT_EQ(ExchangeSortOrder({1, 1, 0}), (std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_TRUE(ExchangeSortOrder({}).empty());
  EXPECT_EQ(ExchangeSortOrder({0}), (std::vector<std::uint32_t>{0}));
}

TEST(ExchangeOrderTest, MatchesTheLiteralSortOnRandomInputsFullOfTies) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t n = rng() % 14;
    const std::uint32_t classes = 1 + rng() % 5;
    std::vector<std::uint32_t> rank(n);
    for (auto& r : rank) r = rng() % classes;
    ASSERT_EQ(ExchangeSortOrder(rank), LiteralExchangeSort(rank)) << "round " << round;
  }
  for (int round = 0; round < 50; ++round) {
    const std::size_t n = 100 + rng() % 400;
    const std::uint32_t classes = 1 + rng() % 40;
    std::vector<std::uint32_t> rank(n);
    for (auto& r : rank) r = rng() % classes;
    ASSERT_EQ(ExchangeSortOrder(rank), LiteralExchangeSort(rank)) << "long round " << round;
  }
}

// Both ways of counting the smaller elements between two members (by
// class for few classes, by position for many) give the literal order,
// whichever the number of classes.
TEST(ExchangeOrderTest, BothWaysOfCountingGiveTheLiteralOrder) {
  std::mt19937 rng(20261214);
  for (const SmallerCount how : {SmallerCount::kByClass, SmallerCount::kByPosition}) {
    for (int round = 0; round < 3000; ++round) {
      const std::size_t n = rng() % (round < 2500 ? 16 : 600);
      // Some rounds with ranks that skip values: classes without members.
      const std::uint32_t classes = 1 + rng() % (round % 3 == 0 ? 3 : 60);
      std::vector<std::uint32_t> rank(n);
      for (auto& r : rank) r = rng() % classes * (round % 5 == 0 ? 7 : 1);
      ASSERT_EQ(ExchangeSortOrder(rank, {}, how), LiteralExchangeSort(rank))
          << "round " << round << (how == SmallerCount::kByClass ? " by class" : " by position");
    }
  }
}

// Shared by a pool's workers (the elements swept in stretches, the classes
// placed apart), the work gives the literal order, ties included: stretches
// as short as 1 to 40 elements, classes replayed and placed by insertions,
// on pools of 0 to 3 workers; the progress still ends with every element.
TEST(ExchangeOrderTest, WorkersGiveTheLiteralOrder) {
  std::mt19937 rng(20261215);
  for (std::size_t workers : {0u, 1u, 2u, 3u}) {
    TaskPool pool(workers);
    for (int round = 0; round < 1500; ++round) {
      const std::size_t n = rng() % (round < 1000 ? 20 : 700);
      const std::uint32_t classes = 1 + rng() % (round % 3 == 0 ? 3 : 60);
      std::vector<std::uint32_t> rank(n);
      for (auto& r : rank) r = rng() % classes * (round % 5 == 0 ? 7 : 1);
      // Some rounds with one large class after many small ones: placed by
      // its insertions.
      if (round % 4 == 0) {
        for (std::size_t i = 0; i < n; ++i) rank[i] = i % 40 == 0 ? 500 : rank[i];
      }
      std::size_t last_placed = 0;
      const std::vector<std::uint32_t> order =
          ExchangeSortOrder(rank, [&](std::size_t placed) { last_placed = placed; },
                            SmallerCount::kByClass, &pool, 1 + rng() % 40);
      ASSERT_EQ(order, LiteralExchangeSort(rank)) << workers << " workers, round " << round;
      if (n > 0) {
        ASSERT_EQ(last_placed, n) << workers << " workers, round " << round;
      }
    }
  }
}

// A class whose members have more smaller elements between them than a
// byte (or, with more than 256 classes, two bytes) holds: those rotations
// are kept apart, and the order is still the literal one (or, where the
// literal sort would take too long, the one counted by position).
TEST(ExchangeOrderTest, RotationsBeyondTheirNarrowWidthGiveTheSameOrder) {
  std::mt19937 rng(20261216);
  for (std::size_t workers : {0u, 2u}) {
    TaskPool pool(workers);
    std::vector<std::uint32_t> rank(3000);
    for (std::size_t i = 0; i < rank.size(); ++i) rank[i] = i % 300 == 7 ? 3 : rng() % 3;
    ASSERT_EQ(ExchangeSortOrder(rank, {}, SmallerCount::kByClass, &pool, 500),
              LiteralExchangeSort(rank))
        << workers << " workers";
    std::vector<std::uint32_t> wide(200000);
    for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = i % 70000 == 5 ? 299 : rng() % 299;
    ASSERT_EQ(ExchangeSortOrder(wide, {}, SmallerCount::kByClass, &pool, 30000),
              ExchangeSortOrder(wide, {}, SmallerCount::kByPosition))
        << workers << " workers";
  }
}

TEST(ExchangeOrderTest, ReportsPlacedElementsAsClassesFinish) {
  std::vector<std::size_t> placed;
  ExchangeSortOrder({2, 0, 2, 1, 0}, [&](std::size_t p) { placed.push_back(p); });
  EXPECT_EQ(placed, (std::vector<std::size_t>{2, 3, 5}));
}

}  // namespace
}  // namespace colvane
