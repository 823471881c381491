/*
 * Looks a path up on Windows through its wide name. GetFileAttributesExW answers for ordinary
 * entries; for a reparse point, the target is opened without access rights and asked through its
 * handle, so links are followed as stat follows them. Fill turns attributes and size halves into a
 * PathStatus.
 */
#include <windows.h>

#include <optional>

#include "platform/text/cp932_win.h"
#include "platform/files/file.h"
#include "platform/files/path_status.h"
#include "platform/files/win_error.h"

namespace colvane {
namespace {

// A regular file is anything that is neither a folder nor a device; its size joins two 32-bit
// halves, e.g. high 1 and low 16 give 4294967312.
void Fill(DWORD attributes, DWORD size_high, DWORD size_low, PathStatus& status) {
  status.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular_file = !status.folder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
  if (status.regular_file) {
    status.size = (static_cast<std::uint64_t>(size_high) << 32) | size_low;
  }
}

}  // namespace

PathStatus StatPath(std::string_view cp932_path) {
  PathStatus status;
  // An empty path is refused, like one with no exact wide form, before any system call.
  const std::optional<std::wstring> name =
      cp932_path.empty() ? std::nullopt : cp932::ToWideExact(cp932_path);
  if (!name) {
    status.cause = kFileBadPath;
    return status;
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name->c_str(), GetFileExInfoStandard, &data)) {
    status.cause = FileCauseFromWindowsError(GetLastError(), false);
    return status;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    Fill(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, status);
    return status;
  }
  // A symbolic link or junction: what it leads to is what counts. Opening
  // without access rights follows the link and never meets a sharing mode.
  const HANDLE h = CreateFileW(name->c_str(), 0,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info)) {
    status.cause = FileCauseFromWindowsError(GetLastError(), false);
  } else {
    Fill(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, status);
  }
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return status;
}

}  // namespace colvane
