/*
 * Maps errno values onto the shared FileCause table; only ENOENT depends on creating, and any
 * value not listed becomes kFileGeneric.
 */
#include "platform/files/posix_error.h"

#include <cerrno>

#include "platform/files/file.h"

namespace colvane {

FileCause FileCauseFromErrno(int err, bool creating) {
  switch (err) {
    case 0: return kFileNone;
    // When creating, a missing entry means a folder in the path is missing, so the path is bad.
    case ENOENT: return creating ? kFileBadPath : kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR: return kFileBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kFileAccessDenied;
    case EMFILE:
    case ENFILE: return kFileTooManyOpen;
    case EBADF: return kFileInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kFileDiskFull;
    case EIO: return kFileHardIO;
    case ESPIPE: return kFileBadSeek;
    case EAGAIN: return kFileLockViolation;
    default: return kFileGeneric;
  }
}

}  // namespace colvane
