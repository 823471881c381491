// Replays the JSON job files kept from fuzzing import's reader
// (tests/fuzz_corpus/json), so every input the fuzzer once found
// interesting stays covered by the ordinary test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/json_job_checks.h"
#include "support/test_support.h"

namespace colvane::test {
namespace {

TEST(JsonFuzzCorpus, EveryKeptInputKeepsTheReadersProperties) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(
           std::filesystem::path(COLVANE_SOURCE_DIR) / "tests/fuzz_corpus/json")) {
    if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  // The hand-written seeds are among them.
  ASSERT_GE(files.size(), 12u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(CheckJsonJobInput(ReadFileBytes(file)), "");
  }
}

}  // namespace
}  // namespace colvane::test
