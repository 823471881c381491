// What a run leaves in the job folder's history (job/run_history.h): the
// row made from the job, what the run's report counted and how it ended,
// and the screen wrapper that keeps the text a run stopped with.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "job/run_history.h"
#include "run/run_options.h"
#include "run/run_report.h"
#include "util/ui_port.h"

namespace colvane {

class CGyoumuStore;

// Passes everything on to `inner` and keeps the text of the last error
// message: the reason a run stopped, for its history row.
class StopTextUi final : public UiPort {
 public:
  explicit StopTextUi(UiPort& inner) : inner_(inner) {}
  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override {
    if (icon == MsgIcon::kError) stop_text_ = text;
    return inner_.ShowMessage(text, caption, buttons, icon);
  }
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override { inner_.SetProgressRange(lower, upper); }
  void SetProgressPos(std::int64_t pos) override { inner_.SetProgressPos(pos); }
  void BeginWaitCursor() override { inner_.BeginWaitCursor(); }
  void EndWaitCursor() override { inner_.EndWaitCursor(); }
  const std::string& stop_text() const { return stop_text_; }

 private:
  UiPort& inner_;
  std::string stop_text_;
};

// What the history counts of a run when nothing else watches it: the rows,
// the lines indexed and the rows without a match, without the samples and
// the duplicates a report gathers (watching those costs a run more).
class HistoryCounter final : public JoinObserver {
 public:
  void OnBaseRows(std::uint64_t rows) override { base_rows_ = rows; }
  void OnIndexed(int file, std::uint64_t lines) override {
    files_[static_cast<std::size_t>(file)].indexed = true;
    files_[static_cast<std::size_t>(file)].lines = lines;
  }
  void OnDuplicateKey(int, std::string_view, std::uint64_t, std::uint64_t, bool) override {}
  void OnNoMatches(int file, const std::string_view*, const std::uint64_t*, std::size_t count) override {
    files_[static_cast<std::size_t>(file)].unmatched.fetch_add(count, std::memory_order_relaxed);
  }
  void OnOutputWritten(std::uint64_t lines) override { output_lines_ = lines; }
  bool WantsDuplicates() const override { return false; }
  // Once the run is over.
  void FillCounts(RunHistoryRecord& record) const;

 private:
  struct File {
    std::atomic<bool> indexed{false};
    std::atomic<std::uint64_t> lines{0};
    std::atomic<std::uint64_t> unmatched{0};
  };
  std::atomic<std::uint64_t> base_rows_{0};
  std::atomic<std::uint64_t> output_lines_{0};
  std::array<File, kMaxHukaFiles> files_;
};

// The same counts from a run report.
void FillCounts(const RunReport& report, RunHistoryRecord& record);

// The row of the run of the job the store holds: started at `started_unix`,
// taking `seconds`; `done`: the output was written whole (its size, last
// change and SHA-256 are read from it); else `failure` says why it stopped.
// Its counts are filled in by FillCounts.
RunHistoryRecord HistoryRecordOf(const CGyoumuStore& store, bool done, std::string_view failure,
                                 std::int64_t started_unix, double seconds);

// Appends the row to the job folder's history. Returns a FileCause
// (kFileNone when it is in); a history that cannot be written never makes
// the run a failed one: the caller warns.
FileCause RecordRun(const CGyoumuStore& store, const RunHistoryRecord& record);

// Runs the job as RunJob does, then appends the run's row to the job
// folder's history, whether the run wrote its output or stopped. Its counts
// come from `report` when the caller watches the run with one (which
// options.observer must tell, itself or through another observer); with no
// observer (and `report` null) a HistoryCounter watches. `seconds`: the
// run's time; `history_cause`: the append's FileCause, which never changes
// what the run returns.
bool RunAndRecord(const CGyoumuStore& store, UiPort& ui, RunOptions options, const RunReport* report,
                  double& seconds, FileCause& history_cause);

// The warning for a history that could not be written (CP932): its path
// and the cause, in the file failure texts' words.
std::string HistoryWarningText(const CGyoumuStore& store, FileCause cause);

}  // namespace colvane
