// The work behind 業務の確認 on the example job: the check's findings, the
// preview and the run report, with nothing written.
#include "run/job_review.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "job/store.h"
#include "run/job_runner.h"
#include "test_support.h"

namespace colvane {
namespace {

// Copies the example job into a fresh temporary directory, reads its one job entry, and lets tests
// snapshot every file with its contents and write time.
class JobReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(COLVANE_SOURCE_DIR) / "examples")) {
      // Only non-.json files are copied, with overwrite so SetUp can be called again on the same
      // directory.
      if (e.path().extension() != ".json") std::filesystem::copy(e.path(), dir.path() / e.path().filename(),
                                                                    std::filesystem::copy_options::overwrite_existing);
    }
    // The example output is removed, so a run in the test must create it anew.
    std::filesystem::remove(dir.Path("売上レポート.csv"));
    CGyoumuStore store(dir.Dir(), ui);
    ASSERT_EQ(store.ReadJobList(), 1);
    ASSERT_EQ(store.m_arrJobList.size(), 1u);
    entry = store.m_arrJobList[0];
  }

  static void WaitForEnd(const JobReview& review) {
    // Polls every 5 ms until the run has stopped and the findings are ready; either can finish
    // first, so both are checked. There is no timeout, so a review that never ends hangs the test.
    while (review.run_state() == JobReview::RunState::kRunning || !review.findings_ready()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Keying by name with content and write time lets a comparison of two snapshots catch new files,
  // changed files and files rewritten with the same bytes.
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Files() const {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = test::PathUtf8(e.path().filename());
      files[name] = {dir.Read(name), std::filesystem::last_write_time(e.path())};
    }
    return files;
  }

  test::TempDir dir;
  test::RecordingUi ui;
  CGyoumumeiListData entry;
};

TEST_F(JobReviewTest, ShowsWhatTheExampleJobWouldJoinAndWriteWritingNothing) {
  const auto before = Files();
  JobReview review(dir.Dir(), entry);
  ASSERT_TRUE(review.loaded());
  review.Start();
  WaitForEnd(review);
  // Equal snapshots show the review wrote, created and touched no file.
  EXPECT_EQ(Files(), before);
  ASSERT_EQ(review.run_state(), JobReview::RunState::kDone) << review.failure();
  EXPECT_TRUE(review.findings().empty());

  const RunReport& report = review.report();
  EXPECT_EQ(report.base_rows(), 8u);
  const struct {
    std::string duplicate;
    std::vector<std::uint64_t> lines;
    std::string miss;
    std::uint64_t base_line;
  } want[] = {{"A100", {2, 4}, "Z999", 5}, {"C02", {3, 5}, "C04", 6}};
  for (int j = 0; j < 2; ++j) {
    SCOPED_TRACE(j);
    const RunReport::HukaFile& f = report.file(j);
    EXPECT_EQ(f.lines_indexed, 4u);
    ASSERT_EQ(f.duplicates.size(), 1u);
    EXPECT_EQ(f.duplicates[0].key, want[j].duplicate);
    EXPECT_EQ(f.duplicates[0].lines, want[j].lines);
    ASSERT_EQ(f.misses.size(), 1u);
    EXPECT_EQ(f.misses[0].key, want[j].miss);
    EXPECT_EQ(f.misses[0].base_line, want[j].base_line);
  }

  // The preview is the output the run then writes.
  CGyoumuStore store(dir.Dir(), ui);
  // The job is loaded and run for real after the review, so the written output can be compared
  // with the preview.
  ASSERT_EQ(store.LoadJob(store.JobFileOf(entry)), 1);
  ASSERT_TRUE(RunJob(store, ui));
  EXPECT_EQ(review.preview(), dir.Read("売上レポート.csv"));
  // 9 lines: the header plus the 8 base rows.
  EXPECT_EQ(review.output_lines(), 9u);
}

TEST_F(JobReviewTest, AJobThatCannotRunSaysWhyAndCreatesNothing) {
  struct Case {
    const char* name;
    const char* remove;
    const char* failure;  // part of the run's message (UTF-8)
  };
  const Case kCases[] = {
      {"no base file", "sales.csv", "sales.csv"},
      {"no job file", "月次売上.dats", "業務ファイルが見つかりません:"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // SetUp again restores the files the previous case removed, because the copy overwrites into
    // the same directory.
    SetUp();
    std::filesystem::remove(dir.Path(c.remove));
    const auto before = Files();
    JobReview review(dir.Dir(), entry);
    review.Start();
    WaitForEnd(review);
    EXPECT_EQ(review.run_state(), JobReview::RunState::kFailed);
    // The failure text is in Shift JIS, so the expected part is converted before searching.
    EXPECT_NE(review.failure().find(test::Sjis(c.failure)), std::string::npos);
    EXPECT_TRUE(review.preview().empty());
    ASSERT_FALSE(review.findings().empty());
    // The first finding must be an error for a job that cannot run.
    EXPECT_EQ(review.findings()[0].level, CheckFinding::kError);
    EXPECT_EQ(Files(), before);
  }
}

}  // namespace
}  // namespace colvane
