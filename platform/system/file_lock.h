// An exclusive advisory lock held through a lock file. The operating system
// releases it when its holder ends, however it ends: a program that crashes
// never leaves the lock behind, which a lock that is a file's mere existence
// would. Advisory: it holds off only the programs that take the same lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/files/file_cause.h"

namespace colvane {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens `cp932_lock_path`, creating it empty when missing, and waits up to
  // `wait` for the lock. Returns a FileCause: kFileNone once it is held,
  // kFileLockViolation when another holder kept it the whole time. A lock
  // file that is a symbolic link or not a regular file is refused
  // (kFileAccessDenied) rather than followed or opened.
  //
  // Everyone who changes the guarded file must be able to open the lock
  // file: one made here grants the group and others what `cp932_guarded`
  // (the file it guards) or its folder grants them (a group-writable team
  // folder gives the group read and write), whatever the umask of the one
  // who happened to make it.
  FileCause Lock(std::string_view cp932_lock_path, std::chrono::milliseconds wait,
           std::string_view cp932_guarded = {});
  void Unlock();
  bool Held() const { return handle_ != kNoHandle; }

 private:
  static constexpr std::intptr_t kNoHandle = -1;
  std::intptr_t handle_ = kNoHandle;  // a file descriptor, or a Windows HANDLE
};

}  // namespace colvane
