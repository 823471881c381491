/*
 * Answers the folder questions on Windows, working in UTF-16. UTF-8 paths are widened by a strict
 * conversion, passed to the file and registry calls, and narrowed back. Text that does not convert
 * becomes an empty string, and each caller treats that as failure. Folder checks compare file
 * identities through handles, write access is tested by creating a throwaway file, and
 * CreateFolders walks the path one prefix at a time beyond its drive or share root.
 */
#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/files/file.h"
#include "platform/files/win_error.h"
#include "platform/system/folders.h"

namespace colvane::folders {
namespace {

// The first call only sizes the output and the second converts. With MB_ERR_INVALID_CHARS any
// invalid byte makes the size zero, so bad UTF-8 gives an empty string rather than replacement
// characters.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// This is the same two-call pattern in the other direction; an unpaired surrogate gives an empty
// string.
std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int n = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                        nullptr, nullptr);
  return out;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// It stops at three characters, so "C:\" keeps its separator and stays a root.
void DropTrailingSeparators(std::wstring& path) {
  while (path.size() > 3 && IsSeparator(path.back())) path.pop_back();
}

// Creating: a missing file is a missing folder on the way.
FileCause CauseOf(DWORD error) { return FileCauseFromWindowsError(error, true); }

}  // namespace

char Separator() { return '\\'; }

std::string ProgramFolder() {
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) return std::string();
    if (n < exe.size()) {
      exe.resize(n);
      break;
    }
    // When the path does not fit, GetModuleFileNameW cuts it and returns the buffer's size. The
    // buffer therefore doubles, 260 then 520 then 1040, until the result is shorter than the
    // buffer.
    exe.resize(exe.size() * 2);
  }
  const std::size_t sep = exe.find_last_of(L"\\/");
  if (sep == std::wstring::npos) return std::string();
  return Utf8(exe.substr(0, sep));
}

std::string InstalledProgramFolder() {
  // Written by the installer (packaging/windows/colvane.nsi) for the user
  // who installed; a portable copy has no such entry.
  constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Colvane";
  DWORD bytes = 0;
  // This first call only asks for the value's size in bytes, terminator included. Fewer bytes than
  // one wide character cannot hold even the terminator.
  if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return std::string();
  }
  std::wstring path(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_CURRENT_USER, kKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr, path.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::string();
  }
  // The byte count includes the terminating NUL, so the text is cut at its first NUL.
  path.resize(wcsnlen(path.c_str(), path.size()));
  DropTrailingSeparators(path);
  return Utf8(path);
}

bool TakesNewFiles(std::string_view dir) {
  // The folder's attributes do not say whether its access list lets this
  // user create files; creating one does.
  std::wstring probe = Wide(dir);
  if (probe.empty()) return false;
  if (!IsSeparator(probe.back())) probe.push_back(L'\\');
  // The process id keeps the probes of different processes apart. CREATE_NEW never opens an
  // existing file, and delete-on-close removes the probe as soon as the handle is closed.
  probe += L"colvane-probe-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

bool IsRegularFile(std::string_view path) {
  const std::wstring wide = Wide(path);
  if (wide.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  // Any existing entry without the directory attribute counts as a regular file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool SameFolder(std::string_view a, std::string_view b) {
  auto identity = [](std::string_view path, BY_HANDLE_FILE_INFORMATION& info) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    // Asking for no access rights, together with FILE_FLAG_BACKUP_SEMANTICS, lets a folder be
    // opened just to read its identity.
    const HANDLE h = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool ok = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    return ok && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  // The volume serial number and the 64-bit file index together identify one folder across
  // different spellings and links.
  return identity(a, ia) && identity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

std::string UserDataHome() {
  // The roaming application data folder, where a user's settings follow
  // the user from machine to machine.
  const wchar_t* appdata = ::_wgetenv(L"APPDATA");
  // An unset or empty APPDATA leaves no data home to name.
  if (appdata == nullptr || *appdata == L'\0') return std::string();
  std::wstring path(appdata);
  DropTrailingSeparators(path);
  return Utf8(path);
}

std::string UserDataHomeHelp(std::string_view sub) { return "%APPDATA%\\" + std::string(sub); }

std::string_view UserDataHomeMissing() { return "the environment variable APPDATA is not set"; }

FileCause CreateFolders(std::string_view dir) {
  std::wstring path = Wide(dir);
  DropTrailingSeparators(path);
  if (path.empty()) return kFileBadPath;
  // The root ("C:\" or "\\server\share\") is never created.
  std::size_t start = 0;
  // For "C:\a\b", start is 3, so the first prefix created is "C:\a".
  if (path.size() >= 2 && path[1] == L':') {
    start = 3;
  } else if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // For "\\srv\share\a", start lands on index 12, just past the share's separator, so
    // "\\srv\share" itself is never created. A path with nothing after its share is a bad path.
    start = path.find_first_of(L"\\/", 2);
    if (start != std::wstring::npos) start = path.find_first_of(L"\\/", start + 1);
    if (start == std::wstring::npos) return kFileBadPath;
    ++start;
  }
  for (std::size_t end = path.find_first_of(L"\\/", start);; end = path.find_first_of(L"\\/", end + 1)) {
    const std::wstring prefix = path.substr(0, end);
    // A prefix no longer than start is part of the root and is passed over, as is the empty prefix
    // from a path that begins with one separator.
    if (prefix.size() > start && !::CreateDirectoryW(prefix.c_str(), nullptr)) {
      const DWORD error = ::GetLastError();
      // ERROR_ALREADY_EXISTS is success only when the existing entry is a folder; a file of that
      // name makes the path bad.
      if (error != ERROR_ALREADY_EXISTS) return CauseOf(error);
      const DWORD attributes = ::GetFileAttributesW(prefix.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return kFileBadPath;
    }
    if (end == std::wstring::npos) return kFileNone;
  }
}

}  // namespace colvane::folders
