#include "check/job_review.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/text/cp932.h"
#include "run/job_runner.h"
#include "util/ui_port.h"

namespace colvane {

// What the run would show on a screen, kept for the window: the progress
// as it moves and the texts of any message (the run never asks a question).
class JobReview::ThreadUi final : public UiPort {
 public:
  MsgResult ShowMessage(std::string_view text, std::string_view, MsgButtons, MsgIcon) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!texts_.empty()) texts_.append("\r\n");
    texts_.append(text);
    return MsgResult::kOk;
  }
  // The run moves through its phases (rows built, sorted, written), each
  // with a range of its own; the window shows one bar over the whole
  // review that only moves forward. Each phase takes an equal share of the
  // bar; a phase beyond those takes half of what is left.
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (phase_ >= 0) done_ = std::max(done_, phase_end_);
    ++phase_;
    phase_start_ = done_;
    phase_end_ = phase_ < kRunPhases ? kProgressSteps * (phase_ + 1) / kRunPhases
                                     : done_ + (kProgressSteps - done_) / 2;
    lower_ = lower;
    upper_ = upper;
  }
  void SetProgressPos(std::int64_t pos) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::int64_t span = upper_ - lower_;
    if (span <= 0) return;
    const std::int64_t part = std::clamp<std::int64_t>(pos - lower_, 0, span);
    done_ = std::max(done_, phase_start_ + (phase_end_ - phase_start_) * part / span);
  }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}

  std::string texts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }
  Progress progress() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {0, kProgressSteps, done_};
  }
  // The whole bar, once the review is over.
  void Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = kProgressSteps;
  }

 private:
  static constexpr int kRunPhases = 3;
  mutable std::mutex mutex_;
  std::string texts_;
  int phase_ = -1;
  std::int64_t phase_start_ = 0;
  std::int64_t phase_end_ = 0;
  std::int64_t lower_ = 0;
  std::int64_t upper_ = 0;
  std::int64_t done_ = 0;  // of kProgressSteps; never goes back
};

JobReview::JobReview(std::string job_dir, const CGyoumumeiListData& entry,
                     std::size_t preview_lines)
    : job_dir_(std::move(job_dir)),
      entry_(entry),
      ui_(std::make_unique<ThreadUi>()),
      store_(job_dir_, *ui_),
      preview_(preview_lines, [this] { preview_ready_.store(true, std::memory_order_release); }) {
  const std::string path = store_.JobFileOf(entry_);
  // The loader would create a missing job file; a review only looks.
  if (GetFileKind(path) != FileKind::kRegular) return;
  loaded_ = store_.LoadJob(path) == 1;
}

JobReview::~JobReview() {
  Stop();
  if (run_thread_.joinable()) run_thread_.join();
  if (check_thread_.joinable()) check_thread_.join();
}

void JobReview::Start() {
  check_thread_ = std::thread([this] { Check(); });
  run_thread_ = std::thread([this] { Run(); });
}

void JobReview::Stop() { stop_.store(true, std::memory_order_relaxed); }

void JobReview::Run() {
  RunState end = RunState::kFailed;
  if (loaded_) {
    RunOptions options;
    options.sink = &preview_;
    options.observer = &report_;
    options.stop = &stop_;
    // The window reads the preview's lines once they are ready: the sink
    // keeps nothing more once it is full, and nothing at all after the run.
    if (RunJob(store_, *ui_, options)) {
      end = RunState::kDone;
    } else if (stop_.load(std::memory_order_relaxed) && ui_->texts().empty()) {
      end = RunState::kStopped;
    }
  }
  if (end == RunState::kDone) ui_->Finish();
  preview_ready_.store(true, std::memory_order_release);
  run_state_.store(end, std::memory_order_release);
}

void JobReview::Check() {
  findings_ = CheckJob(job_dir_, entry_);
  findings_ready_.store(true, std::memory_order_release);
}

std::string JobReview::preview() const {
  if (!preview_ready()) return {};
  return preview_.bytes();
}

std::uint64_t JobReview::output_lines() const {
  return run_state() == RunState::kDone ? preview_.total_lines() : 0;
}

std::string JobReview::failure() const {
  if (run_state() != RunState::kFailed) return {};
  const std::string texts = ui_->texts();
  if (!loaded_ && texts.empty()) {
    return cp932::Text("業務ファイルが見つかりません:") + store_.JobFileOf(entry_);
  }
  return texts;
}

JobReview::Progress JobReview::progress() const { return ui_->progress(); }

}  // namespace colvane
