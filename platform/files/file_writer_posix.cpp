// AtomicFileWriter on POSIX: the temporary file is made and renamed through
// an open handle of the target's folder, under a short name of its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "platform/files/file.h"
#include "platform/files/posix_error.h"
#include "platform/files/temp_name.h"
#include "platform/files/write_faults.h"
#include "platform/files/write_target_posix.h"
#include "platform/system/temp_files_posix.h"

namespace colvane {
namespace {

int OpenFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  // A folder that may be written but not listed still takes the new file.
  if (fd < 0 && errno == EACCES) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  return fd;
}

// A new temporary file's name (temp_name.h): its letters from the clock,
// the process and a count of the calls.
std::string TempName() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t x = static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<std::uint64_t>(::getpid()) << 32) ^
                    (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  // splitmix64's finaliser spreads the bits over the letters.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return TempFileName(x);
}

// The replacement takes the old file's owner and group where the process
// may give them (root may; a member of the group may keep the group), then
// its mode: a change of owner clears the set-user-ID bits, so mode comes last.
void KeepOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  ::fchmod(fd, old.st_mode & 07777);
}

// Whether an existing target may be replaced.
FileCause ExistingTargetCause(const std::string& path, const struct stat& old) {
  // A FIFO or a device is not a file to replace: a regular file in its
  // place would break whatever else uses it.
  if (!S_ISREG(old.st_mode)) return kFileAccessDenied;
  if (::access(path.c_str(), W_OK) != 0) return FileCauseFromErrno(errno, true);
  // A file whose owner may not write it has been marked read-only on
  // purpose (chmod a-w, a program's protected copy). The folder would let
  // the replacement be renamed over it, and root may write anything: the
  // mark is still kept, as a Windows read-only file is.
  if ((old.st_mode & S_IWUSR) == 0) return kFileAccessDenied;
  return kFileNone;
}

// The steps AtomicFileWriter::Open takes before it makes its temporary
// file, shared with CheckReplace so that what is said before a write is
// what the write meets. On success `folder_fd` is the target folder's open
// descriptor (the caller closes it).
struct PreparedTarget {
  WriteTarget target;
  bool exists = false;
  struct stat old {};
  int folder_fd = -1;
};

FileCause PrepareTarget(std::string_view cp932_path, PreparedTarget& p, ReplaceCheck& check) {
  if (cp932_path.empty()) return kFileBadPath;
  if (const FileCause cause = ResolveWriteTarget(NativePath(cp932_path), p.target); cause != kFileNone) {
    return cause;
  }
  // As messages name a folder: with its separator ("./" for a bare name).
  const std::string& folder = p.target.folder;
  check.folder = Cp932PathOf(folder.back() == '/' ? folder : folder + '/').value_or(std::string());
  // A name longer than a folder entry may be would be refused only by the
  // last step, the rename, after every byte is written.
  if (p.target.name.size() > NAME_MAX) return kFileBadPath;
  p.exists = ::stat(p.target.path.c_str(), &p.old) == 0;
  if (!p.exists && errno != ENOENT) {
    // A component of the path that is missing or no folder: the folder's fault.
    check.in_folder = errno == ENOTDIR;
    return FileCauseFromErrno(errno, true);
  }
  if (p.exists) {
    if (const FileCause cause = ExistingTargetCause(p.target.path, p.old); cause != kFileNone) {
      return cause;
    }
  }
  p.folder_fd = OpenFolder(p.target.folder);
  if (p.folder_fd < 0) {
    check.in_folder = true;
    return FileCauseFromErrno(errno, true);
  }
  return kFileNone;
}

}  // namespace

ReplaceCheck CheckReplace(std::string_view cp932_path) {
  ReplaceCheck check;
  PreparedTarget p;
  check.cause = PrepareTarget(cp932_path, p, check);
  if (p.folder_fd < 0) return check;
  // Where Open makes its temporary file: asked of the system instead.
  if (::faccessat(p.folder_fd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    check.cause = FileCauseFromErrno(errno, true);
    check.in_folder = true;
  }
  ::close(p.folder_fd);
  return check;
}

void InstallFileSignalHandlers() { temp_files::InstallSignalHandlers(); }

FileCause RemoveFile(std::string_view cp932_path) {
  if (cp932_path.empty()) return kFileBadPath;
  return ::unlink(NativePath(cp932_path).c_str()) == 0 ? kFileNone
                                                       : FileCauseFromErrno(errno, false);
}

// The temporary file is made, renamed and removed by its name in the
// target's folder, through an open descriptor of that folder.
struct AtomicFileWriter::State {
  // Makes the temporary file in the folder under a new name; the file's
  // descriptor, or -1 with errno set.
  int CreateTemp(int mode);

  // Starts the disk writing what has been written since the last start,
  // once that is a step's worth.
  void StartWriteback(std::FILE* file, std::size_t more);

  int folder = -1;
  std::string name;  // the target's name in the folder
  std::string temp;  // the temporary file's name in the folder
  int registration = -1;
  // A second descriptor of the temporary file that holds its lock until the
  // file has its final name (closing the stream's descriptor alone does not
  // let it go): a sweep of stale files (stale_temp_files.h) tells a live
  // writer's file by it.
  int held = -1;
  std::uint64_t written = 0;  // bytes given to the file so far
  std::uint64_t started = 0;  // bytes whose writeback has been started
};

// A big output would otherwise sit in memory until Commit's fsync and
// only then go to the disk, all of it while the caller waits: started as
// it comes, the writing runs beside the work that makes the next bytes,
// and the fsync finds little left. Only a start is asked for: nothing
// waits here, and the fsync still makes the file durable.
void AtomicFileWriter::State::StartWriteback(std::FILE* file, std::size_t more) {
  constexpr std::uint64_t kStep = std::uint64_t{8} << 20;
  written += more;
  if (written - started < kStep) return;
#ifdef __linux__
  if (std::fflush(file) == 0) {
    (void)::sync_file_range(::fileno(file), static_cast<off_t>(started),
                            static_cast<off_t>(written - started), SYNC_FILE_RANGE_WRITE);
  }
#else
  (void)file;
#endif
  started = written;
}

int AtomicFileWriter::State::CreateTemp(int mode) {
  // No signal between the file's creation and its registration.
  temp_files::SignalBlock block;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = TempName();
    const int fd = ::openat(folder, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            static_cast<mode_t>(mode));
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    registration = temp_files::Register(folder, candidate);
    // A file just made is nobody else's: the lock is had at once.
    held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (held >= 0) (void)::flock(held, LOCK_EX | LOCK_NB);
    if (registration < 0 || held < 0) {
      if (held >= 0) ::close(held);
      held = -1;
      if (registration >= 0) temp_files::Unregister(registration);
      registration = -1;
      ::close(fd);
      ::unlinkat(folder, candidate.c_str(), 0);
      errno = EMFILE;
      return -1;
    }
    temp = std::move(candidate);
    return fd;
  }
  errno = EEXIST;
  return -1;
}

AtomicFileWriter::AtomicFileWriter() : state_(std::make_unique<State>()) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

FileCause AtomicFileWriter::Open(std::string_view cp932_path) {
  Abandon();
  PreparedTarget p;
  ReplaceCheck check;
  if (const FileCause cause = PrepareTarget(cp932_path, p, check); cause != kFileNone) return cause;
  state_->folder = p.folder_fd;
  const bool exists = p.exists;
  const struct stat& old = p.old;
  const WriteTarget& target = p.target;
  state_->name = target.name;
  state_->written = state_->started = 0;

  // A new file gets the usual permissions (the umask applies); a
  // replacement is private until it has the old file's owner and mode.
  const int fd = state_->CreateTemp(exists ? 0600 : 0666);
  if (fd < 0) {
    const FileCause cause = FileCauseFromErrno(errno, true);
    Abandon();
    return cause;
  }
  if (exists) KeepOwnerAndMode(fd, old);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    Abandon();
    return kFileGeneric;
  }
  error_ = kFileNone;
  return kFileNone;
}

FileCause AtomicFileWriter::Write(std::string_view bytes) {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  if (error_ != kFileNone) return error_;
  if (write_faults::FailThisWrite()) {
    // As a full disk: part of the bytes went out.
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file_);
    error_ = FileCauseFromErrno(ENOSPC, false);
  } else if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = FileCauseFromErrno(errno, false);
  } else {
    state_->StartWriteback(file_, bytes.size());
  }
  return error_;
}

FileCause AtomicFileWriter::Flush() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  if (error_ == kFileNone && write_faults::FailThisWrite()) error_ = FileCauseFromErrno(ENOSPC, false);
  if (error_ == kFileNone && std::fflush(file_) != 0) error_ = FileCauseFromErrno(errno, false);
  if (error_ == kFileNone && ::fsync(::fileno(file_)) != 0) error_ = FileCauseFromErrno(errno, false);
  return error_;
}

FileCause AtomicFileWriter::Commit() {
  if (!file_) return error_ != kFileNone ? error_ : kFileInvalidHandle;
  FileCause cause = Flush();
  if (std::fclose(file_) != 0 && cause == kFileNone) cause = FileCauseFromErrno(errno, false);
  file_ = nullptr;
  if (cause == kFileNone && write_faults::FailThisReplace()) cause = FileCauseFromErrno(EACCES, true);
  if (cause == kFileNone &&
      ::renameat(state_->folder, state_->temp.c_str(), state_->folder, state_->name.c_str()) != 0) {
    cause = FileCauseFromErrno(errno, true);
  }
  if (cause == kFileNone) {
    temp_files::Unregister(state_->registration);
    state_->registration = -1;
    state_->temp.clear();
    // The rename itself reaches the disk with the folder; a folder that
    // cannot be synced (opened only as a path) still has the new file.
    (void)::fsync(state_->folder);
  }
  error_ = cause;
  Abandon();
  return cause;
}

void AtomicFileWriter::Abandon() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!state_->temp.empty()) {
    ::unlinkat(state_->folder, state_->temp.c_str(), 0);
    state_->temp.clear();
  }
  if (state_->registration >= 0) {
    temp_files::Unregister(state_->registration);
    state_->registration = -1;
  }
  if (state_->held >= 0) {
    ::close(state_->held);
    state_->held = -1;
  }
  if (state_->folder >= 0) {
    ::close(state_->folder);
    state_->folder = -1;
  }
  state_->name.clear();
}

}  // namespace colvane
