// Inside the POSIX platform layer only: the failure cause of an errno value,
// on the same table as the Windows error mapping (win_error.h).
#pragma once

namespace colvane {

// `creating`: the failing call would have created the file, so a missing
// component of the path is a bad path rather than a missing file.
int FileCauseFromErrno(int err, bool creating);

}  // namespace colvane
