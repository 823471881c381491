#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files/file.h"
#include "platform/files/posix_error.h"
#include "platform/system/file_lock.h"

namespace colvane {

namespace {

// How often a held lock is tried again while waiting: short next to a
// person's patience, long next to one read-modify-write of a job list.
constexpr std::chrono::milliseconds kRetryEvery{20};

// The mode a new lock file gets: the owner's read and write, and for the
// group and others what the guarded file or the folder grants them, so
// that whoever may change the one may open the other. (The file is empty:
// reading it tells no one anything.)
mode_t SharedMode(const std::string& native_lock, std::string_view cp932_guarded) {
  mode_t mode = 0600;
  struct stat st {};
  if (!cp932_guarded.empty() && ::stat(NativePath(cp932_guarded).c_str(), &st) == 0) {
    mode |= st.st_mode & 0066;
  }
  const std::size_t slash = native_lock.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : native_lock.substr(0, slash + 1);
  if (::stat(folder.c_str(), &st) == 0) mode |= st.st_mode & 0066;
  return mode;
}

}  // namespace

FileCause FileLock::Lock(std::string_view cp932_lock_path, std::chrono::milliseconds wait,
                   std::string_view cp932_guarded) {
  Unlock();
  if (cp932_lock_path.empty()) return kFileBadPath;
  const std::string native = NativePath(cp932_lock_path);
  // O_NOFOLLOW: a link planted in the folder must not make us create or hold
  // a file elsewhere. O_NONBLOCK: a FIFO in its place must not hang the open.
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(native.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    // Made here: the umask is no one else's business.
    (void)::fchmod(fd, SharedMode(native, cp932_guarded));
  } else if (errno == EEXIST) {
    fd = ::open(native.c_str(), kFlags);
  }
  if (fd < 0) return errno == ELOOP ? kFileAccessDenied : FileCauseFromErrno(errno, true);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kFileAccessDenied;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle_ = fd;
      return kFileNone;
    }
    const int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return err == EWOULDBLOCK ? kFileLockViolation : FileCauseFromErrno(err, false);
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}

void FileLock::Unlock() {
  if (handle_ == kNoHandle) return;
  // Closing the only descriptor of the open file releases the lock.
  ::close(static_cast<int>(handle_));
  handle_ = kNoHandle;
}

}  // namespace colvane
