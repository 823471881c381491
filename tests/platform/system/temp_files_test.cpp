// A temporary file does not outlive the signals that end a process from the
// terminal or the system: the process ends as the signal says, the old file
// is whole, and nothing else is left in its folder. The signals are real,
// raised in a forked child while its replacement is half-written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "support/test_support.h"

namespace colvane {
namespace {

using test::TempDir;

std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return status;
}

bool IgnoredHere(int sig) {
  struct sigaction current {};
  ::sigaction(sig, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
}

TEST(TempFiles, SignalMidWriteRemovesTheTemporaryFileAndEndsTheProcess) {
  const struct {
    int sig;
    const char* name;
  } cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Under nohup the signal stays ignored, as it must (the command-line
    // tests show that); there is nothing to end the process here.
    if (IgnoredHere(c.sig)) continue;
    TempDir dir;
    dir.Write("target.csv", "old bytes");
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      AtomicFileWriter writer;
      if (writer.Open(dir.File("target.csv")) != kFileNone) ::_exit(10);
      if (writer.Write(std::string(1 << 20, 'x')) != kFileNone) ::_exit(11);
      if (Entries(dir).size() != 2) ::_exit(12);  // the temporary file is there
      ::raise(c.sig);
      ::_exit(13);  // the signal ends the process before this
    }
    const int status = WaitFor(pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.sig);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.csv"});
    EXPECT_EQ(dir.Read("target.csv"), "old bytes");
  }
}

TEST(TempFiles, ExitLeavesNoTemporaryFile) {
  TempDir dir;
  dir.Write("target.csv", "old bytes");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Never destroyed (and still reachable, for the leak checker): only the
    // exit can remove the file.
    static AtomicFileWriter* writer = nullptr;
    writer = new AtomicFileWriter;
    if (writer->Open(dir.File("target.csv")) != kFileNone) ::_exit(10);
    if (writer->Write("new bytes") != kFileNone) ::_exit(11);
    std::exit(0);
  }
  const int status = WaitFor(pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.csv"});
  EXPECT_EQ(dir.Read("target.csv"), "old bytes");
}

// A forked child inherits the list of temporary files; its end must not
// take its parent's half-written file away.
TEST(TempFiles, ChildThatEndsLeavesItsParentsFileAlone) {
  TempDir dir;
  dir.Write("target.csv", "old bytes");
  AtomicFileWriter writer;
  ASSERT_EQ(writer.Open(dir.File("target.csv")), kFileNone);
  // Nothing is written before the children are made: an exit flushes the
  // buffers it inherited into the shared file.
  for (bool by_signal : {false, true}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (by_signal) ::raise(SIGTERM);
      std::exit(0);
    }
    WaitFor(pid);
  }
  ASSERT_EQ(writer.Write("new bytes"), kFileNone);
  ASSERT_EQ(writer.Commit(), kFileNone);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"target.csv"});
  EXPECT_EQ(dir.Read("target.csv"), "new bytes");
}

}  // namespace
}  // namespace colvane
