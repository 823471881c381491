// The causes of a failure of a file, as the failure texts name them
// (util/failure_text.h). Every platform function on files returns one;
// kFileNone is success.
#pragma once

namespace colvane {

// Causes of a failure of the file itself (opening, reading, writing). A
// function that returns one must be looked at: a failure left unread is a
// file silently not written.
enum [[nodiscard]] FileCause : int {
  kFileNone = 0,
  kFileGeneric = 1,
  kFileNotFound = 2,
  kFileBadPath = 3,
  kFileTooManyOpen = 4,
  kFileAccessDenied = 5,
  kFileInvalidHandle = 6,
  kFileRemoveCurrentDir = 7,
  kFileDirectoryFull = 8,
  kFileBadSeek = 9,
  kFileHardIO = 10,
  kFileSharingViolation = 11,
  kFileLockViolation = 12,
  kFileDiskFull = 13,
  kFileEndOfFile = 14,
};

}  // namespace colvane
