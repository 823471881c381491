/*
 * Starts colvane-cli with posix_spawn and waits for it, with standard input on /dev/null and
 * standard output and error on files or, for one variant, standard error on a pseudo-terminal.
 * FileActions collects the opens and the folder change the child performs before it runs the
 * program. Spawn builds argv from the program path and the arguments, and Wait reaps the child and
 * turns its status into an exit code. RunCli lends RunCliWithStdout a temporary stdout file and
 * reads it back afterwards. Text needs no conversion here, so each text field equals its raw
 * field.
 */
#include "support/cli_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "support/test_support.h"

// Passed to posix_spawn so that the child inherits the test's own environment.
extern char** environ;

namespace colvane::test {

namespace {

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  // The 0600 mode only matters when O_CREAT makes a new file.
  void Open(int fd, const std::string& path, int flags) {
    Check(posix_spawn_file_actions_addopen(&actions_, fd, path.c_str(), flags, 0600));
  }
  void ChDir(const std::filesystem::path& dir) {
    // Callers add this after the opens, and file actions run in order, so relative stdout and
    // stderr paths are resolved against the test's folder, not `cwd`.
    if (!dir.empty()) Check(posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str()));
  }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  static void Check(int rc) {
    if (rc != 0) throw std::runtime_error("posix_spawn_file_actions failed");
  }
  posix_spawn_file_actions_t actions_;
};

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
            const FileActions& actions) {
  // argv points into these strings' buffers, so `owned` must outlive the spawn; argv[0] is the
  // program path itself.
  std::vector<std::string> owned{program.string()};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn reports failure through its return value, not through errno.
  if (posix_spawn(&pid, owned.front().c_str(), actions.get(), nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + program.string());
  }
  return pid;
}

// A child ended by a signal has no exit status, so it gives -1.
int StatusOf(int wait_status) { return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1; }

int Wait(pid_t pid) {
  int ws = 0;
  // Retried on EINTR so that a signal arriving in the test process does not lose the child's
  // status.
  while (waitpid(pid, &ws, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return StatusOf(ws);
}

}  // namespace

std::filesystem::path CliProgram() { return COLVANE_CLI_PATH; }

std::string FromSystemText(std::string_view text) { return std::string(text); }

CliResult RunCli(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::filesystem::path& program) {
  TempDir io;
  const std::string out_path = (io.path() / "stdout").string();
  CliResult r = RunCliWithStdout(args, out_path, cwd, program);
  r.out = r.raw_out = ReadFileBytes(out_path);
  return r;
}

CliResult RunCliWithStdout(const std::vector<std::string>& args, const std::string& stdout_path,
                           const std::filesystem::path& cwd, const std::filesystem::path& program) {
  TempDir io;
  const std::string err_path = (io.path() / "stderr").string();
  FileActions actions;
  actions.Open(0, "/dev/null", O_RDONLY);
  // O_TRUNC empties a reused file or device, so earlier content never mixes with this run's
  // output.
  actions.Open(1, stdout_path, O_WRONLY | O_CREAT | O_TRUNC);
  actions.Open(2, err_path, O_WRONLY | O_CREAT | O_TRUNC);
  actions.ChDir(cwd);
  CliResult r;
  r.status = Wait(Spawn(program.empty() ? CliProgram() : program, args, actions));
  r.err = r.raw_err = ReadFileBytes(err_path);
  return r;
}

bool CanRunOnTerminal() { return true; }

std::string FullDevice() { return "/dev/full"; }

CliResult RunCliOnTerminal(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  // O_NOCTTY keeps the test process from taking the terminal as its controlling terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string slave = ptsname(master);
  TempDir io;
  const std::string out_path = (io.path() / "stdout").string();
  FileActions actions;
  actions.Open(0, "/dev/null", O_RDONLY);
  actions.Open(1, out_path, O_WRONLY | O_CREAT | O_TRUNC);
  actions.Open(2, slave, O_RDWR | O_NOCTTY);
  actions.ChDir(cwd);
  const pid_t pid = Spawn(CliProgram(), args, actions);

  // Read while the program runs: a full terminal buffer would block it.
  CliResult r;
  int ws = 0;
  bool exited = false;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    // While the child runs, each poll waits up to 50 ms; after it exits, a zero timeout drains
    // what is left without blocking.
    const int ready = poll(&p, 1, exited ? 0 : 50);
    if (ready > 0 && (p.revents & POLLIN) != 0) {
      char buf[4096];
      // A read of zero or an error falls through to the exit check instead of ending the loop.
      const ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) {
        r.err.append(buf, static_cast<std::size_t>(n));
        continue;
      }
    }
    // The loop breaks only after exit has been seen and a later poll found nothing to read, so
    // `ws` is always set.
    if (exited) break;  // drained: nothing more to read
    if (waitpid(pid, &ws, WNOHANG) == pid) exited = true;
  }
  close(master);
  r.status = StatusOf(ws);
  r.out = ReadFileBytes(out_path);
  return r;
}

}  // namespace colvane::test
