// Files through the wide Windows API: CP932 paths become UTF-16 names
// exactly (a path that is not valid CP932 names no file), and failures
// carry the cause of their Windows error code.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <random>

#include "platform/cp932.h"
#include "platform/cp932_win.h"
#include "platform/file.h"
#include "platform/win_error.h"

namespace colvane {
namespace {

// Readers let others read, write and rename the file meanwhile, as a POSIX
// open does: a CSV file left open in another program can still be read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile takes a DWORD count; whole gigabytes at a time.
constexpr DWORD kReadChunk = 1u << 30;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

int LastCause(bool creating) { return FileCauseFromWindowsError(GetLastError(), creating); }

int ReadHandle(HANDLE h, std::string& out) {
  out.clear();
  LARGE_INTEGER size{};
  std::size_t capacity = 1 << 16;
  if (GetFileSizeEx(h, &size) && size.QuadPart > 0) {
    capacity = static_cast<std::size_t>(size.QuadPart) + 1;  // +1 sees the end at once
  }
  std::size_t used = 0;
  out.resize(capacity);
  for (;;) {
    if (used == out.size()) out.resize(out.size() * 2);
    const std::size_t room = out.size() - used;
    DWORD got = 0;
    if (!ReadFile(h, out.data() + used, room < kReadChunk ? static_cast<DWORD>(room) : kReadChunk,
                  &got, nullptr)) {
      const int cause = LastCause(false);
      out.clear();
      return cause;
    }
    if (got == 0) break;
    used += got;
  }
  out.resize(used);
  return kFileNone;
}

int ReadWith(std::string_view cp932_path, std::string& out, DWORD disposition) {
  out.clear();
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return kFileBadPath;
  const DWORD access = GENERIC_READ | (disposition == OPEN_ALWAYS ? GENERIC_WRITE : 0);
  Handle h(CreateFileW(name->c_str(), access, kShareAll, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.ok()) return ReadHandle(h.get(), out);
  const DWORD error = GetLastError();
  // Windows refuses to open a folder as a file with "access denied"; it is
  // a bad path, as on POSIX, and the same message names it.
  const DWORD attributes = GetFileAttributesW(name->c_str());
  if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return kFileBadPath;
  }
  return FileCauseFromWindowsError(error, disposition == OPEN_ALWAYS);
}

// The cause of the last failed CRT write: the Windows error the runtime
// kept, else its errno.
int LastWriteCause() {
  if (_doserrno != 0) return FileCauseFromWindowsError(static_cast<unsigned long>(_doserrno), false);
  return errno == ENOSPC ? kFileDiskFull : kFileGeneric;
}

std::string RandomSuffix() {
  static thread_local std::mt19937 rng(std::random_device{}());
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  for (int i = 0; i < 6; ++i) s.push_back(kDigits[rng() % 36]);
  return s;
}

// Puts the finished temporary file in the target's place. An existing
// target is replaced with ReplaceFileW, which keeps its attributes, its
// access rights and its creation time; a new one is a plain rename.
int Replace(const std::wstring& temp, const std::wstring& target) {
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr)) {
    return kFileNone;
  }
  if (MoveFileExW(temp.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return kFileNone;
  }
  return LastCause(true);
}

}  // namespace

std::string NativePath(std::string_view cp932_path) {
  // The wide name spelled in UTF-8. Bytes that are not CP932 name no file
  // here; they are passed on unchanged, as on POSIX, and fail where used.
  if (!cp932::ToWideExact(cp932_path)) return std::string(cp932_path);
  return cp932::ToUtf8(cp932_path);
}

int ReadWholeFile(std::string_view cp932_path, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_EXISTING);
}

int ReadWholeFileCreatingIfMissing(std::string_view cp932_path, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_ALWAYS);
}

bool ReadFirstLine(std::string_view cp932_path, std::string& line) {
  line.clear();
  if (cp932_path.empty()) return false;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return false;
  Handle h(CreateFileW(name->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok()) return false;
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(h.get(), buf, sizeof buf, &got, nullptr) && got > 0) {
    const std::string_view chunk(buf, got);
    const std::size_t lf = chunk.find('\n');
    line.append(chunk.substr(0, lf));
    if (lf != std::string_view::npos) break;
  }
  return true;
}

// The reader keeps a C runtime descriptor over the wide-opened handle.
FileReader::~FileReader() {
  if (fd_ >= 0) _close(fd_);
}

int FileReader::Open(std::string_view cp932_path) {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  size_hint_ = 0;
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return kFileBadPath;
  const HANDLE h = CreateFileW(name->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return kFileBadPath;  // a folder, as ReadWholeFile says
    }
    return FileCauseFromWindowsError(error, false);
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

int FileReader::Read(char* dst, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kFileInvalidHandle;
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  DWORD n = 0;
  if (!ReadFile(h, dst, size < kReadChunk ? static_cast<DWORD>(size) : kReadChunk, &n, nullptr)) {
    return LastCause(false);
  }
  got = n;
  return kFileNone;
}

int FileReader::Rewind() {
  if (fd_ < 0) return kFileInvalidHandle;
  LARGE_INTEGER start{};
  return SetFilePointerEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd_)), start, nullptr, FILE_BEGIN)
             ? kFileNone
             : LastCause(false);
}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

int AtomicFileWriter::Open(std::string_view cp932_path) {
  Abandon();
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> target = cp932::ToWideExact(cp932_path);
  if (!target) return kFileBadPath;
  target_ = std::string(cp932_path);
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kFileAccessDenied;
    // What opening it for writing would say: read-only, no right to write,
    // or held by a program that lets nobody write it.
    Handle probe(CreateFileW(target->c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.ok()) return LastCause(true);
  }
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    temp_ = target_ + ".tmp" + RandomSuffix();
    h = CreateFileW(cp932::ToWideExact(temp_)->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    const int cause = LastCause(true);
    temp_.clear();
    return cause;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
  file_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
  if (!file_) {
    if (fd < 0) {
      CloseHandle(h);
    } else {
      _close(fd);
    }
    DeleteFileW(cp932::ToWideExact(temp_)->c_str());
    temp_.clear();
    return kFileGeneric;
  }
  error_ = kFileNone;
  return kFileNone;
}

int AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  if (error_ != kFileNone) return error_;
  _doserrno = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = LastWriteCause();
  }
  return error_;
}

int AtomicFileWriter::Commit() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  int cause = error_;
  _doserrno = 0;
  if (cause == kFileNone && std::fflush(file_) != 0) cause = LastWriteCause();
  if (cause == kFileNone &&
      !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))))) {
    cause = LastCause(false);
  }
  _doserrno = 0;
  if (std::fclose(file_) != 0 && cause == kFileNone) cause = LastWriteCause();
  file_ = nullptr;
  const std::wstring temp = *cp932::ToWideExact(temp_);
  if (cause == kFileNone) cause = Replace(temp, *cp932::ToWideExact(target_));
  if (cause != kFileNone) DeleteFileW(temp.c_str());
  temp_.clear();
  error_ = cause;
  return cause;
}

void AtomicFileWriter::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    DeleteFileW(cp932::ToWideExact(temp_)->c_str());
    temp_.clear();
  }
}

}  // namespace colvane
