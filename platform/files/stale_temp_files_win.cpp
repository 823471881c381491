// The sweep on Windows: a live writer's handle on its temporary file shares
// nothing but deletion (file_writer_win.cpp), so an open that shares
// nothing fails while the writer lives; once it is gone, that open with
// FILE_FLAG_DELETE_ON_CLOSE removes the file as the handle closes.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/files/stale_temp_files.h"
#include "platform/text/cp932_win.h"

namespace colvane {
namespace {

// 100-nanosecond steps of a FILETIME.
constexpr unsigned long long kTicksPerSecond = 10'000'000ull;

unsigned long long Ticks(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

}  // namespace

int SweepStaleTempFiles(std::string_view cp932_folder, std::chrono::seconds min_age) {
  const std::optional<std::wstring> folder = cp932::ToWideExact(cp932_folder);
  if (!folder) return 0;
  std::wstring prefix = *folder;
  if (!prefix.empty() && prefix.back() != L'\\' && prefix.back() != L'/' && prefix.back() != L':') {
    prefix.push_back(L'\\');
  }
  WIN32_FIND_DATAW found;
  // The pattern finds the candidates; the name rule decides (a pattern also
  // matches short names and other cases of the letters).
  HANDLE search = FindFirstFileW((prefix + L"colvane-*.tmp").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  FILETIME now_time;
  GetSystemTimeAsFileTime(&now_time);
  const unsigned long long now = Ticks(now_time);
  const unsigned long long min_ticks =
      static_cast<unsigned long long>(min_age.count()) * kTicksPerSecond;
  int removed = 0;
  do {
    const std::optional<std::string> name = cp932::FromWideExact(found.cFileName);
    if (!name || !IsOurTempFileName(*name)) continue;
    // Folders and links (reparse points) of that name are not ours to remove.
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    const unsigned long long written = Ticks(found.ftLastWriteTime);
    // A clock set back makes every file young: nothing is removed then.
    if (written > now || now - written < min_ticks) continue;
    const HANDLE h = CreateFileW((prefix + found.cFileName).c_str(), DELETE, 0, nullptr,
                                 OPEN_EXISTING,
                                 FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) continue;  // held by a live writer, or not ours to delete
    CloseHandle(h);
    ++removed;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return removed;
}

}  // namespace colvane
