// What the job detail and additional-file dialogs refuse before anything
// reaches a record: a job name that could not name a file inside the job
// folder, and texts longer than the record fields hold. The record fields
// would cut such texts silently; a user must rather be told.
//
// Every text here is CP932; each check returns the warning to show (CP932,
// shown under the caption "警告") or "" when the text is fine. Text without
// a CP932 form never gets this far: the data exchange refuses it.
#pragma once

#include <string>
#include <string_view>

namespace colvane {

// The job file of a job: the job folder (ending with its separator), the
// job name, ".dats". This is where a job's file path is made.
std::string JobFilePathIn(std::string_view job_dir, std::string_view job_name);

// A job name becomes part of a file path: it must fit its field, must not
// hold a path separator ("\\" or "/" as a whole character) and must not be
// "." or "..", and the job file path made from it must fit its field.
std::string JobNameProblem(std::string_view job_dir, std::string_view job_name);

// A path must fit a record's path field (1023 bytes). `label_utf8` names the
// box in the warning, e.g. "ベースファイル".
std::string PathProblem(std::string_view label_utf8, std::string_view path);

}  // namespace colvane
