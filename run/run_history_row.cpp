/*
 * Builds and stores the history row of a run. RunAndRecord times RunJob behind a StopTextUi that
 * keeps the last error text. It builds the row with HistoryRecordOf from the store and the files
 * on disk, takes its counts from the caller's RunReport or else a HistoryCounter, then appends the
 * row with RecordRun. The append's result is handed back separately and never changes what the run
 * returns.
 */
#include "run/run_history_row.h"

#include <algorithm>
#include <chrono>

#include "job/store.h"
#include "platform/files/file.h"
#include "platform/system/run_facts.h"
#include "platform/text/cp932.h"
#include "run/job_runner.h"
#include "run/run_report.h"
#include "util/failure_text.h"
#include "util/paths.h"
#include "util/sha256.h"

namespace colvane {
namespace {

RunHistoryFileFacts FactsOf(std::string_view path) {
  RunHistoryFileFacts facts;
  const PathStatus status = StatPath(path);
  // A stat failure or anything but a regular file leaves the facts unknown, with no size or change
  // time.
  if (status.cause != kFileNone || !status.regular_file) return facts;
  facts.known = true;
  facts.size = status.size;
  facts.changed = LocalTimeText(status.modified);
  return facts;
}

// The job's name as the list shows it: the entry whose job file was loaded.
// A job file run without the list (colvane-cli run --job-file) goes by the
// name inside it, or else by its file's name.
std::string JobNameOf(const CGyoumuStore& store) {
  for (const CGyoumumeiListData& entry : store.m_arrJobList) {
    // The first list entry whose job file is the loaded one gives the name.
    if (store.JobFileOf(entry) == store.LoadedJobPath()) return entry.m_szJobName.str();
  }
  if (!store.m_data.m_szJobName.view().empty()) return store.m_data.m_szJobName.str();
  return paths::FileNamePart(store.LoadedJobPath());
}

}  // namespace

void HistoryCounter::FillCounts(RunHistoryRecord& record) const {
  record.base_rows = base_rows_;
  record.output_lines = output_lines_;
  for (std::size_t j = 0; j < files_.size(); ++j) {
    // Every slot is copied, so a file that no callback touched keeps indexed false and zero
    // counts.
    record.joins[j] = {files_[j].indexed, files_[j].lines, files_[j].unmatched};
  }
}

void FillCounts(const RunReport& report, RunHistoryRecord& record) {
  record.base_rows = report.base_rows();
  record.output_lines = report.output_lines();
  for (std::size_t j = 0; j < record.joins.size(); ++j) {
    const RunReport::AdditionalFile& f = report.file(static_cast<int>(j));
    record.joins[j] = {f.indexed, f.lines_indexed, f.unmatched_rows};
  }
}

RunHistoryRecord HistoryRecordOf(const CGyoumuStore& store, bool done, std::string_view failure,
                                 std::int64_t started_unix, double seconds) {
  RunHistoryRecord r;
  r.when = LocalTimeText(started_unix);
  r.user = UserAtMachine();
  r.job_name = JobNameOf(store);
  r.done = done;
  r.failure = std::string(failure);
  r.base = FactsOf(store.DataPath(store.m_data.m_szInputFile.view()));
  // Only the first kMaxHukaFiles additional files get facts; any beyond that are left undescribed.
  const std::size_t files = std::min<std::size_t>(store.m_arrHukaFiles.size(), kMaxHukaFiles);
  for (std::size_t j = 0; j < files; ++j) {
    r.additional[j] = FactsOf(store.DataPath(store.m_arrHukaFiles[j].m_szFileName.view()));
  }
  if (done) {
    const std::string output = store.DataPath(store.m_data.m_szOutputFile.view());
    r.output = FactsOf(output);
    // Read back from the disk: the digest is of what is there, and the run
    // itself stays as it is.
    if (r.output.known && FileSha256(output, r.output_sha256) != kFileNone) r.output_sha256.clear();
  }
  r.seconds = seconds;
  return r;
}

FileCause RecordRun(const CGyoumuStore& store, const RunHistoryRecord& record) {
  return AppendRunHistory(RunHistoryPath(store), RunHistoryLockPath(store), record);
}

bool RunAndRecord(const CGyoumuStore& store, UiPort& ui, RunOptions options, const RunReport* report,
                  double& seconds, FileCause& history_cause) {
  HistoryCounter counter;
  // A caller's own observer is kept. With such an observer but no report, the counter sees no
  // callbacks and the row's counts stay zero.
  if (options.observer == nullptr) options.observer = &counter;
  StopTextUi run_ui(ui);
  // Wall-clock time stamps the row, while the steady clock measures the duration, so a change of
  // the system clock cannot skew the seconds.
  const std::int64_t started_unix = UnixNow();
  const auto started = std::chrono::steady_clock::now();
  const bool done = RunJob(store, run_ui, options);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The failure text is the last error message shown during the run, or empty if none was shown.
  RunHistoryRecord record = HistoryRecordOf(store, done, run_ui.stop_text(), started_unix, seconds);
  if (report != nullptr) {
    FillCounts(*report, record);
  } else {
    counter.FillCounts(record);
  }
  history_cause = RecordRun(store, record);
  return done;
}

std::string HistoryWarningText(const CGyoumuStore& store, FileCause cause) {
  return cp932::Text("実行履歴に書き込めませんでした: ") + RunHistoryPath(store) +
         failure_text::FileCauseText(cause);
}

}  // namespace colvane
