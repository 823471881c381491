// The Windows form of FileLock: LockFileEx on the whole lock file. Windows
// releases it when the holding process ends, as POSIX releases flock.
#include <windows.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/files/file.h"
#include "platform/files/win_error.h"
#include "platform/system/file_lock.h"
#include "platform/text/cp932_win.h"

namespace colvane {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{20};

FileCause CauseOf(DWORD error) { return FileCauseFromWindowsError(error, false); }

}  // namespace

// Windows files take the folder's inherited permissions: `cp932_guarded`
// has nothing to add.
FileCause FileLock::Lock(std::string_view cp932_lock_path, std::chrono::milliseconds wait,
                   std::string_view /*cp932_guarded*/) {
  Unlock();
  if (cp932_lock_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_lock_path);
  if (!name) return kFileBadPath;
  // FILE_FLAG_OPEN_REPARSE_POINT: a link planted in the folder is opened as
  // itself and refused below, never followed.
  const HANDLE h = ::CreateFileW(name->c_str(),
                                 GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                 nullptr);
  if (h == INVALID_HANDLE_VALUE) return CauseOf(::GetLastError());
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (::GetFileType(h) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) ||
      (tag.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    ::CloseHandle(h);
    return kFileAccessDenied;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED at{};
    if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &at)) {
      handle_ = reinterpret_cast<std::intptr_t>(h);
      return kFileNone;
    }
    const DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
      ::CloseHandle(h);
      return CauseOf(error);
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

void FileLock::Unlock() {
  if (handle_ == kNoHandle) return;
  // Closing the handle releases the lock.
  ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = kNoHandle;
}

}  // namespace colvane
