// Whether a job can run as it stands, without running it: its job file,
// its input files, its output folder, and its item positions against the
// first lines of its files. `colvane-cli check` prints what this finds.
//
// The checks are a list of small functions over one prepared job; a new
// kind of finding is one more function in kJobChecks (job_check.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/records.h"

namespace colvane {

class CGyoumuStore;

struct CheckFinding {
  enum Level { kError, kWarning };
  Level level;
  std::string text;  // CP932: what colvane-cli check prints (English, with the JSON field names)
  // CP932: the same in Japanese for the window 業務の確認, naming the file
  // or the setting and what to do.
  std::string text_ja;
  // CP932: for a finding that stops the run, the message the run stops
  // with; empty for a warning.
  std::string run_text = {};
};

// A loaded job and where its stored paths lead.
struct CheckedJob {
  const CGyoumuStore& store;  // holds the job
  std::string list_path;      // the job list file
  std::string job_file;       // where the list entry led
  std::string base;           // the base file
  std::vector<std::string> additional;  // the additional files the run reads
  std::string output;
};

using JobCheck = void (*)(const CheckedJob& job, std::vector<CheckFinding>& findings);

// The checks, in the order their findings are printed.
const std::vector<JobCheck>& JobChecks();

// Loads the job of `entry` from the job folder `job_dir` and runs every
// check over it. A job file that does not load whole is the one finding:
// nothing else can be said of a half-read job.
std::vector<CheckFinding> CheckJob(std::string_view job_dir, const CGyoumumeiListData& entry);

// A name or value as a finding shows it: cut to kShownNameBytes bytes with
// "…" after it, so that a title line of a megabyte gives a readable line.
inline constexpr std::size_t kShownNameBytes = 40;
std::string ShownName(std::string_view cp932_name);

// A column of a file as findings name it: its number and, where the file has
// a title line, the title of that column. `title_line` is the file's first
// line (with or without its line end), or empty when it has no title line.
std::string ColumnName(std::string_view title_line, int pos);     // 4 (得意先コード)
std::string ColumnNameJa(std::string_view title_line, int pos);   // 4 列目「得意先コード」

// What stops the run before it writes (job_checks_files.cpp): the run's own
// preparation, so that check says "stops" exactly where the run stops.
void CheckRunPreparation(const CheckedJob& job, std::vector<CheckFinding>& findings);

// The checks of the layout (job_checks_layout.cpp).
void CheckPositionsWithinFirstLines(const CheckedJob& job, std::vector<CheckFinding>& findings);
void CheckSortKeysNameOutputItems(const CheckedJob& job, std::vector<CheckFinding>& findings);
void CheckLayoutHasItems(const CheckedJob& job, std::vector<CheckFinding>& findings);

// The checks of the data itself (job_checks_data.cpp).
void CheckUnmarkedUtf8Inputs(const CheckedJob& job, std::vector<CheckFinding>& findings);
void CheckKeysMatch(const CheckedJob& job, std::vector<CheckFinding>& findings);

class NearMissFinder;
// The warnings of the base rows of additional file `j` (0-based) that meet
// no line only because of how the key is written (near_miss_findings.cpp).
// `first_rows`: the rows looked at are the base file's first ones, not all;
// `whole_file`: every line of the additional file was looked at (else its
// first kRateBytes).
void AddNearMissFindings(const CheckedJob& job, std::size_t j, const NearMissFinder& near,
                         bool first_rows, bool whole_file, std::vector<CheckFinding>& findings);

}  // namespace colvane
