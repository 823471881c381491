// Speed and memory of the runner on the reference job at several sizes,
// against two floors, and against the literal algorithm. The streaming
// floor, which judges the runner, is what the machine needs to stream the
// bytes through: `cat` both inputs to /dev/null, then `head -c SIZE
// /dev/zero` into a file of the output's size and sync that file. The
// reading floor reads both inputs whole through our own reader and writes
// the output's size through the runner's own writer; it is shown beside the
// streaming one, as it hides part of where the time goes (the reader alone
// is about twice as slow as streaming).
//
//   colvane_bench_runner [--sizes N,N,...] [--literal N] [--reps R] [--dir DIR]
//                        [--workers W]
//
// Defaults: sizes 1,000,000, 5,000,000 and 10,000,000 rows; literal N =
// 20,000 (0 skips the literal run, which takes minutes); 3 rounds; the
// runner's own number of workers. Each size's files are generated, measured
// and removed before the next (10M rows are about half a gigabyte). A round
// times the floor and both runs one after another, so that a machine whose
// load changes treats them alike; the figures are the medians over the
// rounds. Each run is paired with a streaming floor timed just before it,
// so that both of a pair share the machine's state; a ratio is the median
// of the pairs' ratios. Peak memory is measured in a fresh process per run.
#include <malloc.h>
#include <stdio.h>  // popen

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/reference_job.h"
#include "platform/files/file.h"
#include "run/job_runner.h"
#include "tools/literal_runner/literal_runner.h"

namespace colvane::bench {
namespace {

RunOptions g_options;

// The targets the runner is judged by.
constexpr double kSortedTarget = 2.0;         // x the streaming floor
constexpr double kPlainTarget = 1.3;          // x the streaming floor
constexpr double kGrowthTarget = 10.5;        // time of ten times the rows
constexpr std::size_t kMemoryJudgedFrom = 5000000;  // rows
constexpr double kSortedMemoryTarget = 1.2;   // peak x input
constexpr double kPlainMemoryTarget = 0.4;    // peak x input

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Wall-clock and processor time (user + system, of every thread) of runs.
struct Times {
  std::vector<double> wall;
  std::vector<double> cpu;
  void Add(const std::function<void()>& work) {
    const double cpu_before = CpuSeconds();
    wall.push_back(Seconds(work));
    cpu.push_back(CpuSeconds() - cpu_before);
  }
  static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
  }
  double wall_median() const { return Median(wall); }
  double cpu_median() const { return Median(cpu); }
};

std::uintmax_t SizeOf(const std::string& cp932_path) {
  return std::filesystem::file_size(NativePath(cp932_path));
}

// Where a run's time went: from its start to each phase's start (as the
// progress bar is told of it), and on to its end. A sorted run's phases are
// reading and indexing, keys, sort and write; a plain run's reading and
// indexing, then building and writing (the sort and write phases it shows
// after that take no time).
struct PhaseTimes {
  std::vector<double> seconds;
};

void RunOnce(const ReferenceFiles& files, bool sort, long* progress_calls = nullptr,
             PhaseTimes* phases = nullptr) {
  QuietUi ui;
  CGyoumuStore store("", ui);
  SetUpReferenceJob(files, sort, store);
  const auto start = std::chrono::steady_clock::now();
  if (!RunJob(store, ui, g_options)) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  const auto end = std::chrono::steady_clock::now();
  if (progress_calls) *progress_calls = ui.progress_calls;
  if (phases) {
    phases->seconds.clear();
    auto from = start;
    for (const auto& at : ui.phase_starts) {
      phases->seconds.push_back(std::chrono::duration<double>(at - from).count());
      from = at;
    }
    phases->seconds.push_back(std::chrono::duration<double>(end - from).count());
  }
}

// The streaming floor: both inputs streamed to /dev/null, a file of the
// output's size written from /dev/zero and synced, by the system's own
// tools (one shell for all three, started in a millisecond or two).
void StreamingFloor(const ReferenceFiles& files, std::uintmax_t output_size) {
  const std::string sink = NativePath(files.output_path + ".stream");
  const std::string command = "cat '" + NativePath(files.base_path) + "' '" +
                              NativePath(files.master_path) + "' > /dev/null && head -c " +
                              std::to_string(output_size) + " /dev/zero > '" + sink +
                              "' && sync '" + sink + "' && rm -f '" + sink + "'";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "the streaming floor failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// Read both inputs whole and write a file of the output's size in blocks,
// through the same writer the runner uses, which syncs it before it
// replaces the target: the least that a durable run must do.
void Floor(const ReferenceFiles& files, std::uintmax_t output_size) {
  std::string base, master;
  if (ReadWholeFile(files.base_path, base) != kFileNone ||
      ReadWholeFile(files.master_path, master) != kFileNone) {
    std::fprintf(stderr, "the floor could not read its inputs\n");
    std::exit(1);
  }
  const std::string block(std::size_t{1} << 20, 'x');
  AtomicFileWriter writer;
  const std::string path = files.output_path + ".floor";
  FileCause cause = writer.Open(path);
  for (std::uintmax_t left = output_size; cause == kFileNone && left > 0;) {
    const std::size_t part = static_cast<std::size_t>(std::min<std::uintmax_t>(left, block.size()));
    cause = writer.Write(std::string_view(block).substr(0, part));
    left -= part;
  }
  if (cause != kFileNone || writer.Commit() != kFileNone) {
    std::fprintf(stderr, "the floor could not write\n");
    std::exit(1);
  }
}

// The peak resident memory of this process so far, in bytes (VmHWM).
long PeakResidentBytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(f);
  return kib < 0 ? -1 : kib * 1024;
}

// Peak resident memory of one run in a fresh process, in bytes. The child
// reports its own high-water mark: the rusage of a spawned child can carry
// the parent's.
long PeakMemoryOfRun(const std::string& dir, bool sort) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command =
      "'" + self + "' --workers " + std::to_string(g_options.workers) + " --child-run '" + dir +
      "' " + (sort ? "1" : "0");
  std::FILE* child = ::popen(command.c_str(), "r");
  if (!child) return -1;
  long peak = -1;
  if (std::fscanf(child, "%ld", &peak) != 1) peak = -1;
  return ::pclose(child) == 0 ? peak : -1;
}

ReferenceFiles FilesIn(const std::string& dir) {
  return {dir + "/base.csv", dir + "/master.csv", dir + "/out.csv"};
}

std::string Prepare(const std::string& root, const std::string& name, std::size_t rows) {
  const std::string dir = root + "/" + name;
  std::filesystem::create_directories(dir);
  GenerateReferenceFiles(dir, rows, 20240611);
  return dir;
}

double MiB(std::uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

// The figures of one size.
struct SizeFigures {
  std::size_t rows = 0;
  std::uintmax_t input = 0;
  std::uintmax_t output = 0;
  Times floor, plain, sorted;
  Times stream_plain, stream_sorted;  // the streaming floor timed beside each run
  long peak_plain = 0;
  long peak_sorted = 0;
  long progress_calls = 0;  // of one sorted run: the screen is told little
  PhaseTimes sorted_phases, plain_phases;  // of the last round's runs
  double plain_x() const { return plain.wall_median() / floor.wall_median(); }
  double sorted_x() const { return sorted.wall_median() / floor.wall_median(); }
  double stream_median() const {
    std::vector<double> all = stream_plain.wall;
    all.insert(all.end(), stream_sorted.wall.begin(), stream_sorted.wall.end());
    return Times::Median(all);
  }
  // The median over the rounds of run / the streaming floor of its pair.
  static double PairedRatio(const Times& run, const Times& stream) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < run.wall.size() && i < stream.wall.size(); ++i) {
      ratios.push_back(run.wall[i] / stream.wall[i]);
    }
    return Times::Median(ratios);
  }
  double plain_stream_x() const { return PairedRatio(plain, stream_plain); }
  double sorted_stream_x() const { return PairedRatio(sorted, stream_sorted); }
  double memory_x(long peak) const {
    return static_cast<double>(peak) / static_cast<double>(input);
  }
};

SizeFigures Measure(const std::string& root, std::size_t rows, int reps) {
  SizeFigures f;
  f.rows = rows;
  const std::string dir = Prepare(root, std::to_string(rows), rows);
  const ReferenceFiles files = FilesIn(dir);
  f.input = SizeOf(files.base_path) + SizeOf(files.master_path);
  RunOnce(files, true, &f.progress_calls);  // warms the page cache, gives the output's size
  f.output = SizeOf(files.output_path);
  for (int round = 0; round < reps; ++round) {
    f.floor.Add([&] { Floor(files, f.output); });
    f.stream_plain.Add([&] { StreamingFloor(files, f.output); });
    f.plain.Add([&] { RunOnce(files, false, nullptr, &f.plain_phases); });
    f.stream_sorted.Add([&] { StreamingFloor(files, f.output); });
    f.sorted.Add([&] { RunOnce(files, true, nullptr, &f.sorted_phases); });
  }
  f.peak_plain = PeakMemoryOfRun(dir, false);
  f.peak_sorted = PeakMemoryOfRun(dir, true);
  std::filesystem::remove_all(dir);
  return f;
}

std::vector<std::size_t> ParseSizes(const std::string& list) {
  std::vector<std::size_t> sizes;
  for (std::size_t at = 0; at < list.size();) {
    std::size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    sizes.push_back(std::stoul(list.substr(at, comma - at)));
    at = comma + 1;
  }
  return sizes;
}

int Main(int argc, char** argv) {
  // A run is the only one of its process (the application ends after it),
  // so its buffers are fresh memory. Keep it so here: without a fixed
  // threshold, glibc would serve the smaller runs' buffers from memory that
  // earlier runs freed, and the smaller sizes would look cheaper than they are.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::vector<std::size_t> sizes = {1000000, 5000000, 10000000};
  std::size_t literal = 20000;
  int reps = 3;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--child-floor" && i + 1 < argc) {  // the floor alone, for timing from outside
      const ReferenceFiles files = FilesIn(argv[i + 1]);
      Floor(files, SizeOf(files.output_path));
      return 0;
    }
    if (a == "--child-streaming-floor" && i + 1 < argc) {
      const ReferenceFiles files = FilesIn(argv[i + 1]);
      StreamingFloor(files, SizeOf(files.output_path));
      return 0;
    }
    if (a == "--child-run" && i + 2 < argc) {
      RunOnce(FilesIn(argv[i + 1]), std::string(argv[i + 2]) == "1");
      std::printf("%ld\n", PeakResidentBytes());
      return 0;
    }
    if (a == "--child-generate" && i + 2 < argc) {  // files to time from outside
      std::filesystem::create_directories(argv[i + 1]);
      GenerateReferenceFiles(argv[i + 1], std::stoul(argv[i + 2]), 20240611);
      return 0;
    }
    if (a == "--sizes") sizes = ParseSizes(next());
    else if (a == "--literal") literal = std::stoul(next());
    else if (a == "--reps") reps = std::stoi(next());
    else if (a == "--dir") root = next();
    else if (a == "--workers") g_options.workers = std::stoi(next());
    else {
      std::fprintf(stderr,
                   "usage: %s [--sizes N,N,...] [--literal N] [--reps R] [--dir DIR] [--workers W]\n",
                   argv[0]);
      return 2;
    }
  }
  bool remove_root = false;
  if (root.empty()) {
    char tmpl[] = "/tmp/colvane-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    root = tmpl;
    remove_root = true;
  }

  // What any run holds whatever its size (the program, its libraries and
  // their data as far as a run touches them): the peak of a run of a
  // thousand rows. At a million rows it is a sixth of the input.
  long fixed_plain = 0;
  long fixed_sorted = 0;
  {
    const std::string dir = Prepare(root, "fixed", 1000);
    fixed_plain = PeakMemoryOfRun(dir, false);
    fixed_sorted = PeakMemoryOfRun(dir, true);
    std::filesystem::remove_all(dir);
  }

  std::printf("reference job: 7 items (3 base, 2 master, serial, 1 converted), sort by a master column\n");
  std::printf("medians of %d rounds of wall-clock time; stream s = the streaming floor (cat the inputs,\n"
              "write and sync the output's size), x strm = median of run / the streaming floor timed\n"
              "just before it; read s = the reading floor (our reader, our writer), x read = run / it;\n"
              "memory = peak resident memory of a run / (base + master bytes)\n", reps);
  std::printf("%9s %7s %7s %7s %7s | %7s %6s %6s %6s %5s | %7s %6s %6s %6s %5s\n", "rows",
              "in MiB", "out MiB", "strm s", "read s", "plain s", "x strm", "x read", "cpu s",
              "mem x", "sort s", "x strm", "x read", "cpu s", "mem x");
  std::vector<SizeFigures> all;
  for (std::size_t rows : sizes) {
    const SizeFigures& f = all.emplace_back(Measure(root, rows, reps));
    std::printf("%9zu %7.1f %7.1f %7.3f %7.3f | %7.3f %6.2f %6.2f %6.2f %5.2f | %7.3f %6.2f %6.2f "
                "%6.2f %5.2f\n",
                f.rows, MiB(f.input), MiB(f.output), f.stream_median(), f.floor.wall_median(),
                f.plain.wall_median(), f.plain_stream_x(), f.plain_x(), f.plain.cpu_median(),
                f.memory_x(f.peak_plain), f.sorted.wall_median(), f.sorted_stream_x(),
                f.sorted_x(), f.sorted.cpu_median(), f.memory_x(f.peak_sorted));
    std::fflush(stdout);
  }

  // The targets, judged by the streaming floor. Memory is judged from 5M
  // rows on: below that the process's fixed part dominates (shown, not judged).
  std::printf("targets (sorted <= %.1f x streaming floor, plain <= %.1f x; memory from %zu rows on: "
              "sorted <= %.1f x input, plain <= %.1f x):\n",
              kSortedTarget, kPlainTarget, kMemoryJudgedFrom, kSortedMemoryTarget,
              kPlainMemoryTarget);
  for (const SizeFigures& f : all) {
    std::printf("  %zu rows: sorted %.2f x (%s), plain %.2f x (%s)", f.rows, f.sorted_stream_x(),
                Verdict(f.sorted_stream_x() <= kSortedTarget), f.plain_stream_x(),
                Verdict(f.plain_stream_x() <= kPlainTarget));
    if (f.rows >= kMemoryJudgedFrom) {
      std::printf(", memory sorted %.2f x input (%s), plain %.2f x input (%s)\n",
                  f.memory_x(f.peak_sorted), Verdict(f.memory_x(f.peak_sorted) <= kSortedMemoryTarget),
                  f.memory_x(f.peak_plain), Verdict(f.memory_x(f.peak_plain) <= kPlainMemoryTarget));
    } else {
      std::printf(", memory sorted %.2f x input, plain %.2f x input (not judged)\n",
                  f.memory_x(f.peak_sorted), f.memory_x(f.peak_plain));
    }
    std::printf("    against the reading floor: sorted %.2f x, plain %.2f x\n", f.sorted_x(),
                f.plain_x());
    std::printf("    memory beyond what a run of 1,000 rows holds (sorted %.1f MiB, plain %.1f "
                "MiB): sorted %.2f x input, plain %.2f x input\n",
                MiB(static_cast<std::uintmax_t>(fixed_sorted)),
                MiB(static_cast<std::uintmax_t>(fixed_plain)),
                f.memory_x(f.peak_sorted - fixed_sorted), f.memory_x(f.peak_plain - fixed_plain));
    std::printf("    progress calls in one sorted run: %ld\n", f.progress_calls);
    // Phase 0 ends as the first range is set (reading, indexing); a
    // sorted run then shows keys, sort and write, a plain run its build
    // (which writes as it goes) and two phases with nothing left to do.
    const std::vector<double>& s = f.sorted_phases.seconds;
    const std::vector<double>& p = f.plain_phases.seconds;
    if (s.size() >= 4 && p.size() >= 2) {
      std::printf("    phases of the last round: sorted read+index %.3f s, keys %.3f s, sort %.3f s, "
                  "write %.3f s; plain read+index %.3f s, build+write %.3f s\n",
                  s[0], s[1], s[2], s[3], p[0], p[1]);
    }
  }
  // Growth: each size against one a tenth of it, when both were measured.
  for (const SizeFigures& big : all) {
    for (const SizeFigures& small : all) {
      if (small.rows * 10 != big.rows) continue;
      const double sorted = big.sorted.wall_median() / small.sorted.wall_median();
      const double plain = big.plain.wall_median() / small.plain.wall_median();
      std::printf("  %zu / %zu rows in time: sorted %.1f x (<= %.1f: %s; processor time %.1f x), "
                  "plain %.1f x (<= %.1f: %s; processor time %.1f x)\n",
                  big.rows, small.rows, sorted, kGrowthTarget, Verdict(sorted <= kGrowthTarget),
                  big.sorted.cpu_median() / small.sorted.cpu_median(), plain, kGrowthTarget,
                  Verdict(plain <= kGrowthTarget),
                  big.plain.cpu_median() / small.plain.cpu_median());
    }
  }
  std::fflush(stdout);

  if (literal == 0) {
    if (remove_root) std::filesystem::remove_all(root);
    return 0;
  }
  const ReferenceFiles lit = FilesIn(Prepare(root, "literal", literal));
  Times fast_times;
  for (int round = 0; round < reps; ++round) fast_times.Add([&] { RunOnce(lit, true); });
  const double fast = fast_times.wall_median();
  const std::string fast_out = lit.output_path;
  std::filesystem::rename(NativePath(fast_out), NativePath(fast_out) + ".fast");
  const double slow = Seconds([&] {
    QuietUi ui;
    CGyoumuStore store("", ui);
    SetUpReferenceJob(lit, true, store);
    if (!RunJobLiterally(store)) std::exit(1);
  });
  std::string a, b;
  if (ReadWholeFile(fast_out + ".fast", a) != kFileNone || ReadWholeFile(fast_out, b) != kFileNone) {
    std::fprintf(stderr, "the outputs could not be read back\n");
    std::exit(1);
  }
  std::printf("N = %zu: literal algorithm %.3f s, this runner %.4f s: %.0f x faster; outputs %s\n",
              literal, slow, fast, slow / fast, a == b ? "identical" : "DIFFER");

  if (remove_root) std::filesystem::remove_all(root);
  return a == b ? 0 : 1;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) { return colvane::bench::Main(argc, argv); }
