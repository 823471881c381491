/*
 * Gives the run facts on Windows. Unix seconds are shifted into a FILETIME, and the system's own
 * time-zone rules make that local time. The user and computer names come from the Win32 name calls
 * as UTF-16, each turned into CP932 or "?".
 */
#include <windows.h>

#include <cstdio>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/system/run_facts.h"
#include "platform/text/cp932.h"

namespace colvane {

std::int64_t UnixNow() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string LocalTimeText(std::int64_t unix_seconds) {
  // FILETIME counts 100 ns from 1601-01-01 UTC; the system's own rules of
  // the local time zone (daylight saving of that date included) convert it.
  const std::uint64_t ticks = static_cast<std::uint64_t>(unix_seconds + 11'644'473'600) * 10'000'000;
  FILETIME file_time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&file_time, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return "?";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%04u/%02u/%02u %02u:%02u:%02u", unsigned{local.wYear},
                unsigned{local.wMonth}, unsigned{local.wDay}, unsigned{local.wHour}, unsigned{local.wMinute},
                unsigned{local.wSecond});
  return text;
}

namespace {

std::string Cp932OrUnknown(const wchar_t* name, DWORD length) {
  if (length == 0) return "?";
  const std::u16string text(reinterpret_cast<const char16_t*>(name), length);
  return cp932::FromUtf16(text).value_or("?");
}

}  // namespace

std::string UserAtMachine() {
  wchar_t user[257] = {};
  // The buffer is sized for the longest user name and its terminator.
  DWORD user_length = 257;
  if (!GetUserNameW(user, &user_length)) user_length = 0;
  else if (user_length > 0) --user_length;  // counted with its NUL
  wchar_t host[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD host_length = MAX_COMPUTERNAME_LENGTH + 1;
  // GetComputerNameW's length leaves out the NUL on success, unlike GetUserNameW's, so it is used
  // as it is.
  if (!GetComputerNameW(host, &host_length)) host_length = 0;
  return Cp932OrUnknown(user, user_length) + "@" + Cp932OrUnknown(host, host_length);
}

}  // namespace colvane
