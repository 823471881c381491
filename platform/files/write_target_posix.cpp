#include "platform/files/write_target_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/files/file.h"

namespace colvane {
namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

int ReadLink(const std::string& path, std::string& link) {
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

int ResolveWriteTarget(const std::string& native_path, WriteTarget& target) {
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
    if (const int cause = ReadLink(path, link); cause != kFileNone) return cause;
    if (link.empty()) return kFileBadPath;
    path = link.front() == '/' ? link : FolderOf(path) + link;
  }
  const std::size_t slash = path.rfind('/');
  target.path = path;
  target.name = slash == std::string::npos ? path : path.substr(slash + 1);
  target.folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  return target.name.empty() ? kFileBadPath : kFileNone;
}

FileKind GetFileKind(std::string_view cp932_path) {
  struct stat st {};
  if (cp932_path.empty() || ::stat(NativePath(cp932_path).c_str(), &st) != 0) {
    return FileKind::kMissing;
  }
  if (S_ISREG(st.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

namespace {

// An existing file is known by its device and inode; a file yet to be made
// by its folder's device and inode and its name there.
struct Place {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
  bool operator==(const Place&) const = default;
};

bool PlaceOf(std::string_view cp932_path, Place& place) {
  WriteTarget target;
  if (cp932_path.empty() || ResolveWriteTarget(NativePath(cp932_path), target) != kFileNone) {
    return false;
  }
  struct stat st {};
  if (::stat(target.path.c_str(), &st) == 0) {
    place = {true, st.st_dev, st.st_ino, {}};
    return true;
  }
  if (::stat(target.folder.c_str(), &st) != 0) return false;
  place = {false, st.st_dev, st.st_ino, target.name};
  return true;
}

}  // namespace

bool IsSameFile(std::string_view cp932_a, std::string_view cp932_b) {
  Place a;
  Place b;
  if (PlaceOf(cp932_a, a) && PlaceOf(cp932_b, b)) return a == b;
  // Where neither can be found, only the same text is surely the same file.
  return !cp932_a.empty() && cp932_a == cp932_b;
}

}  // namespace colvane
