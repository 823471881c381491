// How soon a preview of the reference job is there: the JobReview that the
// window 業務の確認 runs (the check, and the run with its output sent to a
// preview of 100 lines and the report watching), its state looked at every
// millisecond. Times the first preview (the 100 lines are in), the check's
// findings and the end of the run (the report over the whole base file),
// median of R runs.
//
//   colvane_bench_preview [--rows N] [--reps R] [--sort 0|1]
//
// Defaults: N = 1,000,000, R = 5, both without and with the sort.
#include <stdlib.h>  // mkdtemp

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/reference_job.h"
#include "check/job_review.h"

namespace colvane::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double first_preview = 0;
  double findings = 0;
  double whole = 0;
};

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The reference job saved as a listed job of `dir` (CP932 path, with its
// separator), as the window finds it.
CGyoumumeiListData SaveJob(const std::string& dir, const ReferenceFiles& files, bool sort) {
  QuietUi ui;
  CGyoumuStore store(dir, ui);
  SetUpReferenceJob(files, sort, store);
  CGyoumumeiListData entry;
  entry.m_szJobName = sort ? "sorted" : "plain";
  entry.m_szJobFileName = store.JobFilePathFor(entry.m_szJobName.view());
  if (store.SaveJob(entry.m_szJobFileName.view()) != 1) std::exit(1);
  return entry;
}

Timing TimedPreview(const std::string& dir, const CGyoumumeiListData& entry) {
  const auto start = Clock::now();
  JobReview review(dir, entry);
  review.Start();
  Timing t;
  while (t.first_preview == 0 || t.findings == 0 ||
         review.run_state() == JobReview::RunState::kRunning) {
    if (t.first_preview == 0 && review.preview_ready()) t.first_preview = Since(start);
    if (t.findings == 0 && review.findings_ready()) t.findings = Since(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.whole = Since(start);
  if (review.run_state() != JobReview::RunState::kDone) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Main(int argc, char** argv) {
  std::size_t rows = 1000000;
  int reps = 5;
  std::vector<bool> sorts = {false, true};
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--rows") rows = std::stoul(value);
    else if (a == "--reps") reps = std::max(1, std::stoi(value));
    else if (a == "--sort") sorts = {value != "0"};
    else {
      std::fprintf(stderr, "usage: %s [--rows N] [--reps R] [--sort 0|1]\n", argv[0]);
      return 2;
    }
    ++i;
  }
  char tmpl[] = "/tmp/colvane-preview-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  const ReferenceFiles files = GenerateReferenceFiles(dir, rows, 20240611);
  const std::string job_dir = dir + "/";
  for (bool sort : sorts) {
    const CGyoumumeiListData entry = SaveJob(job_dir, files, sort);
    TimedPreview(job_dir, entry);  // warm the page cache
    std::vector<double> first, findings, whole;
    for (int r = 0; r < reps; ++r) {
      const Timing t = TimedPreview(job_dir, entry);
      first.push_back(t.first_preview);
      findings.push_back(t.findings);
      whole.push_back(t.whole);
    }
    std::printf("N = %zu, %s, median of %d: first preview %.3f s, findings %.3f s, "
                "whole report %.3f s\n",
                rows, sort ? "sorted" : "not sorted", reps, Median(first), Median(findings),
                Median(whole));
  }
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) { return colvane::bench::Main(argc, argv); }
