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

namespace colvane {

// The job file of a job: the job folder (ending with its separator), the
// job name, ".dats". This is where a job's file path is made.
std::string JobFilePathIn(std::string_view job_dir, std::string_view job_name);

// A job name must fit its field, must not hold a path separator ("\\" or
// "/" as a whole character) and must not be "." or "..", and the job file
// path made from it must fit its field.
std::string JobNameProblem(std::string_view job_dir, std::string_view job_name);

}  // namespace colvane
