/*
 * Looks a path up with stat, which follows links, and reports whether it is a folder or regular
 * file with its size, or the cause from errno. An empty path is refused before any system call.
 */
#include "platform/files/path_status.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/file.h"

namespace colvane {

PathStatus StatPath(std::string_view cp932_path) {
  PathStatus status;
  if (cp932_path.empty()) {
    status.cause = kFileBadPath;
    return status;
  }
  struct stat st {};
  if (::stat(NativePath(cp932_path).c_str(), &st) != 0) {
    status.cause = FileCauseFromErrno(errno, false);
    return status;
  }
  status.folder = S_ISDIR(st.st_mode);
  status.regular_file = S_ISREG(st.st_mode);
  if (status.regular_file) status.size = static_cast<std::uint64_t>(st.st_size);
  return status;
}

}  // namespace colvane
