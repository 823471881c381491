// Reading takes regular files and refuses anything else without waiting on
// it: a FIFO with no writer would hold the reader for ever, and a device
// such as /dev/zero has neither an end nor a first line. A pipe is read
// only where the caller asks for it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(FileRead, OnlyRegularFilesAreRead) {
  TempDir dir;
  dir.Write("data.csv", "a,b\r\nc\r\n");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "zero");
  fs::create_directory(dir.path() / "folder");
  const struct {
    const char* name;
    int whole;         // what ReadWholeFile gives
    bool head;         // whether ReadFileHead reads it
    FileKind kind;
  } cases[] = {
      {"data.csv", kFileNone, true, FileKind::kRegular},
      {"fifo", kFileAccessDenied, false, FileKind::kOther},
      {"zero", kFileAccessDenied, false, FileKind::kOther},
      {"folder", kFileBadPath, false, FileKind::kDirectory},
      {"missing", kFileNotFound, false, FileKind::kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    EXPECT_EQ(GetFileKind(path), c.kind);
    std::string bytes = "left over";
    EXPECT_EQ(ReadWholeFile(path, bytes), c.whole);
    EXPECT_EQ(bytes, c.whole == kFileNone ? "a,b\r\nc\r\n" : "");
    std::string head = "left over";
    EXPECT_EQ(ReadFileHead(path, 4, head) == kFileNone, c.head);
    EXPECT_EQ(head, c.head ? "a,b\r" : "");
  }
  // The stored files' reader, which creates a missing file, refuses alike.
  std::string bytes;
  EXPECT_EQ(ReadWholeFileCreatingIfMissing(dir.File("fifo"), bytes), kFileAccessDenied);
  EXPECT_EQ(fs::status(dir.path() / "fifo").type(), fs::file_type::fifo);
}

TEST(FileRead, APipeIsReadWhereAnyFileWillDo) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const bool ok = fd >= 0 && ::write(fd, "{\"name\":1}\n", 11) == 11;
    ::_exit(ok ? 0 : 1);
  }
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(dir.File("fifo"), bytes, ReadKinds::kAny), kFileNone);
  EXPECT_EQ(bytes, "{\"name\":1}\n");
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace colvane
