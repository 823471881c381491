// The work behind the window 業務の確認: what `check` finds in a job and the
// job's run with its output sent to a preview and the run report watching,
// each in a thread of its own, so that a window stays live, shows each part
// as soon as it is there and can stop the rest. Nothing is written.
//
// A window asks for the state from its own thread (a timer); everything
// read here is either fixed once a part is ready or guarded.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "check/job_check.h"
#include "job/records.h"
#include "job/store.h"
#include "run/output_sink.h"
#include "run/run_report.h"

namespace colvane {

class JobReview {
 public:
  static constexpr std::size_t kPreviewLines = 100;

  enum class RunState { kRunning, kDone, kStopped, kFailed };

  // The review's progress: one scale from 0 to kProgressSteps over the
  // whole run, which never moves back.
  static constexpr std::int64_t kProgressSteps = 1000;
  struct Progress {
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    std::int64_t pos = 0;
  };

  // The job of `entry` in the job folder `job_dir`, loaded at once (a job
  // file that is missing is not created). Nothing starts before Start().
  JobReview(std::string job_dir, const CGyoumumeiListData& entry,
            std::size_t preview_lines = kPreviewLines);
  // Stops the run and waits for it and for the check (which reads at most
  // the first rows of the base file and ends soon).
  ~JobReview();
  JobReview(const JobReview&) = delete;
  JobReview& operator=(const JobReview&) = delete;

  void Start();
  // Asks the run and the check to stop; they end at their next block.
  void Stop();

  // The job as loaded (its layout names the preview's columns); meaningful
  // when loaded().
  bool loaded() const { return loaded_; }
  const CGyoumuStore& job() const { return store_; }

  // The check's findings, once findings_ready().
  bool findings_ready() const { return findings_ready_.load(std::memory_order_acquire); }
  const std::vector<CheckFinding>& findings() const { return findings_; }

  // The first lines of the output, as the file would start (CP932, CR LF),
  // once preview_ready(): the lines are in, or the run has ended.
  bool preview_ready() const { return preview_ready_.load(std::memory_order_acquire); }
  std::string preview() const;
  // Output lines the run would write, once the run is kDone.
  std::uint64_t output_lines() const;

  RunState run_state() const { return run_state_.load(std::memory_order_acquire); }
  // The run's report, once the run is kDone.
  const RunReport& report() const { return report_; }
  // Why the run could not go on (CP932), once it is kFailed.
  std::string failure() const;
  Progress progress() const;

 private:
  class ThreadUi;

  void Run();
  void Check();

  std::string job_dir_;
  CGyoumumeiListData entry_;
  std::unique_ptr<ThreadUi> ui_;
  CGyoumuStore store_;
  bool loaded_ = false;
  std::string load_failure_;

  std::atomic<bool> stop_{false};
  std::atomic<bool> preview_ready_{false};
  std::atomic<bool> findings_ready_{false};
  std::atomic<RunState> run_state_{RunState::kRunning};
  PreviewSink preview_;
  RunReport report_;
  std::vector<CheckFinding> findings_;
  std::thread run_thread_;
  std::thread check_thread_;
};

}  // namespace colvane
