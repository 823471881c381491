// A run of the reference job from the main window (Run pressed on its row:
// the job loaded from its file, the run with the window's progress bar
// repainted as it moves and the wait cursor up, the window closed) against
// the same load and run through the core alone.
//
//   colvane_bench_gui_run [--rows N] [--reps R] [--sort 0|1]
//
// Defaults: N = 1,000,000, best of 3, sorted. The platform is
// QT_QPA_PLATFORM's (offscreen when unset; run under xvfb-run with
// QT_QPA_PLATFORM=xcb to include a real display server).
#include <stdlib.h>  // mkdtemp

#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/colvane_dlg.h"
#include "bench/bench_support.h"
#include "bench/reference_job.h"
#include "dialogs/qt/list_view.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_ui_services.h"
#include "platform/text/cp932.h"
#include "run/job_runner.h"

namespace colvane::bench {
namespace {

// Wall-clock and processor time (user + system) of one piece of work; the
// processor time leaves out the waits that other work on a shared machine
// causes.
struct Timing {
  double wall = 1e100;
  double cpu = 1e100;
  void KeepBest(const Timing& t) {
    wall = std::min(wall, t.wall);
    cpu = std::min(cpu, t.cpu);
  }
};

Timing Measure(const std::function<void()>& work) {
  const double cpu_before = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuSeconds() - cpu_before};
}

// A job folder holding the reference job as its only job.
std::string MakeJobFolder(const ReferenceFiles& files, const std::string& dir_utf8, bool sort) {
  const std::string job_dir = cp932::Text(dir_utf8 + "/");
  QuietUi ui;
  CGyoumuStore store(job_dir, ui);
  SetUpReferenceJob(files, sort, store);
  CGyoumumeiListData entry;
  entry.m_szJobName = cp932::Text("参照業務");
  entry.m_szJobFileName = store.JobFilePathFor(entry.m_szJobName);
  store.m_arrJobList.push_back(entry);
  if (!store.WriteJobList() || !store.SaveJob(entry.m_szJobFileName.view())) std::exit(1);
  return job_dir;
}

// Load and run as the Run command does, without any window; the list is
// read beforehand, as the window reads it when it opens.
Timing CoreRun(const std::string& job_dir) {
  QuietUi ui;
  CGyoumuStore store(job_dir, ui);
  store.ReadJobList();
  return Measure([&] {
    store.LoadJob(store.m_arrJobList.front().m_szJobFileName.view());
    if (!RunJob(store, ui)) std::exit(1);
  });
}

// The main window shown over the folder; the time is that of the press of
// Run on the selected row, up to the window having closed.
Timing WindowRun(const std::string& job_dir) {
  QtUiServices ui;
  CColvaneDlg window(job_dir, ui);
  window.Create();
  QtOf(window).show();
  QApplication::processEvents();
  window.JobList().SelectRow(0);
  window.UpdateJobButtons();
  QAbstractButton* run = QtOf(window).Button(kIdRunJob);
  const Timing timing = Measure([&] { run->click(); });
  if (QtOf(window).isVisible() || QtOf(window).result() != QDialog::Accepted) std::exit(1);
  return timing;
}

}  // namespace
}  // namespace colvane::bench

int main(int argc, char** argv) {
  using namespace colvane::bench;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::size_t rows = 1000000;
  int reps = 3;
  bool sort = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--rows") rows = std::stoul(argv[i + 1]);
    else if (a == "--reps") reps = std::stoi(argv[i + 1]);
    else if (a == "--sort") sort = std::string(argv[i + 1]) != "0";
  }
  char tmpl[] = "/tmp/colvane-bench-gui-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string dir = tmpl;
  const ReferenceFiles files = GenerateReferenceFiles(dir, rows, 20240611);
  const std::string job_dir = MakeJobFolder(files, dir, sort);

  Timing core;
  Timing window;
  for (int r = 0; r < reps; ++r) {  // alternated, so both see the same machine
    core.KeepBest(CoreRun(job_dir));
    window.KeepBest(WindowRun(job_dir));
  }
  std::printf("reference job: %zu rows%s, platform %s, best of %d\n", rows, sort ? ", sorted" : "",
              qgetenv("QT_QPA_PLATFORM").constData(), reps);
  std::printf("                              wall       processor\n");
  std::printf("core alone (load + run):      %7.3f s  %7.3f s\n", core.wall, core.cpu);
  std::printf("from the main window (Run):   %7.3f s  %7.3f s\n", window.wall, window.cpu);
  std::printf("ratio window / core:          %7.3f    %7.3f    (target at most 1.15)\n", window.wall / core.wall,
              window.cpu / core.cpu);
  std::filesystem::remove_all(dir);
  return 0;
}
