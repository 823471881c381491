// Runs the built colvane-cli under conditions a user's system may impose:
// resource limits, an ignored hang-up signal, and a signal that comes while
// a file is being replaced.
#pragma once

#include <sys/resource.h>

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace colvane::test {

struct ProcessSetup {
  rlim_t file_size_limit = RLIM_INFINITY;      // ulimit -f, in bytes
  rlim_t address_space_limit = RLIM_INFINITY;  // ulimit -v, in bytes
  bool ignore_hangup = false;                  // as nohup starts a program
  bool stdout_closed = false;                  // as a shell's >&- leaves it
};

struct ProcessResult {
  int wait_status = 0;  // as waitpid gives it
  std::string out;
  std::string err;
  bool exited(int status) const;
  bool killed_by(int sig) const;
};

// Runs colvane-cli with `args`; standard input /dev/null, standard output
// and standard error files. Every other signal has its default action.
ProcessResult RunCliWith(const std::vector<std::string>& args, const ProcessSetup& setup = {});

// As RunCliWith, and once a temporary file of the writers ("colvane-*.tmp")
// is seen in `watched`, the program is stopped there, sent `sig` and let go
// on. `caught` tells whether the signal came while that file was there; a
// program that finishes first was too quick for the watch.
ProcessResult RunCliSignalledMidWrite(const std::vector<std::string>& args,
                                      const std::filesystem::path& watched, int sig, bool& caught,
                                      const ProcessSetup& setup = {});

// Whether `folder` holds a temporary file of the writers.
bool HoldsTemporaryFile(const std::filesystem::path& folder);

// Another program that has taken something and keeps it: a forked process
// runs `take` and, when it returns true, waits until it is killed. ok()
// tells whether it took it; the destructor kills it (SIGKILL, as a crash
// ends a program) unless Kill() did already.
class HolderProcess {
 public:
  explicit HolderProcess(const std::function<bool()>& take);
  ~HolderProcess() { Kill(); }
  HolderProcess(const HolderProcess&) = delete;
  HolderProcess& operator=(const HolderProcess&) = delete;

  bool ok() const { return ok_; }
  // Ends the process with SIGKILL and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace colvane::test
