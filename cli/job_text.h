// The readable form of a job that `show` prints.
#pragma once

#include <string>

#include "cli/job_json.h"

namespace colvane::cli {

// Every field of the job in UTF-8, one line per value; texts that have no
// Unicode form show replacement characters.
std::string JobToText(const JobDocument& job);

}  // namespace colvane::cli
