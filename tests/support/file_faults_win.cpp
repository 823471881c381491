/*
 * Gives the file-fault helpers their Windows form: FileSizeLimit keeps saved_ null so ok() is
 * false, UnwritableFile sets and clears the read-only attribute, and HeldOpen opens with no
 * sharing.
 */
#include <windows.h>

#include "support/file_faults.h"

namespace colvane::test {

struct FileSizeLimit::Saved {};

FileSizeLimit::FileSizeLimit(std::uint64_t) {}  // Windows has no such limit
FileSizeLimit::~FileSizeLimit() = default;

UnwritableFile::UnwritableFile(const std::filesystem::path& p) : path_(p) {
  // The read-only attribute stops administrators too.
  SetFileAttributesW(path_.c_str(), GetFileAttributesW(path_.c_str()) | FILE_ATTRIBUTE_READONLY);
}

UnwritableFile::~UnwritableFile() {
  SetFileAttributesW(path_.c_str(), GetFileAttributesW(path_.c_str()) & ~FILE_ATTRIBUTE_READONLY);
}

bool UnwritableFile::Holds() const {
  // Sharing reading and writing keeps this probe from failing merely because another handle that
  // shares those is open.
  const HANDLE h = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return h == INVALID_HANDLE_VALUE;
}

HeldOpen::HeldOpen(const std::filesystem::path& p) {
  // Share mode 0 makes every other open fail with a sharing violation until the destructor closes
  // the handle; a failed open leaves handle_ null and ok() false.
  const HANDLE h = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) handle_ = h;
}

HeldOpen::~HeldOpen() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

bool PermissionsStopThisProcess() { return true; }

}  // namespace colvane::test
