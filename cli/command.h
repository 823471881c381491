// The shape every command of colvane-cli has: it declares its options and
// arguments on its own subcommand, then runs with what was parsed.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

namespace colvane::cli {

class TerminalUi;

// What a scheduler sees: 0 the work is done, 1 a job or file could not be
// loaded or the run failed, 2 wrong usage or an unknown job name.
enum ExitStatus : int { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

// Ends a command with `status`. `message` (UTF-8) is printed to stderr
// unless it is empty: failures of the core have been shown already.
class CommandError : public std::runtime_error {
 public:
  CommandError(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

class Command {
 public:
  virtual ~Command() = default;
  // Adds options, arguments and help texts to the command's subcommand.
  virtual void Define(CLI::App& sub) = 0;
  // Returns an ExitStatus, or throws CommandError.
  virtual int Run(TerminalUi& ui) = 0;
};

struct CommandEntry {
  const char* name;
  const char* summary;
  std::unique_ptr<Command> (*make)();
};

std::unique_ptr<Command> MakeListCommand();
std::unique_ptr<Command> MakeShowCommand();
std::unique_ptr<Command> MakeImportCommand();
std::unique_ptr<Command> MakeRunCommand();
std::unique_ptr<Command> MakeRelocateCommand();
std::unique_ptr<Command> MakeCheckCommand();
std::unique_ptr<Command> MakePreviewCommand();
std::unique_ptr<Command> MakeHistoryCommand();

}  // namespace colvane::cli
