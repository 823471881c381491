// Speed and memory of the runner on the reference job, against the floor of
// reading both inputs whole and writing an output of the same size, and
// against the literal algorithm.
//
//   colvane_bench_runner [--rows N] [--small N] [--literal N] [--reps R] [--dir DIR]
//                        [--workers W]
//
// Defaults: N = 1,000,000, small N = 100,000, literal N = 20,000 (0 skips
// the literal run, which takes minutes), 5 rounds, the runner's own number
// of workers. A round times the floor and both runs one after another, so
// that a machine whose load changes treats them alike; the figures are the
// medians over the rounds. Peak memory is measured in a fresh process per
// run.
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

#include "bench/literal_runner.h"
#include "bench/bench_support.h"
#include "bench/reference_job.h"
#include "platform/file.h"
#include "run/job_runner.h"

namespace colvane::bench {
namespace {

RunOptions g_options;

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

void RunOnce(const ReferenceFiles& files, bool sort, long* progress_calls = nullptr) {
  QuietUi ui;
  CGyoumuStore store("", ui);
  SetUpReferenceJob(files, sort, store);
  if (!RunJob(store, ui, g_options)) {
    std::fprintf(stderr, "the run failed\n");
    std::exit(1);
  }
  if (progress_calls) *progress_calls = ui.progress_calls;
}

// Read both inputs whole and write a file of the output's size, through the
// same writer the runner uses.
void Floor(const ReferenceFiles& files, std::uintmax_t output_size) {
  std::string base, master;
  ReadWholeFile(files.base_path, base);
  ReadWholeFile(files.master_path, master);
  std::string out(output_size, 'x');
  AtomicFileWriter writer;
  const std::string path = files.output_path + ".floor";
  if (writer.Open(path) != kFileNone || writer.Write(out) != kFileNone || writer.Commit() != kFileNone) {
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

std::string Prepare(const std::string& root, const char* name, std::size_t rows) {
  const std::string dir = root + "/" + name;
  std::filesystem::create_directories(dir);
  GenerateReferenceFiles(dir, rows, 20240611);
  return dir;
}

double MiB(std::uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

int Main(int argc, char** argv) {
  // A run is the only one of its process (the application ends after it),
  // so its buffers are fresh memory. Keep it so here: without a fixed
  // threshold, glibc would serve the smaller runs' buffers from memory that
  // earlier runs freed, and the small N would look cheaper than it is.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::size_t rows = 1000000, small = 100000, literal = 20000;
  int reps = 5;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--child-floor" && i + 1 < argc) {  // the floor alone, for timing from outside
      const ReferenceFiles files = FilesIn(argv[i + 1]);
      Floor(files, SizeOf(files.output_path));
      return 0;
    }
    if (a == "--child-run" && i + 2 < argc) {
      RunOnce(FilesIn(argv[i + 1]), std::string(argv[i + 2]) == "1");
      std::printf("%ld\n", PeakResidentBytes());
      return 0;
    }
    if (a == "--rows") rows = std::stoul(next());
    else if (a == "--small") small = std::stoul(next());
    else if (a == "--literal") literal = std::stoul(next());
    else if (a == "--reps") reps = std::stoi(next());
    else if (a == "--dir") root = next();
    else if (a == "--workers") g_options.workers = std::stoi(next());
    else {
      std::fprintf(stderr, "usage: %s [--rows N] [--small N] [--literal N] [--reps R] [--dir DIR] [--workers W]\n",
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

  std::printf("reference job: 7 items (3 base, 2 master, serial, 1 converted), sort by a master column\n");
  const std::string big_dir = Prepare(root, "big", rows);
  const ReferenceFiles big = FilesIn(big_dir);
  const std::uintmax_t input = SizeOf(big.base_path) + SizeOf(big.master_path);
  long progress_calls = 0;
  RunOnce(big, true, &progress_calls);  // warm the page cache, learn the output size
  const std::uintmax_t output = SizeOf(big.output_path);
  std::printf("N = %zu: input %.1f MiB (base + master), output %.1f MiB\n", rows, MiB(input),
              MiB(output));

  Times floor_times, plain_times, sorted_times;
  for (int round = 0; round < reps; ++round) {
    floor_times.Add([&] { Floor(big, output); });
    plain_times.Add([&] { RunOnce(big, false); });
    sorted_times.Add([&] { RunOnce(big, true); });
  }
  const double floor = floor_times.wall_median();
  const double plain = plain_times.wall_median();
  const double sorted = sorted_times.wall_median();
  std::printf("medians of %d rounds                 wall                    (processor time)\n", reps);
  std::printf("floor (read inputs + write output)  %8.3f s                  (%.3f s)\n", floor,
              floor_times.cpu_median());
  std::printf("run without sort                    %8.3f s = %5.2f x floor (%.3f s) (target <= 2.5)\n",
              plain, plain / floor, plain_times.cpu_median());
  std::printf("run with sort                       %8.3f s = %5.2f x floor (%.3f s) (target <= 4)\n",
              sorted, sorted / floor, sorted_times.cpu_median());
  std::printf("progress calls in one sorted run    %8ld\n", progress_calls);

  const long peak_plain = PeakMemoryOfRun(big_dir, false);
  const long peak_sorted = PeakMemoryOfRun(big_dir, true);
  std::printf("peak memory without sort            %8.1f MiB = %4.2f x input (target <= 1.3)\n", MiB(peak_plain),
              static_cast<double>(peak_plain) / static_cast<double>(input));
  std::printf("peak memory with sort               %8.1f MiB = %4.2f x input (target <= 1.5)\n",
              MiB(peak_sorted), static_cast<double>(peak_sorted) / static_cast<double>(input));

  const ReferenceFiles small_files = FilesIn(Prepare(root, "small", small));
  RunOnce(small_files, true);
  Times small_times;
  for (int round = 0; round < reps; ++round) small_times.Add([&] { RunOnce(small_files, true); });
  const double small_sorted = small_times.wall_median();
  std::printf("run with sort at N = %zu        %8.3f s                  (%.3f s)\n", small,
              small_sorted, small_times.cpu_median());
  std::printf("N = %zu / N = %zu: %.2f wall, %.2f processor time (target <= 12)\n", rows, small,
              sorted / small_sorted, sorted_times.cpu_median() / small_times.cpu_median());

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
  ReadWholeFile(fast_out + ".fast", a);
  ReadWholeFile(fast_out, b);
  std::printf("N = %zu: literal algorithm %.3f s, this runner %.4f s: %.0f x faster; outputs %s\n",
              literal, slow, fast, slow / fast, a == b ? "identical" : "DIFFER");

  if (remove_root) std::filesystem::remove_all(root);
  return a == b ? 0 : 1;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) { return colvane::bench::Main(argc, argv); }
