#include "platform/files/write_target_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/posix_error.h"

namespace colvane {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

FileCause ReadLink(const std::string& path, std::string& link) {
  link.assign(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return FileCauseFromErrno(errno, false);
    if (static_cast<std::size_t>(n) < link.size()) {
      link.resize(static_cast<std::size_t>(n));
      return kFileNone;
    }
    link.resize(link.size() * 2);
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);  // keeps the separator: "/" stays the root
}

}  // namespace

FileCause ResolveWriteTarget(const std::string& native_path, WriteTarget& target) {
  // NativePath gives "" for bytes that are not CP932: no file is guessed at.
  if (native_path.empty()) return kFileBadPath;
  std::string path = native_path;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return FileCauseFromErrno(errno, true);
      break;  // a file to be created; a missing folder fails when it is opened
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (hops == kMaxLinks) return kFileBadPath;
    std::string link;
    if (const FileCause cause = ReadLink(path, link); cause != kFileNone) return cause;
    if (link.empty()) return kFileBadPath;
    path = link.front() == '/' ? link : FolderOf(path) + link;
  }
  const std::size_t slash = path.rfind('/');
  target.path = path;
  target.name = slash == std::string::npos ? path : path.substr(slash + 1);
  target.folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  return target.name.empty() ? kFileBadPath : kFileNone;
}

}  // namespace colvane
