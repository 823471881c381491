// Real failures of the file system for tests, made in the way each system
// allows: no mocks, the operating system itself refuses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/files/write_faults.h"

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

// Makes this process's file writers fail at a step of their own, for one
// scope (platform/files/write_faults.h): the `nth_write`-th write refused
// as on a full disk after part of its bytes went out, the `nth_replace`-th
// replace of a target refused as the system refuses one; 0 leaves that
// step alone. The same on every system, where FileSizeLimit has no
// Windows form.
class FailingWriterSteps {
 public:
  FailingWriterSteps(int nth_write, int nth_replace) { write_faults::Arm(nth_write, nth_replace); }
  ~FailingWriterSteps() { write_faults::Disarm(); }
  FailingWriterSteps(const FailingWriterSteps&) = delete;
  FailingWriterSteps& operator=(const FailingWriterSteps&) = delete;
};

// False where this process may write whatever permissions say (root).
bool PermissionsStopThisProcess();

// Makes a file or folder look last written `hours` ago, as what a writer
// left long before. On Windows only its attributes are opened, which a
// writer that shares nothing (but deletion) still lets another do. False
// when the time could not be set.
bool MakeOld(const std::filesystem::path& p, int hours);

}  // namespace colvane::test
