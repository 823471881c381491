// Inside the Windows platform layer only: the failure cause of a Windows
// error code (GetLastError), on the same table as the POSIX errno mapping.
#pragma once

#include "platform/files/file_cause.h"

namespace colvane {

// `creating`: the failing call would have created the file, so a missing
// file is a bad path (its folder is what is missing).
FileCause FileCauseFromWindowsError(unsigned long error, bool creating);

// The cause of the calling thread's last Windows error (GetLastError).
FileCause LastFileCause(bool creating);

}  // namespace colvane
