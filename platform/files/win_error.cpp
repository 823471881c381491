/*
 * Maps Windows error codes onto the shared FileCause table, the counterpart of the errno mapping;
 * LastFileCause applies it to the calling thread's GetLastError. Codes not listed fall to
 * kFileGeneric, and only ERROR_FILE_NOT_FOUND depends on creating.
 */
#include "platform/files/win_error.h"

#include <windows.h>

#include "platform/files/file.h"

namespace colvane {
namespace {

// Not named by every SDK's headers.
constexpr unsigned long kErrorDiskQuotaExceeded = 1295;

}  // namespace

FileCause FileCauseFromWindowsError(unsigned long error, bool creating) {
  switch (error) {
    case ERROR_SUCCESS: return kFileNone;
    case ERROR_FILE_NOT_FOUND: return creating ? kFileBadPath : kFileNotFound;
    // Path errors: a missing folder or drive, a malformed or too long name, a folder where a file
    // was meant, or an unreachable network share.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_CANT_RESOLVE_FILENAME: return kFileBadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return kFileTooManyOpen;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_FILE_READ_ONLY:
    // A file already marked for deletion refuses new opens, so it counts as denied access.
    case ERROR_DELETE_PENDING: return kFileAccessDenied;
    case ERROR_INVALID_HANDLE: return kFileInvalidHandle;
    case ERROR_CURRENT_DIRECTORY: return kFileRemoveCurrentDir;
    case ERROR_CANNOT_MAKE: return kFileDirectoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE: return kFileBadSeek;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return kFileHardIO;
    case ERROR_SHARING_VIOLATION: return kFileSharingViolation;
    case ERROR_LOCK_VIOLATION: return kFileLockViolation;
    // A full disk, an exceeded quota and a file too large for its file system all mean there is no
    // more room.
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
    case kErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE: return kFileDiskFull;
    case ERROR_HANDLE_EOF: return kFileEndOfFile;
    default: return kFileGeneric;
  }
}

FileCause LastFileCause(bool creating) { return FileCauseFromWindowsError(GetLastError(), creating); }

}  // namespace colvane
