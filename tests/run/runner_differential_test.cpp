// The runner against the algorithm as it is written (tools/literal_runner),
// on many small random jobs full of ties, odd positions, duplicate and
// missing keys, serial numbers and constants with commas, with the work cut
// into tiny blocks over several threads: the output must be the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "runner_fixture.h"
#include "tools/literal_runner/literal_runner.h"

namespace colvane {
namespace {

using test::Item;
using test::Pick;

class RunnerDifferentialTest : public test::RunnerTest {
 protected:
  // Random sorted jobs: rows of three fields drawn from `values`, an
  // additional file (every other round as many lines as half the rows, most
  // of them repeating a key: an index big enough that the sorted run keeps
  // each row's match instead of it), 1 to 3 keys, each ascending or
  // descending, some on a joined or a converted item; run by the literal
  // algorithm and by the runner in blocks over 1 to 3 workers.
  void ExpectSortedRunsAsWritten(std::mt19937& rng, const std::vector<std::string>& values,
                                 int rounds) {
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      store.m_arrHukaFiles.clear();
      store.m_data.Reset();
      const std::size_t rows = 200 + rng() % 1300;
      std::string base;
      for (std::size_t r = 0; r < rows; ++r) {
        for (int f = 0; f < 3; ++f) {
          if (f > 0) base += ',';
          base += Pick(rng, values);
        }
        base += "\r\n";
      }
      SetUpJob(base,
               {Item("N", "a", 1), Item("N", "b", 2), Item("O", "s", 0), Item("H1", "h", 2),
                Item("N", "c", 3, rng() % 2 == 0 ? kConvertFullWidth : kConvertNone)},
               static_cast<int>(rng() % 2), static_cast<int>(rng() % 2));
      std::string huka;
      const std::size_t huka_lines = round % 2 == 0 ? values.size() : rows / 2;
      for (std::size_t h = 0; h < huka_lines; ++h) {
        huka += h < values.size() ? values[h] : Pick(rng, values);
        huka += ',';
        huka += Pick(rng, values);
        huka += "\r\n";
      }
      AddHukaFile("h.csv", huka, 0);
      const std::size_t keys = 1 + rng() % 3;
      const std::array<FixedText<kItemNameSize>*, 3> names = {&store.m_data.m_szSortKeyName1,
                                                              &store.m_data.m_szSortKeyName2,
                                                              &store.m_data.m_szSortKeyName3};
      const std::array<int*, 3> positions = {&store.m_data.m_nSortKeyPos1,
                                             &store.m_data.m_nSortKeyPos2,
                                             &store.m_data.m_nSortKeyPos3};
      const std::array<int*, 3> orders = {&store.m_data.m_nSortOrder1,
                                          &store.m_data.m_nSortOrder2,
                                          &store.m_data.m_nSortOrder3};
      store.m_data.m_bSort = 1;
      for (std::size_t k = 0; k < keys; ++k) {
        *names[k] = "k";
        *positions[k] = static_cast<int>(rng() % 5);  // never the serial number: it has no ties
        if (*positions[k] == 2) *positions[k] = 4;
        *orders[k] = static_cast<int>(rng() % 2);
      }

      ASSERT_TRUE(bench::RunJobLiterally(store));
      const std::string want = Output();
      RunOptions options;
      options.workers = 1 + static_cast<int>(rng() % 3);
      options.block_bytes = 64 + rng() % 4096;
      options.block_lines = 16 + rng() % 512;
      options.split_lines = 1 + options.block_bytes % 300;
      ui = {};
      ASSERT_TRUE(RunJob(store, ui, options));
      ASSERT_EQ(Output(), want) << rows << " rows, " << keys << " keys, workers "
                                << options.workers << ", blocks of " << options.block_bytes
                                << " bytes and " << options.block_lines << " lines, shares of "
                                << options.split_lines;
    }
  }
};

TEST_F(RunnerDifferentialTest, SameBytesAsTheLiteralAlgorithm) {
  std::mt19937 rng(20240612);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    SetUpRandomJob(rng);
    ASSERT_TRUE(bench::RunJobLiterally(store));
    const std::string want = Output();
    RunOptions options;
    options.workers = static_cast<int>(rng() % 4);
    options.block_bytes = 1 + rng() % 64;
    options.block_lines = 1 + rng() % 5;
    options.split_lines = 1 + options.block_bytes % 8;
    ui = {};
    ASSERT_TRUE(RunJob(store, ui, options));
    ASSERT_EQ(Output(), want) << "workers " << options.workers << ", blocks of "
                              << options.block_bytes << " bytes and " << options.block_lines
                              << " lines";
  }
}

// Sorted runs long enough that the rows of one class of ties are spread
// over many blocks of the key pass and of the sorted output: few values
// per key, so many ties.
TEST_F(RunnerDifferentialTest, SortedRunsAcrossBlocksAndWorkers) {
  std::mt19937 rng(20261214);
  ExpectSortedRunsAsWritten(rng,
                            {"1", "10", "9", "a", "A", "", test::Sjis("東京"), test::Sjis("ｱ")},
                            16);
}

// Keys of hundreds of values: a worker's value ids outgrow a byte inside a
// stretch of the key pass, which then holds them wider.
TEST_F(RunnerDifferentialTest, SortedRunsOnKeysOfManyValues) {
  std::mt19937 rng(20261215);
  std::vector<std::string> values;
  for (int v = 0; v < 700; ++v) {
    values.push_back(v % 3 == 0 ? test::Sjis("ｶ") + std::to_string(v) : std::to_string(v * 7));
  }
  ExpectSortedRunsAsWritten(rng, values, 4);
}

}  // namespace
}  // namespace colvane
