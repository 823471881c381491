// Replays the inputs kept from fuzzing the runner against the literal
// algorithm (tests/fuzz_corpus/run), so every job the fuzzer once found
// interesting is run both ways by the ordinary test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/runner_checks.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

TEST(RunnerFuzzCorpus, EveryKeptJobGivesTheLiteralAlgorithmsBytes) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(
           std::filesystem::path(COLVANE_SOURCE_DIR) / "tests/fuzz_corpus/run")) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  // The hand-written seeds are among them.
  ASSERT_GE(files.size(), 6u);
  TempDir dir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(CheckRunnerInput(ReadFileBytes(file), dir.Dir()), "");
  }
}

}  // namespace
}  // namespace colvane::test
