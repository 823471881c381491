// What the job detail and additional-file dialogs refuse before anything
// reaches a record: a job name that could not name a file inside the job
// folder (the core's rules, job/job_name_rules.h), and texts longer than the
// record fields hold. The record fields would cut such texts silently; a
// user must rather be told.
//
// Every text here is CP932; each check returns the warning to show (CP932,
// shown under the caption "警告") or "" when the text is fine. Text without
// a CP932 form never gets this far: the data exchange refuses it.
#pragma once

#include <string>
#include <string_view>

#include "job/job_name_rules.h"

namespace colvane {

// A path must fit a record's path field (1023 bytes). `label_utf8` names the
// box in the warning, e.g. "ベースファイル".
std::string PathProblem(std::string_view label_utf8, std::string_view path);

}  // namespace colvane
