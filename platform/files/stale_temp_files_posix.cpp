// The sweep on POSIX: a live writer holds an flock on its temporary file
// (file_writer_posix.cpp) until the file has its final name; the kernel
// lets the lock go when the writer dies, however it dies.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/files/file.h"
#include "platform/files/stale_temp_files.h"

namespace colvane {
namespace {

// Removes `name` from the folder open as `dir_fd` when it is still the
// regular file `seen` and nobody holds it.
bool RemoveWhenUnheld(int dir_fd, const char* name, const struct stat& seen) {
  // O_NOFOLLOW and O_NONBLOCK: whatever took the name meanwhile is neither
  // followed nor waited on.
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat now {};
  if (::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == seen.st_dev &&
      now.st_ino == seen.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Held now by us: no writer has it, and none can take it back before
    // it is gone (a writer never reopens its temporary file).
    removed = ::unlinkat(dir_fd, name, 0) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

int SweepStaleTempFiles(std::string_view cp932_folder, std::chrono::seconds min_age) {
  const std::string native = cp932_folder.empty() ? std::string(".") : NativePath(cp932_folder);
  if (native.empty()) return 0;
  const int dir_fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return 0;
  // The listing takes its own descriptor; dir_fd stays for the files' calls.
  const int list_fd = ::dup(dir_fd);
  DIR* dir = list_fd < 0 ? nullptr : ::fdopendir(list_fd);
  if (!dir) {
    if (list_fd >= 0) ::close(list_fd);
    ::close(dir_fd);
    return 0;
  }
  const std::time_t now = std::time(nullptr);
  int removed = 0;
  while (const struct dirent* entry = ::readdir(dir)) {
    if (!IsOurTempFileName(entry->d_name)) continue;
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    // A clock set back makes every file young: nothing is removed then.
    if (now - st.st_mtime < min_age.count()) continue;
    if (RemoveWhenUnheld(dir_fd, entry->d_name, st)) ++removed;
  }
  ::closedir(dir);
  ::close(dir_fd);
  return removed;
}

}  // namespace colvane
