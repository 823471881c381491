// What a run leaves in the job folder's history (job/run_history.h): the
// row made from the job, what the run's report counted and how it ended,
// and the screen wrapper that keeps the text a run stopped with.
#pragma once

#include <cstdint>
#include <string>

#include "job/run_history.h"
#include "run/run_options.h"
#include "util/ui_port.h"

namespace colvane {

class CGyoumuStore;
class RunReport;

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

// The row of the run of the job the store holds: started at `started_unix`,
// taking `seconds`; `done`: the output was written whole (its size, last
// change and SHA-256 are read from it); else `failure` says why it stopped.
RunHistoryRecord HistoryRecordOf(const CGyoumuStore& store, const RunReport& report, bool done,
                                 std::string_view failure, std::int64_t started_unix, double seconds);

// Appends the row to the job folder's history. Returns a FileCause
// (kFileNone when it is in); a history that cannot be written never makes
// the run a failed one: the caller warns.
int RecordRun(const CGyoumuStore& store, const RunHistoryRecord& record);

// Runs the job as RunJob does, then appends the run's row, made from
// `report` (which options.observer must tell, itself or through another
// observer), to the job folder's history, whether the run wrote its output
// or stopped. `seconds`: the run's time; `history_cause`: the append's
// FileCause, which never changes what the run returns.
bool RunAndRecord(const CGyoumuStore& store, UiPort& ui, const RunOptions& options,
                  const RunReport& report, double& seconds, int& history_cause);

// The warning for a history that could not be written (CP932): its path
// and the cause, in the file failure texts' words.
std::string HistoryWarningText(const CGyoumuStore& store, int cause);

}  // namespace colvane
