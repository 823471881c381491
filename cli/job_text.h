// The readable form of a job that `show` prints.
#pragma once

#include <string>

#include "cli/job_json.h"

namespace colvane::cli {

// Every field of the job in UTF-8, one line per value; the job name in the
// form list prints, other texts with control characters and bytes without a
// faithful Unicode form shown as \xHH.
std::string JobToText(const JobDocument& job);

}  // namespace colvane::cli
