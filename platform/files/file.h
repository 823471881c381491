// Files with the failure causes the messages of the system know. Paths are
// CP932 byte text; they are handed to the operating system under their
// native name (UTF-8 here).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file_cause.h"
#include "platform/files/native_path.h"

namespace colvane {

// What a path names, its symbolic links followed.
enum class FileKind {
  kMissing,  // nothing, or nothing that can be examined
  kRegular,
  kDirectory,
  kOther,  // a FIFO, a device, a socket
};
FileKind GetFileKind(std::string_view cp932_path);

// Whether two paths lead to the same file: an existing file by its identity
// (so hard links and symbolic links are seen through), a file yet to be
// made by its folder and name.
bool IsSameFile(std::string_view cp932_a, std::string_view cp932_b);

// What a path names, looked up without opening it: a FileCause (kFileNone
// when the path names something, kFileNotFound when nothing is there,
// another cause when the look-up itself failed), the kind and the size.
struct PathStatus {
  FileCause cause = kFileNone;
  bool folder = false;
  bool regular_file = false;
  std::uint64_t size = 0;  // of a regular file
  std::int64_t modified = 0;  // last change, seconds since 1970-01-01 UTC
};

// Follows symbolic links. A CP932 path without a native form fails with
// kFileBadPath.
PathStatus StatPath(std::string_view cp932_path);

// Whether this process may use a path, asked of the operating system
// without opening anything: may read the file; may create and replace
// files in the folder.
bool MayRead(std::string_view cp932_path);
bool MayWriteIn(std::string_view cp932_folder);

// The files a read takes. Inputs and stored files must be regular files: a
// FIFO would keep the reader waiting and a device may never end. kAny also
// takes a pipe (a document handed over on standard input).
enum class ReadKinds { kRegularFile, kAny };

// Reads a whole file into `out`. Returns a FileCause (kFileNone on success);
// a folder is a bad path and, for kRegularFile, any other file that is not
// regular is refused as kFileAccessDenied without waiting on it. A file too
// large for the memory left throws std::bad_alloc.
FileCause ReadWholeFile(std::string_view cp932_path, std::string& out,
                  ReadKinds kinds = ReadKinds::kRegularFile);

// As ReadWholeFile, but a missing file is first created empty (the behaviour
// of the job file and job list readers, which open "create if missing").
FileCause ReadWholeFileCreatingIfMissing(std::string_view cp932_path, std::string& out);

// The first `max_bytes` bytes of a file (all of it when it is shorter).
// Returns a FileCause (kFileNone on success); what is not a regular file is
// refused as ReadWholeFile refuses it, without waiting on it.
FileCause ReadFileHead(std::string_view cp932_path, std::size_t max_bytes, std::string& out);

// A file read from its start in pieces, for inputs too large to be wanted
// whole in memory at once. Read() and Rewind() return a FileCause.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Takes regular files only: a folder is a bad path, a FIFO or a device
  // kFileAccessDenied (found out without waiting on it).
  FileCause Open(std::string_view cp932_path);
  // Reads up to `size` bytes into `dst`; `got` is 0 only at the end.
  FileCause Read(char* dst, std::size_t size, std::size_t& got);
  // Back to the first byte, for a second pass over the same file.
  FileCause Rewind();
  // The size when it was opened (0 when it is not known).
  std::uint64_t SizeHint() const { return size_hint_; }

 private:
  int fd_ = -1;  // a C runtime descriptor, on every system
  std::uint64_t size_hint_ = 0;
};

// Removes a file (not a folder). Returns a FileCause; a file that is not
// there is kFileNotFound.
FileCause RemoveFile(std::string_view cp932_path);

// Sets up, once, what keeps files safe when the process is stopped:
// temporary files are removed by SIGINT, SIGTERM and SIGHUP, and a file size
// limit makes a write fail instead of raising SIGXFSZ. Writers do this
// themselves; a program calls it at its start so that its standard output
// meets a size limit as an error too.
void InstallFileSignalHandlers();

// What AtomicFileWriter::Open would meet at `cp932_path`, found by the same
// steps short of making the temporary file, so that nothing is made or
// changed: the links followed, what is at the path (a folder, a FIFO or a
// device, a file marked read-only or held by a program that shares it with
// nobody), a name too long for a folder entry, and the folder the new file
// is made in (missing, not a folder, or taking no new file).
struct ReplaceCheck {
  FileCause cause = kFileNone;  // the FileCause Open would return; kFileNone: it would open
  bool in_folder = false;  // the cause lies with the folder, not with the file
  std::string folder;      // CP932: that folder, links followed ("" when it has no CP932 form)
};
ReplaceCheck CheckReplace(std::string_view cp932_path);

// Writes a file so that it is never seen half-written: the bytes go to a
// temporary file in the same folder, which replaces the target only on
// Commit(). A writer destroyed without a successful Commit() removes its
// temporary file and leaves the target as it was.
//
// What is replaced is the file the path leads to: a symbolic link is
// followed and stays a link to the new file. A target that is not a regular
// file (a FIFO, a device) is never replaced. The replacement keeps the old
// file's mode, and its owner and group where the process may set them. The
// temporary file has a short name of its own, so it fits wherever the
// target's name does, and it is removed when SIGINT, SIGTERM or SIGHUP end
// the process; a file size limit is an ordinary write failure.
class AtomicFileWriter {
 public:
  AtomicFileWriter();
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Returns a FileCause. A target that exists but may not be written, or
  // that is not a regular file, fails with kFileAccessDenied, as opening it
  // for writing would.
  FileCause Open(std::string_view cp932_path);
  FileCause Write(std::string_view bytes);
  // Writes out what is buffered and syncs the temporary file, so that a
  // full disk is known before anything is replaced: a change of several
  // files flushes them all first, then commits them. Returns a FileCause.
  FileCause Flush();
  // Flushes, syncs and renames over the target. Returns a FileCause.
  FileCause Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

 private:
  // How the system names the target and the temporary file and keeps the
  // latter's registration for the signal handlers; each system's writer
  // defines it.
  struct State;

  std::FILE* file_ = nullptr;  // the temporary file
  FileCause error_ = kFileNone;
  std::unique_ptr<State> state_;
};

}  // namespace colvane
