// AtomicFileWriter on Windows: the temporary file is made beside the target
// under a short name of its own and put in the target's place with
// ReplaceFileW, or renamed where there is no target yet.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "platform/files/file.h"
#include "platform/files/temp_name.h"
#include "platform/files/win_error.h"
#include "platform/files/win_handle.h"
#include "platform/files/write_faults.h"
#include "platform/files/write_target_win.h"
#include "platform/system/temp_files_win.h"
#include "platform/text/cp932_win.h"

namespace colvane {
namespace {

// The longest name of one folder entry.
constexpr std::size_t kMaxNameLength = 255;

// The last CRT write failure: the Windows error the runtime kept, else its
// errno.
FileCause LastWriteCause() {
  if (_doserrno != 0) return FileCauseFromWindowsError(static_cast<unsigned long>(_doserrno), false);
  return errno == ENOSPC ? kFileDiskFull : kFileGeneric;
}

// Letters of a new temporary file's name (temp_name.h).
std::string TempName() {
  static thread_local std::mt19937_64 rng(std::random_device{}());
  return TempFileName(rng());
}

// Whether the file a writer would replace (a link's target) may be
// replaced; a missing one may be created.
FileCause TargetCause(const std::wstring& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return GetLastError() == ERROR_FILE_NOT_FOUND ? kFileNone : LastFileCause(true);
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
  if (!probe.ok()) return LastFileCause(true);
  if (GetFileType(probe.get()) != FILE_TYPE_DISK) return kFileAccessDenied;
  return kFileNone;
}

// Puts the finished temporary file in the target's place. An existing
// target is replaced with ReplaceFileW, which keeps its attributes, its
// access rights and its creation time; a new one is a plain rename.
FileCause Replace(const std::wstring& temp, const std::wstring& target) {
  if (write_faults::FailThisReplace()) return FileCauseFromWindowsError(ERROR_SHARING_VIOLATION, true);
  if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr)) {
    return kFileNone;
  }
  if (MoveFileExW(temp.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return kFileNone;
  }
  return LastFileCause(true);
}

// The steps AtomicFileWriter::Open takes before it makes its temporary
// file, shared with CheckReplace so that what is said before a write is
// what the write meets. `target` is the file replaced (a link's target).
FileCause PrepareTarget(std::string_view cp932_path, std::string& target, ReplaceCheck& check) {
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
      return attributes == INVALID_FILE_ATTRIBUTES ? LastFileCause(true) : kFileBadPath;
    }
  }
  if (const FileCause cause = TargetCause(wide_target); cause != kFileNone) return cause;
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

FileCause AtomicFileWriter::Open(std::string_view cp932_path) {
  Abandon();
  ReplaceCheck check;
  if (const FileCause cause = PrepareTarget(cp932_path, state_->target, check); cause != kFileNone) {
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
    state_->temp = folder + TempName();
    // Nobody else reads or writes it, but it can be deleted while open:
    // the console handler removes it while this writer is at work.
    h = CreateFileW(cp932::ToWideExact(state_->temp)->c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    const FileCause cause = LastFileCause(true);
    state_->temp.clear();
    return cause;
  }
  state_->registration = temp_files::Register(*cp932::ToWideExact(state_->temp));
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

FileCause AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  if (error_ != kFileNone) return error_;
  _doserrno = 0;
  if (write_faults::FailThisWrite()) {
    // As a full disk: part of the bytes went out.
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file_);
    error_ = kFileDiskFull;
  } else if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = LastWriteCause();
  }
  return error_;
}

FileCause AtomicFileWriter::Flush() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  _doserrno = 0;
  if (error_ == kFileNone && write_faults::FailThisWrite()) error_ = kFileDiskFull;
  if (error_ == kFileNone && std::fflush(file_) != 0) error_ = LastWriteCause();
  if (error_ == kFileNone &&
      !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))))) {
    error_ = LastFileCause(false);
  }
  return error_;
}

FileCause AtomicFileWriter::Commit() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  FileCause cause = Flush();
  _doserrno = 0;
  if (std::fclose(file_) != 0 && cause == kFileNone) cause = LastWriteCause();
  file_ = nullptr;
  const std::wstring temp = *cp932::ToWideExact(state_->temp);
  if (cause == kFileNone) cause = Replace(temp, *cp932::ToWideExact(state_->target));
  if (cause != kFileNone) DeleteFileW(temp.c_str());
  temp_files::Unregister(state_->registration);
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
  temp_files::Unregister(state_->registration);
  state_->registration = -1;
}

void InstallFileSignalHandlers() { temp_files::InstallSignalHandlers(); }

FileCause RemoveFile(std::string_view cp932_path) {
  const std::optional<std::wstring> name = cp932::ToWideExact(cp932_path);
  if (!name || name->empty()) return kFileBadPath;
  return DeleteFileW(name->c_str()) ? kFileNone : LastFileCause(false);
}

}  // namespace colvane
