// The rules a job name keeps, in one place for every program that names a
// job (the job detail dialog, colvane-cli import): the name becomes part of
// its job file's path, so it must name a file inside the job folder and fit
// the record fields whole.
//
// Texts are CP932. A problem is the warning to show (CP932, shown under the
// caption "警告"), or "" when the name is fine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace colvane {

// The job file of a job: the job folder (ending with its separator), the
// job name, ".dats". This is where a job's file path is made.
std::string JobFilePathIn(std::string_view job_dir, std::string_view job_name);

// A job name must fit its field, must not hold a path separator ("\\" or
// "/" as a whole character) and must not be "." or "..", and the job file
// path made from it must fit its field.
[[nodiscard]] std::string JobNameProblem(std::string_view job_dir, std::string_view job_name);

// The job file's name ("name.dats") must be a plain file name as Windows
// resolves it, whichever system the job is made on (job folders are copied
// and shared between the two): none of : * ? " < > | and no control
// character (":" would name a hidden stream of another file on NTFS), and
// not a device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$,
// CONOUT$, whatever follows a dot). And it must fit one folder entry of
// this system (kMaxNativeNameLength as NativeNameLength counts it). The
// problem names the job name and says why.
[[nodiscard]] std::string JobFileNameProblem(std::string_view job_name);

// Another job of the list, as the job detail dialog or import sees it.
struct OtherJob {
  std::string name;      // CP932
  std::string job_file;  // CP932, as the job is reached
};

// Everything that would keep a confirmed job from being saved, asked
// before anything is written so that the one who typed it can mend it: the
// two rules above; a job file that is another job's file (on Windows,
// "KEYBOARD" beside "Keyboard"; the NEC and IBM codes of one character);
// a job folder that takes no new file, or a job file or job list that may
// not be replaced (read-only). A folder where the job file would go is left
// to the save itself, which tells it. A reason about a file ends with the
// line its write would show ("…Open:ファイル アクセス禁止"). `list_path`
// is the job list's path.
[[nodiscard]] std::string JobSaveProblem(std::string_view job_dir, std::string_view job_name,
                                         std::string_view list_path, const std::vector<OtherJob>& others);

// The warning of a job file that is another job's: the same text at
// confirmation and when the save itself meets it.
std::string SameJobFileText(std::string_view other_name, std::string_view job_file);

}  // namespace colvane
