/*
 * Answers the folder questions on POSIX. The program folder comes from /proc/self/exe, the data
 * home from the environment and the user database, and folder checks from stat and access.
 * CreateFolders builds a chain of folders with mkdir, one prefix at a time. UserDataHome and
 * CreateFolders share the helpers in the unnamed namespace, and nothing is kept between calls.
 */
#include "platform/system/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/file.h"
#include "platform/files/posix_error.h"

namespace colvane::folders {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// HOME is used even when it is relative, and UserDataHome then rejects it. The user database is
// asked only when HOME is unset or empty.
std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  const struct passwd* pw = ::getpwuid(::getuid());
  return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

// A lone "/" is kept, so the root never shrinks to an empty path.
void DropTrailingSlashes(std::string& path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
}

}  // namespace

char Separator() { return '/'; }

std::string ProgramFolder() {
  std::string exe(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
  // A result that fills the whole 4096-byte buffer may have been cut short, so it counts as
  // unknown, like a failed readlink.
  if (n <= 0 || static_cast<std::size_t>(n) >= exe.size()) return std::string();
  exe.resize(static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return std::string();
  // A program right under the root, "/prog", gives "/" rather than an empty folder.
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string InstalledProgramFolder() { return COLVANE_INSTALL_BINDIR; }

bool TakesNewFiles(std::string_view dir) {
  const std::string path(dir);
  return ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool IsRegularFile(std::string_view path) {
  struct stat st {};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFolder(std::string_view a, std::string_view b) {
  struct stat sa {}, sb {};
  if (::stat(std::string(a).c_str(), &sa) != 0 || ::stat(std::string(b).c_str(), &sb) != 0) return false;
  // Device and inode together match one folder under any alias or link. Only a needs the folder
  // check, because equal identities make b the same object.
  return S_ISDIR(sa.st_mode) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string UserDataHome() {
  // XDG base directory rules: a relative XDG_DATA_HOME is invalid
  // and ignored, as is an empty one.
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data.front() != '/') {
    std::string home = HomeFolder();
    if (home.empty() || home.front() != '/') return std::string();
    DropTrailingSlashes(home);
    // With HOME "/home/u//" this gives "/home/u/.local/share". A home of "/" gives "/.local/share"
    // rather than "//.local/share".
    data = (home == "/" ? std::string() : home) + "/.local/share";
  }
  DropTrailingSlashes(data);
  return data;
}

std::string UserDataHomeHelp(std::string_view sub) {
  const std::string s(sub);
  return "$XDG_DATA_HOME/" + s + " (by default ~/.local/share/" + s + ")";
}

std::string_view UserDataHomeMissing() {
  return "neither XDG_DATA_HOME nor a home folder is known";
}

FileCause CreateFolders(std::string_view dir) {
  std::string path(dir);
  DropTrailingSlashes(path);
  if (path.empty()) return kFileBadPath;
  // Each prefix in turn, from the root down; a prefix that exists (as a
  // folder or as a link to one) is passed over.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    // The search starts at 1 to pass over a leading slash. For "/a/b" the prefixes are "/a" and
    // then, once end is npos, "/a/b"; a relative "a/b" gives "a" and then "a/b".
    const std::string prefix = path.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0) {
      const int err = errno;
      struct stat st {};
      if (err != EEXIST) return FileCauseFromErrno(err, true);
      // EEXIST from a file, or from a link that leads nowhere, is a bad path, not success.
      if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kFileBadPath;
    }
    if (end == std::string::npos) return kFileNone;
  }
}

}  // namespace colvane::folders
