// Windows only: the failure causes of Windows error codes land on the same
// table as the POSIX ones, so that a message names the same cause on both.
#include "platform/files/win_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/files/file.h"

namespace colvane {
namespace {

TEST(WindowsErrorCause, MapsOntoTheFileCauseTable) {
  const struct {
    unsigned long error;
    bool creating;
    int cause;
  } cases[] = {
      {ERROR_SUCCESS, false, kFileNone},
      {ERROR_FILE_NOT_FOUND, false, kFileNotFound},
      {ERROR_FILE_NOT_FOUND, true, kFileBadPath},  // the folder is what is missing
      {ERROR_PATH_NOT_FOUND, false, kFileBadPath},
      {ERROR_INVALID_NAME, false, kFileBadPath},
      {ERROR_FILENAME_EXCED_RANGE, true, kFileBadPath},
      {ERROR_BAD_NETPATH, false, kFileBadPath},
      {ERROR_TOO_MANY_OPEN_FILES, false, kFileTooManyOpen},
      {ERROR_ACCESS_DENIED, true, kFileAccessDenied},
      {ERROR_WRITE_PROTECT, true, kFileAccessDenied},
      {ERROR_INVALID_HANDLE, false, kFileInvalidHandle},
      {ERROR_CURRENT_DIRECTORY, false, kFileRemoveCurrentDir},
      {ERROR_CANNOT_MAKE, true, kFileDirectoryFull},
      {ERROR_NEGATIVE_SEEK, false, kFileBadSeek},
      {ERROR_CRC, false, kFileHardIO},
      {ERROR_SHARING_VIOLATION, false, kFileSharingViolation},
      {ERROR_LOCK_VIOLATION, false, kFileLockViolation},
      {ERROR_DISK_FULL, false, kFileDiskFull},
      {ERROR_HANDLE_DISK_FULL, false, kFileDiskFull},
      {ERROR_HANDLE_EOF, false, kFileEndOfFile},
      {ERROR_NOT_ENOUGH_MEMORY, false, kFileGeneric},  // anything else
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(FileCauseFromWindowsError(c.error, c.creating), c.cause);
  }
}

}  // namespace
}  // namespace colvane
