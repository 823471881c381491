// What the run report costs: the reference job run with and without a
// RunReport watching it, alternately, median of R runs each (the machine
// is shared, so runs alternate and the median stands against outliers).
//
//   colvane_bench_report [--rows N] [--reps R] [--sort 0|1]
//
// Defaults: N = 1,000,000, R = 7, sorted. The reference master has
// duplicate and missing keys, so the report has cases to gather.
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
#include "run/run_report.h"

namespace colvane::bench {
namespace {

struct Timing {
  double wall = 0;
  double cpu = 0;  // user + system of all threads: what waits on a busy machine leave out
};

// One run; `report` null runs without an observer.
Timing TimedRun(const ReferenceFiles& files, bool sort, RunReport* report) {
  QuietUi ui;
  CGyoumuStore store("", ui);
  SetUpReferenceJob(files, sort, store);
  RunOptions options;
  options.observer = report;
  const double cpu_before = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  if (!RunJob(store, ui, options)) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpu_before};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Main(int argc, char** argv) {
  std::size_t rows = 1000000;
  int reps = 7;
  bool sort = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--rows") rows = std::stoul(value);
    else if (a == "--reps") reps = std::max(1, std::stoi(value));
    else if (a == "--sort") sort = value != "0";
    else {
      std::fprintf(stderr, "usage: %s [--rows N] [--reps R] [--sort 0|1]\n", argv[0]);
      return 2;
    }
    ++i;
  }
  char tmpl[] = "/tmp/colvane-report-bench-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  const ReferenceFiles files = GenerateReferenceFiles(dir, rows, 20240611);
  TimedRun(files, sort, nullptr);  // warm the page cache

  std::vector<double> plain, watched, plain_cpu, watched_cpu;
  for (int r = 0; r < reps; ++r) {
    const Timing p = TimedRun(files, sort, nullptr);
    plain.push_back(p.wall);
    plain_cpu.push_back(p.cpu);
    RunReport report;
    const Timing w = TimedRun(files, sort, &report);
    watched.push_back(w.wall);
    watched_cpu.push_back(w.cpu);
    if (r == reps - 1) {
      const RunReport::AdditionalFile& f = report.file(0);
      std::printf("report: %llu base rows, %llu lines indexed, %llu keys on several lines, "
                  "%llu rows without a match\n",
                  static_cast<unsigned long long>(report.base_rows()),
                  static_cast<unsigned long long>(f.lines_indexed),
                  static_cast<unsigned long long>(f.duplicate_keys),
                  static_cast<unsigned long long>(f.unmatched_rows));
    }
  }
  const double p = Median(plain);
  const double w = Median(watched);
  const double pc = Median(plain_cpu);
  const double wc = Median(watched_cpu);
  std::printf("N = %zu, %s, median of %d:\n", rows, sort ? "sorted" : "not sorted", reps);
  std::printf("  wall:           without report %.3f s, with report %.3f s: %+.1f %%\n", p, w,
              (w / p - 1.0) * 100.0);
  std::printf("  processor time: without report %.3f s, with report %.3f s: %+.1f %%\n", pc, wc,
              (wc / pc - 1.0) * 100.0);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) { return colvane::bench::Main(argc, argv); }
