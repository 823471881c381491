// Inside the POSIX platform layer only: the failure cause of an errno value,
// on the same table as the Windows error mapping (win_error.h).
#pragma once

#include "platform/files/file_cause.h"

namespace colvane {

// `creating`: the failing call would have created the file, so a missing
// component of the path is a bad path rather than a missing file.
FileCause FileCauseFromErrno(int err, bool creating);

}  // namespace colvane
