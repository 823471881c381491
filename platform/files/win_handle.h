// Inside the Windows platform layer only: the handle and the sharing mode
// that the readers, the writer and link resolution share.
#pragma once

#include <windows.h>

#include <string>

namespace colvane {

// Readers let others read, write and rename the file meanwhile, as a POSIX
// open does: a CSV file left open in another program can still be read.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes the handle on every way out.
class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// Opened with no access rights: follows links and never meets a sharing mode.
inline HANDLE OpenForLooking(const std::wstring& name) {
  return CreateFileW(name.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace colvane
