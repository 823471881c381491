// The job folder's run history (実行履歴.csv): one row per run, appended by
// every program that runs a job from the folder, for the people who must
// answer for an output months later. CP932 with CR LF and a title line, so
// that a spreadsheet opens it as it is; fields are quoted as a spreadsheet
// reads them (a field with a comma or a double quote in double quotes,
// inner double quotes doubled) and never hold a line break.
//
// Appending is a read-modify-write under a lock of its own (an advisory
// lock on 実行履歴.csv.lock, released by the system however its holder
// ends; the job list's lock is left to the list, so a run never waits for
// a change of the list): the whole history with the new row is written
// beside the old file and renamed over it, so that a second writer never loses a row, a
// full disk or a crash leaves the earlier rows as they were, and a last
// line torn by something else (a crash of an older writer, an editor) is
// closed before the new row, never glued to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"
#include "platform/files/file_cause.h"

namespace colvane {

class CGyoumuStore;

// The file's name in the job folder (CP932).
std::string RunHistoryFileName();
std::string RunHistoryPath(const CGyoumuStore& store);
// The lock file beside it.
std::string RunHistoryLockPath(const CGyoumuStore& store);

// The columns, in file order. Their titles are the file's title line; the
// keys name them in colvane-cli history --json.
enum RunHistoryColumn : std::size_t {
  kHistWhen,
  kHistUser,
  kHistJob,
  kHistResult,
  kHistFailure,
  kHistBaseRows,
  kHistOutputLines,
  kHistJoins,  // per additional file (kMaxHukaFiles slots): lines indexed, base rows without a match
  kHistBaseSize = kHistJoins + 2 * kMaxHukaFiles,
  kHistBaseChanged,
  kHistAdditionalFiles,  // per additional file: size, last change
  kHistOutputSize = kHistAdditionalFiles + 2 * kMaxHukaFiles,
  kHistOutputSha256,
  kHistSeconds,
  kHistColumns,
};

struct RunHistoryColumnName {
  std::string_view title_utf8;  // in the file's title line
  std::string key;              // in JSON
};
const std::vector<RunHistoryColumnName>& RunHistoryColumns();

// The result column's texts (UTF-8): a run that wrote its output whole, and
// one that stopped.
inline constexpr std::string_view kHistDone = "完了";
inline constexpr std::string_view kHistStopped = "中断";

// What is known of one file of a run; empty fields when it is not.
struct RunHistoryFileFacts {
  bool known = false;
  std::uint64_t size = 0;
  std::string changed;  // local date and time of the last change
};

// One run, as it is written.
struct RunHistoryRecord {
  std::string when;          // local date and time the run started
  std::string user;          // user@machine, CP932
  std::string job_name;      // CP932
  bool done = false;
  std::string failure;       // CP932: why it stopped
  std::uint64_t base_rows = 0;
  std::uint64_t output_lines = 0;
  struct Join {
    bool joined = false;  // false: the slot is empty (no such file, or nothing taken from it)
    std::uint64_t lines_indexed = 0;
    std::uint64_t unmatched_rows = 0;
  };
  std::array<Join, kMaxHukaFiles> joins{};
  RunHistoryFileFacts base;
  std::array<RunHistoryFileFacts, kMaxHukaFiles> additional{};
  RunHistoryFileFacts output;
  std::string output_sha256;
  double seconds = 0;
};

// The record's fields, and the line they make (without its CR LF).
std::vector<std::string> HistoryFields(const RunHistoryRecord& record);
std::string HistoryLine(const std::vector<std::string>& fields);
// The title line (without its CR LF).
std::string HistoryTitleLine();

// A line of the file back into its fields (quotes undone).
std::vector<std::string> SplitHistoryLine(std::string_view line);

// Appends `record` to the history at `cp932_path` under the lock at
// `cp932_lock_path`. Returns a FileCause (kFileNone when the row is in);
// on any failure the history is as it was.
FileCause AppendRunHistory(std::string_view cp932_path, std::string_view cp932_lock_path,
                           const RunHistoryRecord& record);

// The rows of the history at `cp932_path` (title line and lines that are
// not whole rows left out), in file order, each kHistColumns fields. A
// history that does not exist has no rows. Returns a FileCause.
FileCause ReadRunHistory(std::string_view cp932_path,
                         std::vector<std::vector<std::string>>& rows);

}  // namespace colvane
