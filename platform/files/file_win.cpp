// Files through the wide Windows API: CP932 paths become UTF-16 names
// exactly (a path that is not valid CP932 names no file), and failures
// carry the cause of their Windows error code.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/win_error.h"
#include "platform/text/cp932.h"
#include "platform/text/cp932_win.h"

namespace colvane {
namespace {

// Readers let others read, write and rename the file meanwhile, as a POSIX
// open does: a CSV file left open in another program can still be read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The longest name of one folder entry.
constexpr std::size_t kMaxNameLength = 255;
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

bool IsFolder(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows refuses to open a folder as a file with "access denied"; it is a
// bad path, as on POSIX, and the same message names it.
int OpenCause(const std::wstring& name, bool creating) {
  const DWORD error = GetLastError();
  if (error == ERROR_ACCESS_DENIED && IsFolder(name)) return kFileBadPath;
  return FileCauseFromWindowsError(error, creating);
}

// Opened with no access rights: follows links and never meets a sharing mode.
HANDLE OpenForLooking(const std::wstring& name) {
  return CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int ReadHandle(HANDLE h, std::string& out, std::size_t limit) {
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

int ReadWith(std::string_view cp932_path, std::string& out, DWORD disposition, ReadKinds kinds,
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

// The last CRT write failure: the Windows error the runtime kept, else its
// errno.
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

// Temporary files of the writers, removed when the console asks the process
// to end (Ctrl+C, Ctrl+Break, the window closed, log-off, shut-down). The
// handler runs on a thread of its own, so a lock guards the table.
std::mutex& TempLock() {
  static std::mutex m;
  return m;
}
std::vector<std::wstring>& TempTable() {
  static std::vector<std::wstring> table;
  return table;
}

// The writer still holds the file open; it was opened with delete sharing,
// so the delete is taken now and done when the process ends and its
// handles close.
BOOL WINAPI RemoveTempFilesOnExit(DWORD) {
  std::lock_guard<std::mutex> hold(TempLock());
  for (const std::wstring& name : TempTable()) {
    if (!name.empty()) DeleteFileW(name.c_str());
  }
  return FALSE;  // and the process ends as it would have
}

int RegisterTemp(const std::wstring& name) {
  InstallFileSignalHandlers();
  std::lock_guard<std::mutex> hold(TempLock());
  std::vector<std::wstring>& table = TempTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].empty()) {
      table[i] = name;
      return static_cast<int>(i);
    }
  }
  table.push_back(name);
  return static_cast<int>(table.size() - 1);
}

void Unregister(int slot) {
  if (slot < 0) return;
  std::lock_guard<std::mutex> hold(TempLock());
  TempTable()[static_cast<std::size_t>(slot)].clear();
}

// The path a link leads to, without the \\?\ prefix, as CP932 text; the
// path itself when it is no link.
std::optional<std::string> FinalPath(std::string_view cp932_path, const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return std::string(cp932_path);
  }
  Handle h(OpenForLooking(name));
  if (!h.ok()) return std::string(cp932_path);
  std::wstring final(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h.get(), final.data(),
                                            static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= final.size()) return std::string(cp932_path);
  final.resize(n);
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    final = L"\\\\" + final.substr(8);
  } else if (final.rfind(L"\\\\?\\", 0) == 0) {
    final = final.substr(4);
  }
  return cp932::FromWideExact(final);
}

// Whether the file a writer would replace (a link's target) may be
// replaced; a missing one may be created.
int TargetCause(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return GetLastError() == ERROR_FILE_NOT_FOUND ? kFileNone : LastCause(true);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return kFileAccessDenied;
  // Marked read-only (attrib +r): not replaced, and the mark stays. The
  // probe below would say so on Windows, but not where the file system
  // lets the account write anyway.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return kFileAccessDenied;
  // What opening it for writing would say: no right to write, held by a
  // program that lets nobody write it, or no file on a disk.
  Handle probe(CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!probe.ok()) return LastCause(true);
  if (GetFileType(probe.get()) != FILE_TYPE_DISK) return kFileAccessDenied;
  return kFileNone;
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

bool IsSameFile(std::string_view cp932_a, std::string_view cp932_b) {
  const std::optional<std::wstring> a = cp932::ToWideExact(cp932_a);
  const std::optional<std::wstring> b = cp932::ToWideExact(cp932_b);
  if (!a || !b || a->empty() || b->empty()) return false;
  auto identity = [](const std::wstring& name, BY_HANDLE_FILE_INFORMATION& info) {
    Handle h(OpenForLooking(name));
    return h.ok() && GetFileInformationByHandle(h.get(), &info) != 0;
  };
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  const bool has_a = identity(*a, ia), has_b = identity(*b, ib);
  if (has_a && has_b) {
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
  }
  if (has_a || has_b) return false;
  // Neither exists yet: the same name (Windows names ignore case) in the
  // same folder.
  auto split = [](const std::wstring& name) {
    const std::size_t sep = name.find_last_of(L"\\/");
    return sep == std::wstring::npos
               ? std::pair<std::wstring, std::wstring>(L".", name)
               : std::pair<std::wstring, std::wstring>(name.substr(0, sep + 1), name.substr(sep + 1));
  };
  const auto [dir_a, file_a] = split(*a);
  const auto [dir_b, file_b] = split(*b);
  if (CompareStringOrdinal(file_a.c_str(), static_cast<int>(file_a.size()), file_b.c_str(),
                           static_cast<int>(file_b.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION da{}, db{};
  return identity(dir_a, da) && identity(dir_b, db) &&
         da.dwVolumeSerialNumber == db.dwVolumeSerialNumber &&
         da.nFileIndexHigh == db.nFileIndexHigh && da.nFileIndexLow == db.nFileIndexLow;
}

int ReadWholeFile(std::string_view cp932_path, std::string& out, ReadKinds kinds) {
  return ReadWith(cp932_path, out, OPEN_EXISTING, kinds);
}

int ReadWholeFileCreatingIfMissing(std::string_view cp932_path, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_ALWAYS, ReadKinds::kRegularFile);
}

int ReadFileHead(std::string_view cp932_path, std::size_t max_bytes, std::string& out) {
  return ReadWith(cp932_path, out, OPEN_EXISTING, ReadKinds::kRegularFile, max_bytes);
}

bool ReadFirstLine(std::string_view cp932_path, std::string& line) {
  line.clear();
  if (cp932_path.empty()) return false;
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name) return false;
  Handle h(CreateFileW(name->c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.ok() || GetFileType(h.get()) != FILE_TYPE_DISK) return false;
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

void InstallFileSignalHandlers() {
  static std::once_flag once;
  std::call_once(once, [] { SetConsoleCtrlHandler(RemoveTempFilesOnExit, TRUE); });
}

int RemoveFile(std::string_view cp932_path) {
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name || name->empty()) return kFileBadPath;
  return DeleteFileW(name->c_str()) ? kFileNone : LastCause(false);
}

namespace {

// The steps AtomicFileWriter::Open takes before it makes its temporary
// file, shared with CheckReplace so that what is said before a write is
// what the write meets. `target` is the file replaced (a link's target).
int PrepareTarget(std::string_view cp932_path, std::string& target, ReplaceCheck& check) {
  if (cp932_path.empty()) return kFileBadPath;
  const std::optional<std::wstring> given = cp932::ToWideExact(cp932_path);
  if (!given) return kFileBadPath;
  const std::optional<std::string> final = FinalPath(cp932_path, *given);
  if (!final) return kFileBadPath;
  target = *final;
  const std::wstring wide_target = *cp932::ToWideExact(target);
  const std::size_t entry = wide_target.find_last_of(L"\\/:");
  // Cut in UTF-16: in CP932 a 0x5C byte may be the second byte of a character.
  if (entry != std::wstring::npos) {
    check.folder = cp932::FromWideExact(wide_target.substr(0, entry + 1)).value_or(std::string());
  }
  // A name longer than a folder entry may be (255 UTF-16 units on NTFS and
  // FAT) is refused now, not when the finished file would take that name.
  if (wide_target.size() - (entry == std::wstring::npos ? 0 : entry + 1) > kMaxNameLength) {
    return kFileBadPath;
  }
  // The folder the temporary file is made in.
  if (!check.folder.empty()) {
    const std::wstring folder = *cp932::ToWideExact(check.folder);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      check.in_folder = true;
      return attributes == INVALID_FILE_ATTRIBUTES ? LastCause(true) : kFileBadPath;
    }
  }
  if (const int cause = TargetCause(wide_target); cause != kFileNone) return cause;
  return kFileNone;
}

}  // namespace

ReplaceCheck CheckReplace(std::string_view cp932_path) {
  ReplaceCheck check;
  std::string target;
  check.cause = PrepareTarget(cp932_path, target, check);
  return check;
}

// The target and the temporary file beside it, by their whole paths.
struct AtomicFileWriter::State {
  std::string target;  // the file replaced (a link's target)
  std::string temp;
  int registration = -1;
};

AtomicFileWriter::AtomicFileWriter() : state_(std::make_unique<State>()) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

int AtomicFileWriter::Open(std::string_view cp932_path) {
  Abandon();
  ReplaceCheck check;
  if (const int cause = PrepareTarget(cp932_path, state_->target, check); cause != kFileNone) {
    state_->target.clear();
    return cause;
  }
  // A short name of its own beside the target, so that it fits wherever the
  // target's name does.
  const std::size_t sep = state_->target.find_last_of("\\/:");
  const std::string folder =
      sep == std::string::npos ? std::string() : state_->target.substr(0, sep + 1);
  HANDLE h = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    state_->temp = folder + ".cv" + RandomSuffix() + ".tmp";
    // Nobody else reads or writes it, but it can be deleted while open:
    // the console handler removes it while this writer is at work.
    h = CreateFileW(cp932::ToWideExact(state_->temp)->c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    const int cause = LastCause(true);
    state_->temp.clear();
    return cause;
  }
  state_->registration = RegisterTemp(*cp932::ToWideExact(state_->temp));
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
  file_ = fd < 0 ? nullptr : _fdopen(fd, "wb");
  if (!file_) {
    if (fd < 0) {
      CloseHandle(h);
    } else {
      _close(fd);
    }
    Abandon();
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

int AtomicFileWriter::Flush() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  _doserrno = 0;
  if (error_ == kFileNone && std::fflush(file_) != 0) error_ = LastWriteCause();
  if (error_ == kFileNone &&
      !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))))) {
    error_ = LastCause(false);
  }
  return error_;
}

int AtomicFileWriter::Commit() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  int cause = Flush();
  _doserrno = 0;
  if (std::fclose(file_) != 0 && cause == kFileNone) cause = LastWriteCause();
  file_ = nullptr;
  const std::wstring temp = *cp932::ToWideExact(state_->temp);
  if (cause == kFileNone) cause = Replace(temp, *cp932::ToWideExact(state_->target));
  if (cause != kFileNone) DeleteFileW(temp.c_str());
  Unregister(state_->registration);
  state_->registration = -1;
  state_->temp.clear();
  error_ = cause;
  return cause;
}

void AtomicFileWriter::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!state_->temp.empty()) {
    DeleteFileW(cp932::ToWideExact(state_->temp)->c_str());
    state_->temp.clear();
  }
  Unregister(state_->registration);
  state_->registration = -1;
}

namespace {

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
