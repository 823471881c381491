/*
 * Runs the command-line program as a child process for the tests on POSIX systems. Each Child
 * forks, sends the child's standard output and error to files in its own temporary folder, resets
 * signal handling, the signal mask and resource limits from a ProcessSetup, and execs the program
 * with the given arguments. The parent waits for the child and reads both files back into a
 * ProcessResult, and the destructor kills and reaps a child that was never waited for.
 * RunCliSignalledMidWrite polls a folder for a temporary file, stops the child with SIGSTOP so it
 * can look again without a race, and sends the chosen signal only while that file is still there.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/files/temp_name.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

namespace colvane::test {

namespace {

class Child {
 public:
  Child(const std::vector<std::string>& args, const ProcessSetup& setup) {
    out_path_ = (io_.path() / "stdout").string();
    err_path_ = (io_.path() / "stderr").string();
    const std::string program = CliProgram().string();
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // `argv` points into the strings of `owned`, which stay alive until the child has called exec.
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) Exec(program, argv.data(), setup);  // never returns
  }
  ~Child() {
    // SIGKILL followed by a blocking wait means no child outlives this object unreaped.
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      Wait(0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }

  // waitpid with `flags`; true when the child has ended.
  bool Wait(int flags) {
    int status = 0;
    pid_t r;
    // Retries on EINTR. With WNOHANG, a child still running returns 0, which gives false.
    while ((r = ::waitpid(pid_, &status, flags)) < 0 && errno == EINTR) {
    }
    if (r != pid_) return false;
    if (WIFSTOPPED(status)) return false;
    reaped_ = true;
    status_ = status;
    return true;
  }

  // Stops the child; false when it had ended instead.
  bool Stop() {
    ::kill(pid_, SIGSTOP);
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, WUNTRACED)) < 0 && errno == EINTR) {
    }
    if (r == pid_ && WIFSTOPPED(status)) return true;
    // If waitpid reports an end instead of a stop, the child counts as reaped, so Result does not
    // wait again.
    reaped_ = r == pid_;
    status_ = status;
    return false;
  }

  ProcessResult Result() {
    if (!reaped_) Wait(0);
    ProcessResult r;
    r.wait_status = status_;
    r.out = ReadFileBytes(out_path_);
    r.err = ReadFileBytes(err_path_);
    return r;
  }

 private:
  // Between fork and exec: only calls that are safe there.
  [[noreturn]] void Exec(const std::string& program, char** argv, const ProcessSetup& setup) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (setup.stdout_closed) ::close(1);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
      // Only SIGHUP may be ignored. The other signals go back to their default, so an ignored
      // disposition in the test process does not carry over through exec.
      action.sa_handler = sig == SIGHUP && setup.ignore_hangup ? SIG_IGN : SIG_DFL;
      ::sigaction(sig, &action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const rlimit fsize{setup.file_size_limit, setup.file_size_limit};
    const rlimit as{setup.address_space_limit, setup.address_space_limit};
    if (setup.file_size_limit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &fsize);
    // A limit is set only when the setup gives a finite value.
    if (setup.address_space_limit != RLIM_INFINITY) ::setrlimit(RLIMIT_AS, &as);
    ::execv(program.c_str(), argv);
    ::_exit(127);
  }

  TempDir io_;
  std::string out_path_;
  std::string err_path_;
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace

bool ProcessResult::exited(int status) const {
  return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

bool ProcessResult::killed_by(int sig) const {
  return WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == sig;
}

bool HoldsTemporaryFile(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(kTempFilePrefix) && name.ends_with(kTempFileSuffix)) {
      return true;
    }
  }
  return false;
}

ProcessResult RunCliWith(const std::vector<std::string>& args, const ProcessSetup& setup) {
  Child child(args, setup);
  return child.Result();
}

ProcessResult RunCliSignalledMidWrite(const std::vector<std::string>& args,
                                      const std::filesystem::path& watched, int sig, bool& caught,
                                      const ProcessSetup& setup) {
  caught = false;
  Child child(args, setup);
  // Polls every 100 µs until the child ends or the signal has been sent.
  while (!child.Wait(WNOHANG)) {
    if (!HoldsTemporaryFile(watched)) {
      ::usleep(100);
      continue;
    }
    // Stopped, the program cannot finish the file while we look again.
    if (!child.Stop()) break;  // it ended on its own meanwhile
    // While the child is stopped, the file cannot go away, so a file still present here gets the
    // signal.
    caught = HoldsTemporaryFile(watched);
    if (caught) ::kill(child.pid(), sig);
    ::kill(child.pid(), SIGCONT);
    if (caught) break;
  }
  return child.Result();
}

}  // namespace colvane::test
