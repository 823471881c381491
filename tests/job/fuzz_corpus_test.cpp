// Replays the inputs kept from fuzzing (tests/fuzz_corpus) through both
// storage readers, so every damage the fuzzer once found interesting stays
// covered by the ordinary test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/storage_checks.h"
#include "support/test_support.h"

namespace colvane {
namespace {

std::vector<std::filesystem::path> CorpusFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path root = std::filesystem::path(COLVANE_SOURCE_DIR) / "tests/fuzz_corpus";
  for (const char* kind : {"job", "list"}) {
    for (const auto& e : std::filesystem::directory_iterator(root / kind)) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FuzzCorpus, EveryKeptInputKeepsTheStorageProperties) {
  const std::vector<std::filesystem::path> files = CorpusFiles();
  // The hand-written seeds of every version are among them.
  ASSERT_GE(files.size(), 9u);
  test::TempDir dir;
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = test::ReadFileBytes(file);
    EXPECT_EQ(test::CheckJobFileInput(bytes, dir.Dir()), "");
    EXPECT_EQ(test::CheckJobListInput(bytes, dir.Dir()), "");
  }
}

}  // namespace
}  // namespace colvane
