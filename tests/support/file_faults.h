// Real failures of the file system for tests, made in the way each system
// allows: no mocks, the operating system itself refuses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace colvane::test {

// Limits the size of any file this process writes, for one scope; a write
// past the limit fails as on a full disk. POSIX has a per-process limit
// (which stops root as well); Windows has none, and ok() is false there.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return saved_ != nullptr; }

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Makes a file impossible to open for writing, for one scope: read-only
// permissions (the read-only attribute on Windows), and for root, whom
// permissions do not stop, the immutable attribute where the file system
// has one.
class UnwritableFile {
 public:
  explicit UnwritableFile(const std::filesystem::path& p);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;
  // True when opening the file for writing now fails.
  bool Holds() const;

 private:
  std::filesystem::path path_;
  bool immutable_ = false;
};

// Holds a file open the way a spreadsheet program holds what it has open:
// sharing it with nobody, for one scope. Only Windows has such opens;
// elsewhere ok() is false.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& p);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool ok() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// False where this process may write whatever permissions say (root).
bool PermissionsStopThisProcess();

}  // namespace colvane::test
