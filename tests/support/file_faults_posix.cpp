/*
 * Gives the file-fault helpers their POSIX form. FileSizeLimit lowers the RLIMIT_FSIZE soft limit
 * and ignores SIGXFSZ until it is destroyed. UnwritableFile drops write permission and, for root,
 * sets the Linux immutable flag through ioctl. HeldOpen opens nothing, so its ok() stays false.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "support/file_faults.h"

namespace colvane::test {

struct FileSizeLimit::Saved {
  rlimit limit{};
  void (*handler)(int) = SIG_DFL;
};

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  auto saved = std::make_unique<Saved>();
  // If the current limit cannot be read, saved_ stays null: ok() is false and the destructor
  // restores nothing.
  if (getrlimit(RLIMIT_FSIZE, &saved->limit) != 0) return;
  saved->handler = std::signal(SIGXFSZ, SIG_IGN);  // a refused write fails, it does not kill
  rlimit lower = saved->limit;
  // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
  // soft one back without privilege.
  lower.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &lower) != 0) {
    std::signal(SIGXFSZ, saved->handler);
    return;
  }
  saved_ = std::move(saved);
}

FileSizeLimit::~FileSizeLimit() {
  if (!saved_) return;
  // The limit is put back before the old handler returns, so no write can exceed the lowered limit
  // while SIGXFSZ may kill again.
  setrlimit(RLIMIT_FSIZE, &saved_->limit);
  std::signal(SIGXFSZ, saved_->handler);
}

namespace {

bool SetImmutable(const std::filesystem::path& p, bool on) {
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  // When FS_IOC_GETFLAGS fails the set is skipped and false comes back, so immutable_ stays false
  // and the destructor clears nothing.
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

UnwritableFile::UnwritableFile(const std::filesystem::path& p) : path_(p) {
  std::filesystem::permissions(p, std::filesystem::perms::owner_read |
                                      std::filesystem::perms::group_read |
                                      std::filesystem::perms::others_read);
  if (!PermissionsStopThisProcess()) immutable_ = SetImmutable(path_, true);
}

UnwritableFile::~UnwritableFile() {
  if (immutable_) SetImmutable(path_, false);
}

bool UnwritableFile::Holds() const {
  const int fd = ::open(path_.c_str(), O_RDWR);
  if (fd >= 0) ::close(fd);
  return fd < 0;
}

bool PermissionsStopThisProcess() { return ::geteuid() != 0; }

HeldOpen::HeldOpen(const std::filesystem::path&) {}  // no open here keeps others out
HeldOpen::~HeldOpen() = default;

}  // namespace colvane::test
