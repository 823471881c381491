// The report of a run: what the key joins found, told to an observer.
#include "run/run_report.h"

#include <gtest/gtest.h>

#include "runner_fixture.h"

namespace colvane {
namespace {

using test::Item;

class RunReportTest : public test::RunnerTest {
 protected:
  bool RunWithReport(RunReport& report, RunOptions options = {}) {
    options.observer = &report;
    return RunJob(store, ui, options);
  }
};

// A run shape: sorted or not, and how the work is cut and shared.
struct Shape {
  const char* name;
  bool sort;
  int workers;
  std::size_t block_bytes;
  std::size_t block_lines;
};
const Shape kShapes[] = {
    {"plain", false, -1, 0, 0},
    {"plain, tiny blocks over 3 workers", false, 3, 7, 2},
    {"sorted", true, -1, 0, 0},
    {"sorted, tiny blocks over 3 workers", true, 3, 7, 2},
    {"sorted, caller's thread alone", true, 0, 11, 3},
};

std::vector<std::string> KeysOf(const std::vector<RunReport::Miss>& misses) {
  std::vector<std::string> keys;
  for (const auto& m : misses) keys.push_back(m.key + "@" + std::to_string(m.base_line));
  return keys;
}

TEST_F(RunReportTest, CountsDuplicatesAndMissesWithTheirLines) {
  // Base lines 2..13 (line 1 is the title): keys k0..k11.
  std::string base = "key,n\r\n";
  for (int i = 0; i < 12; ++i) base += "k" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  // File 1 (title row): k0..k3 once, k4 three times, then k5 and k6 twice;
  // k7..k11 are missing. Lines count from 1 with the title.
  AddHukaFile("one.csv",
              "key,v\r\n"              // 1
              "k0,a\r\nk1,b\r\n"       // 2, 3
              "k4,first\r\n"           // 4
              "k2,c\r\nk4,second\r\n"  // 5, 6
              "k3,d\r\nk5,e\r\n"       // 7, 8
              "k6,f\r\nk4,third\r\n"   // 9, 10
              "k5,again\r\nk6,again\r\n");  // 11, 12
  // File 2 (no title row, key in column 2): every key but k0, no duplicate.
  std::string two;
  for (int i = 1; i < 12; ++i) two += "x," + ("k" + std::to_string(i)) + "\r\n";
  AddHukaFile("two.csv", two, 0, 1, 2);
  // File 3 is in the job but no item takes from it.
  AddHukaFile("three.csv", "key\r\nk0\r\nk0\r\n");
  SetUpJob(base, {Item("N", "n", 2), Item("H1", "v", 2), Item("H2", "x", 1)});

  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    store.m_data.m_bSort = shape.sort ? 1 : 0;
    store.m_data.m_szSortKeyName1 = "v";
    store.m_data.m_nSortKeyPos1 = 2;  // the joined value: rows without a match come first
    RunOptions options;
    options.workers = shape.workers;
    options.block_bytes = shape.block_bytes;
    options.block_lines = shape.block_lines;
    RunReport report;
    ASSERT_TRUE(RunWithReport(report, options));
    EXPECT_EQ(report.base_rows(), 12u);
    EXPECT_EQ(report.output_lines(), 13u);

    const RunReport::AdditionalFile& one = report.file(0);
    EXPECT_TRUE(one.indexed);
    EXPECT_EQ(one.lines_indexed, 11u);
    EXPECT_EQ(one.duplicate_keys, 3u);
    EXPECT_EQ(one.unused_lines, 4u);
    ASSERT_EQ(one.duplicates.size(), 3u);
    EXPECT_EQ(one.duplicates[0].key, "k4");
    EXPECT_EQ(one.duplicates[0].lines, (std::vector<std::uint64_t>{4, 6, 10}));
    EXPECT_EQ(one.duplicates[1].key, "k5");
    EXPECT_EQ(one.duplicates[1].lines, (std::vector<std::uint64_t>{8, 11}));
    EXPECT_EQ(one.duplicates[2].key, "k6");
    EXPECT_EQ(one.duplicates[2].lines, (std::vector<std::uint64_t>{9, 12}));
    EXPECT_EQ(one.unmatched_rows, 5u);
    EXPECT_EQ(KeysOf(one.misses),
              (std::vector<std::string>{"k7@9", "k8@10", "k9@11", "k10@12", "k11@13"}));

    const RunReport::AdditionalFile& two_report = report.file(1);
    EXPECT_EQ(two_report.lines_indexed, 11u);
    EXPECT_EQ(two_report.duplicate_keys, 0u);
    EXPECT_EQ(two_report.unmatched_rows, 1u);
    EXPECT_EQ(KeysOf(two_report.misses), (std::vector<std::string>{"k0@2"}));

    EXPECT_FALSE(report.file(2).indexed);
    EXPECT_EQ(report.file(2).duplicate_keys, 0u);

    // Watching changes nothing in the output.
    const std::string watched = Output();
    ASSERT_TRUE(RunJob(store, ui, options));  // `options` has no observer
    EXPECT_EQ(Output(), watched);
  }
}

// Across many blocks of rows the counts stay whole and the samples are the
// first cases.
TEST_F(RunReportTest, KeepsTheFirstFewCasesOfManyWithExactCounts) {
  std::string base;  // no title row: line i + 1 is row i
  for (int i = 0; i < 1000; ++i) base += std::to_string(i) + "\r\n";
  std::string master = "k\r\n";
  for (int i = 0; i < 1000; i += 2) master += std::to_string(i) + "\r\n";  // evens only
  for (int i = 0; i < 100; ++i) master += std::to_string(i * 10) + "\r\n";
  AddHukaFile("m.csv", master);
  SetUpJob(base, {Item("N", "n", 1), Item("H1", "m", 1)}, 0, 0);

  RunReport report;
  ASSERT_TRUE(RunWithReport(report));
  const RunReport::AdditionalFile& f = report.file(0);
  EXPECT_EQ(report.base_rows(), 1000u);
  EXPECT_EQ(f.lines_indexed, 600u);
  EXPECT_EQ(f.duplicate_keys, 100u);
  EXPECT_EQ(f.unused_lines, 100u);
  ASSERT_EQ(f.duplicates.size(), RunReport::kSamples);
  EXPECT_EQ(f.duplicates[1].key, "10");
  EXPECT_EQ(f.duplicates[1].lines, (std::vector<std::uint64_t>{7, 503}));
  EXPECT_EQ(f.unmatched_rows, 500u);
  EXPECT_EQ(KeysOf(f.misses), (std::vector<std::string>{"1@2", "3@4", "5@6", "7@8", "9@10"}));
}

// Threads may tell the report in any order: the samples are still the
// lowest lines.
TEST(RunReportOrder, SamplesAreTheLowestLinesWhateverTheOrder) {
  RunReport report;
  // Two blocks of rows, the later one told first.
  const std::string_view keys[] = {"key90", "key30", "key70", "key10", "key50",
                                   "key20", "key80", "key40", "key60"};
  const std::uint64_t lines[] = {90, 30, 70, 10, 50, 20, 80, 40, 60};
  report.OnNoMatches(0, keys + 5, lines + 5, 4);
  report.OnNoMatches(0, keys, lines, 5);
  report.OnDuplicateKey(0, "b", 8, 20, true);
  report.OnDuplicateKey(0, "a", 3, 30, true);
  report.OnDuplicateKey(0, "a", 3, 9, false);
  const RunReport::AdditionalFile& f = report.file(0);
  EXPECT_EQ(f.unmatched_rows, 9u);
  EXPECT_EQ(KeysOf(f.misses),
            (std::vector<std::string>{"key10@10", "key20@20", "key30@30", "key40@40", "key50@50"}));
  EXPECT_EQ(f.duplicate_keys, 2u);
  ASSERT_EQ(f.duplicates.size(), 2u);
  EXPECT_EQ(f.duplicates[0].lines, (std::vector<std::uint64_t>{3, 9, 30}));
  EXPECT_EQ(f.duplicates[1].lines, (std::vector<std::uint64_t>{8, 20}));
}

}  // namespace
}  // namespace colvane
