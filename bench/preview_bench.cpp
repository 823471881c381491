// How soon a preview of the reference job is there: the run with its
// output sent to a preview of 100 lines and the report watching, as the
// window 業務の確認 runs it. Times the first preview (the 100 lines are
// in) and the end of the run (the report over the whole base file),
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
#include <vector>

#include "bench/bench_support.h"
#include "bench/reference_job.h"
#include "run/job_runner.h"
#include "run/output_sink.h"
#include "run/run_report.h"

namespace colvane::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double first_preview = 0;
  double whole = 0;
};

Timing TimedPreview(const ReferenceFiles& files, bool sort) {
  QuietUi ui;
  CGyoumuStore store("", ui);
  SetUpReferenceJob(files, sort, store);
  const auto start = Clock::now();
  Clock::time_point full{};
  PreviewSink preview(100, [&full] { full = Clock::now(); });
  RunReport report;
  RunOptions options;
  options.sink = &preview;
  options.observer = &report;
  if (!RunJob(store, ui, options) || !preview.full()) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  const auto end = Clock::now();
  return {std::chrono::duration<double>(full - start).count(),
          std::chrono::duration<double>(end - start).count()};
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
  for (bool sort : sorts) {
    TimedPreview(files, sort);  // warm the page cache
    std::vector<double> first, whole;
    for (int r = 0; r < reps; ++r) {
      const Timing t = TimedPreview(files, sort);
      first.push_back(t.first_preview);
      whole.push_back(t.whole);
    }
    std::printf("N = %zu, %s, median of %d: first preview %.3f s, whole report %.3f s\n", rows,
                sort ? "sorted" : "not sorted", reps, Median(first), Median(whole));
  }
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) { return colvane::bench::Main(argc, argv); }
