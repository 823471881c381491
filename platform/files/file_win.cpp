// Files through the wide Windows API: CP932 paths become UTF-16 names
// exactly (a path that is not valid CP932 names no file), and failures
// carry the cause of their Windows error code. The writer is in
// file_writer_win.cpp.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/files/file.h"
#include "platform/files/win_error.h"
#include "platform/files/win_handle.h"
#include "platform/text/cp932_win.h"

namespace colvane {
namespace {

// ReadFile takes a DWORD count; whole gigabytes at a time.
constexpr DWORD kReadChunk = 1u << 30;

bool IsFolder(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows refuses to open a folder as a file with "access denied"; it is a
// bad path, as on POSIX, and the same message names it.
FileCause OpenCause(const std::wstring& name, bool creating) {
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && IsFolder(name)) return kFileBadPath;
  return FileCauseFromWindowsError(error, creating);
}

FileCause ReadHandle(HANDLE h, std::string& out, std::size_t limit) {
  out.clear();
  LARGE_INTEGER size{};
  std::size_t capacity = 1 << 16;
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    capacity = static_cast<std::size_t>(size.QuadPart) + 1;  // +1 sees the end at once
  }
  capacity = std::min(capacity, limit);
  std::size_t used = 0;
  out.resize(capacity);
  while (used < limit) {
    if (used == out.size()) out.resize(std::min(out.size() * 2, limit));
    const std::size_t room = out.size() - used;
    DWORD got = 0;
    if (!ReadFile(h, out.data() + used, room < kReadChunk ? static_cast<DWORD>(room) : kReadChunk,
                  &got, nullptr)) {
      const DWORD error = GetLastError();
      if (error == ERROR_BROKEN_PIPE) break;  // the writer of a pipe is done
      out.clear();
      return FileCauseFromWindowsError(error, false);
    }
    if (got == 0) break;
    used += got;
  }
  out.resize(used);
  return kFileNone;
}

FileCause ReadWith(std::string_view cp932_path, std::string& out, DWORD disposition, ReadKinds kinds,
             std::size_t limit = SIZE_MAX) {
  out.clear();
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return kFileBadPath;
  const DWORD access = GENERIC_READ | (disposition == OPEN_ALWAYS ? GENERIC_WRITE : 0);
  Handle h(CreateFileW(name->c_str(), access, kShareAll, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok()) return OpenCause(*name, disposition == OPEN_ALWAYS);
  // A device or a pipe is no stored file; a pipe may still be a document
  // handed over (kAny).
  const DWORD type = GetFileType(h.get());
  if (type != FILE_TYPE_DISK && !(kinds == ReadKinds::kAny && type == FILE_TYPE_PIPE)) {
    return kFileAccessDenied;
  }
  return ReadHandle(h.get(), out, limit);
}

}  // namespace

FileCause ReadWholeFile(std::string_view cp932_path, std::string& out, ReadKinds kinds) {
  return ReadWith(cp932_path, out, OPEN_EXISTING, kinds);
}

FileCause ReadWholeFileCreatingIfMissing(std::string_view cp932_path, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_ALWAYS, ReadKinds::kRegularFile);
}

FileCause ReadFileHead(std::string_view cp932_path, std::size_t max_bytes, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_EXISTING, ReadKinds::kRegularFile, max_bytes);
}

// The reader keeps a C runtime descriptor over the wide-opened handle.
FileReader::~FileReader() {
  if (fd_ >= 0) _close(fd_);
}

FileCause FileReader::Open(std::string_view cp932_path) {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  size_hint_ = 0;
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return kFileBadPath;
  const HANDLE h = CreateFileW(name->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return OpenCause(*name, false);
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return kFileAccessDenied;
  }
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    size_hint_ = static_cast<std::uint64_t>(size.QuadPart);
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_RDONLY);
  if (fd_ < 0) {
    CloseHandle(h);
    return kFileTooManyOpen;
  }
  return kFileNone;
}

FileCause FileReader::Read(char* dst, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kFileInvalidHandle;
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  DWORD n = 0;
  if (!ReadFile(h, dst, size < kReadChunk ? static_cast<DWORD>(size) : kReadChunk, &n, nullptr)) {
    return LastFileCause(false);
  }
  got = n;
  return kFileNone;
}

FileCause FileReader::Rewind() {
  if (fd_ < 0) return kFileInvalidHandle;
  LARGE_INTEGER start{};
  return SetFilePointerEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), start, nullptr, FILE_BEGIN)
             ? kFileNone
             : LastFileCause(false);
}

FileKind GetFileKind(std::string_view cp932_path) {
  const std::optional<std::wstring> name =
      cp932_path.empty() ? std::nullopt : cp932::ToWideExact(cp932_path);
  if (!name) return FileKind::kMissing;
  Handle h(OpenForLooking(*name));
  if (!h.ok()) return FileKind::kMissing;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h.get(), &info)) {
    return GetFileType(h.get()) == FILE_TYPE_DISK ? FileKind::kMissing : FileKind::kOther;
  }
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::kDirectory;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) return FileKind::kOther;
  return GetFileType(h.get()) == FILE_TYPE_DISK ? FileKind::kRegular : FileKind::kOther;
}

namespace {

// A name as Windows resolves it before it reaches a file: the full path
// (GetFullPathNameW drops "." and ".." steps and a last name's trailing
// dots and spaces, and turns a device name such as NUL or COM1.txt into
// \\.\NUL), with every existing step under its long name (an 8.3 short
// name such as REPORT~1.CSV is the file REPORT-2026.csv). What does not
// exist yet keeps the name as given.
std::wstring ResolvedName(const std::wstring& name) {
  DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return name;
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(name.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return name;
  full.resize(size);
  // Trailing dots and spaces go from the last name as they do on NTFS,
  // whichever layer of the system strips them.
  const std::size_t last = full.find_last_of(L'\\');
  while (full.size() > last + 1 && (full.back() == L'.' || full.back() == L' ')) full.pop_back();
  // The longest existing start of the path, under its long name.
  std::size_t cut = full.size();
  for (;;) {
    const std::wstring head = full.substr(0, cut);
    const DWORD need = GetLongPathNameW(head.c_str(), nullptr, 0);
    if (need != 0) {
      std::wstring long_head(need, L'\0');
      const DWORD got = GetLongPathNameW(head.c_str(), long_head.data(), need);
      if (got != 0 && got < need) {
        long_head.resize(got);
        return long_head + full.substr(cut);
      }
    }
    const std::size_t sep = cut == 0 ? std::wstring::npos : full.find_last_of(L'\\', cut - 1);
    if (sep == std::wstring::npos || sep == 0) return full;
    cut = sep;
  }
}

// The file a name leads to, without a stream: "out.csv:notes" is a part of
// out.csv, and writing it changes out.csv. The drive's colon is not a stream.
std::wstring WithoutStream(const std::wstring& full) {
  const std::size_t last = full.find_last_of(L'\\');
  const std::size_t colon = full.find(L':', last == std::wstring::npos ? 0 : last + 1);
  return colon == std::wstring::npos ? full : full.substr(0, colon);
}

bool Identity(const std::wstring& name, BY_HANDLE_FILE_INFORMATION& info) {
  Handle h(OpenForLooking(name));
  return h.ok() && GetFileInformationByHandle(h.get(), &info) != 0;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

bool IsSameFile(std::string_view cp932_a, std::string_view cp932_b) {
  const std::optional<std::wstring> given_a = cp932::ToWideExact(cp932_a);
  const std::optional<std::wstring> given_b = cp932::ToWideExact(cp932_b);
  if (!given_a || !given_b || given_a->empty() || given_b->empty()) return false;
  const std::wstring a = WithoutStream(ResolvedName(*given_a));
  const std::wstring b = WithoutStream(ResolvedName(*given_b));
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  const bool has_a = Identity(a, ia), has_b = Identity(b, ib);
  if (has_a && has_b) return SameIdentity(ia, ib);
  if (has_a || has_b) return false;
  // Neither exists yet: the same name (Windows names ignore case) in the
  // same folder.
  auto split = [](const std::wstring& name) {
    const std::size_t sep = name.find_last_of(L"\\/");
    return sep == std::wstring::npos
               ? std::pair<std::wstring, std::wstring>(L".", name)
               : std::pair<std::wstring, std::wstring>(name.substr(0, sep + 1), name.substr(sep + 1));
  };
  const auto [dir_a, file_a] = split(a);
  const auto [dir_b, file_b] = split(b);
  if (CompareStringOrdinal(file_a.c_str(), static_cast<int>(file_a.size()), file_b.c_str(),
                           static_cast<int>(file_b.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION da{}, db{};
  if (Identity(dir_a, da) && Identity(dir_b, db)) return SameIdentity(da, db);
  // Folders that do not exist either: their resolved names, case ignored.
  return CompareStringOrdinal(dir_a.c_str(), static_cast<int>(dir_a.size()), dir_b.c_str(),
                              static_cast<int>(dir_b.size()), TRUE) == CSTR_EQUAL;
}

namespace {

// FILETIME counts 100 ns from 1601-01-01 UTC.
std::int64_t UnixSeconds(const FILETIME& t) {
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return static_cast<std::int64_t>(ticks / 10'000'000) - 11'644'473'600;
}

void Fill(DWORD attributes, DWORD size_high, DWORD size_low, const FILETIME& written,
          PathStatus& status) {
  status.modified = UnixSeconds(written);
  status.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  status.regular_file = !status.folder && (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
  if (status.regular_file) {
    status.size = (static_cast<std::uint64_t>(size_high) << 32) | size_low;
  }
}

}  // namespace

PathStatus StatPath(std::string_view cp932_path) {
  PathStatus status;
  const std::optional<std::wstring> name =
      cp932_path.empty() ? std::nullopt : cp932::ToWideExact(cp932_path);
  if (!name) {
    status.cause = kFileBadPath;
    return status;
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name->c_str(), GetFileExInfoStandard, &data)) {
    status.cause = LastFileCause(false);
    return status;
  }
  if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    Fill(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime, status);
    return status;
  }
  // A symbolic link or junction: what it leads to is what counts.
  const Handle h(OpenForLooking(*name));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!h.ok() || !GetFileInformationByHandle(h.get(), &info)) {
    status.cause = LastFileCause(false);
  } else {
    Fill(info.dwFileAttributes, info.nFileSizeHigh, info.nFileSizeLow, info.ftLastWriteTime, status);
  }
  return status;
}

namespace {

// The UTF-16 name of a CP932 path; empty when the bytes are not CP932.
std::wstring Wide(std::string_view cp932_path) {
  std::optional<std::wstring> wide = cp932::ToWideExact(cp932_path);
  return wide ? *std::move(wide) : std::wstring();
}

}  // namespace

bool MayRead(std::string_view cp932_path) {
  const std::wstring wide = Wide(cp932_path);
  return !wide.empty() && ::_waccess(wide.c_str(), 4) == 0;
}

bool MayWriteIn(std::string_view cp932_folder) {
  const std::wstring wide = Wide(cp932_folder);
  return !wide.empty() && ::_waccess(wide.c_str(), 2) == 0;
}

}  // namespace colvane
