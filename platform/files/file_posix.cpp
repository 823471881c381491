#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/files/posix_error.h"
#include "platform/files/write_target_posix.h"

namespace colvane {

namespace {

// Reads straight into the string's own buffer: a large input is not copied
// a second time through a bounce buffer.
// At most `limit` bytes are read.
FileCause ReadFd(int fd, const struct stat& st, std::string& out, std::size_t limit) {
  out.clear();
  std::size_t capacity = 1 << 16;
  if (S_ISREG(st.st_mode) && st.st_size > 0) {
    capacity = static_cast<std::size_t>(st.st_size) + 1;  // +1 sees the end at once
  }
  capacity = std::min(capacity, limit);
  std::size_t used = 0;
  out.resize(capacity);
  while (used < limit) {
    if (used == out.size()) out.resize(std::min(out.size() * 2, limit));
    const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();
      return FileCauseFromErrno(errno, false);
    }
    used += static_cast<std::size_t>(n);
  }
  out.resize(used);
  return kFileNone;
}

// Closes the descriptor on every way out, a std::bad_alloc included.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileCause ReadWith(std::string_view cp932_path, std::string& out, int flags, ReadKinds kinds,
             std::size_t limit = SIZE_MAX) {
  out.clear();
  // "" for an empty path or bytes that are not CP932: no file is guessed at.
  const std::string native = NativePath(cp932_path);
  if (native.empty()) return kFileBadPath;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before the
  // file could be looked at and refused.
  const int nonblock = kinds == ReadKinds::kRegularFile ? O_NONBLOCK : 0;
  const Fd fd(::open(native.c_str(), flags | nonblock | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd.get() < 0) return FileCauseFromErrno(errno, (flags & O_CREAT) != 0);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FileCauseFromErrno(errno, false);
  if (S_ISDIR(st.st_mode)) return kFileBadPath;
  if (kinds == ReadKinds::kRegularFile && !S_ISREG(st.st_mode)) return kFileAccessDenied;
  return ReadFd(fd.get(), st, out, limit);
}

}  // namespace

FileCause ReadWholeFile(std::string_view cp932_path, std::string& out, ReadKinds kinds) {
  return ReadWith(cp932_path, out, O_RDONLY, kinds);
}

FileCause ReadWholeFileCreatingIfMissing(std::string_view cp932_path, std::string& out) {
  return ReadWith(cp932_path, out, O_RDONLY | O_CREAT, ReadKinds::kRegularFile);
}

FileCause ReadFileHead(std::string_view cp932_path, std::size_t max_bytes, std::string& out) {
  return ReadWith(cp932_path, out, O_RDONLY, ReadKinds::kRegularFile, max_bytes);
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

FileCause FileReader::Open(std::string_view cp932_path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_hint_ = 0;
  const std::string native = NativePath(cp932_path);
  if (native.empty()) return kFileBadPath;
  // Regular files only, and without waiting on a FIFO to find out (as
  // ReadWholeFile).
  fd_ = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) return FileCauseFromErrno(errno, false);
  struct stat st {};
  FileCause cause = kFileNone;
  if (::fstat(fd_, &st) != 0) {
    cause = FileCauseFromErrno(errno, false);
  } else if (S_ISDIR(st.st_mode)) {
    cause = kFileBadPath;
  } else if (!S_ISREG(st.st_mode)) {
    cause = kFileAccessDenied;
  }
  if (cause != kFileNone) {
    ::close(fd_);
    fd_ = -1;
    return cause;
  }
  if (st.st_size > 0) size_hint_ = static_cast<std::uint64_t>(st.st_size);
  return kFileNone;
}

FileCause FileReader::Read(char* dst, std::size_t size, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return kFileInvalidHandle;
  for (;;) {
    const ssize_t n = ::read(fd_, dst, size);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return kFileNone;
    }
    if (errno != EINTR) return FileCauseFromErrno(errno, false);
  }
}

FileCause FileReader::Rewind() {
  if (fd_ < 0) return kFileInvalidHandle;
  return ::lseek(fd_, 0, SEEK_SET) == 0 ? kFileNone : FileCauseFromErrno(errno, false);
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
  status.modified = static_cast<std::int64_t>(st.st_mtime);
  return status;
}

bool MayRead(std::string_view cp932_path) {
  const std::string native = NativePath(cp932_path);
  return !native.empty() && ::access(native.c_str(), R_OK) == 0;
}

bool MayWriteIn(std::string_view cp932_folder) {
  const std::string native = NativePath(cp932_folder);
  return !native.empty() && ::access(native.c_str(), W_OK | X_OK) == 0;
}

}  // namespace colvane
