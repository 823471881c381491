// colvane-cli: the jobs of a job folder from a terminal, through the same
// core, job folder and file formats as the desktop application.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/terminal_ui.h"
#include "platform/files/file.h"
#include "platform/system/terminal.h"
#include "util/job_folder.h"

namespace colvane::cli {
namespace {

const CommandEntry kCommands[] = {
    {"list", "Print the job names in list order, one a line", MakeListCommand},
    {"show", "Print every field of a job, as text or as JSON", MakeShowCommand},
    {"import", "Create a job from a JSON file, or replace the first job of its name",
     MakeImportCommand},
    {"run", "Run a job: read its files and write its output file", MakeRunCommand},
    {"preview", "Print the first lines a job's run would write, writing nothing",
     MakePreviewCommand},
    {"relocate", "Replace the folder FROM by TO at the start of every stored data path",
     MakeRelocateCommand},
    {"check", "Check that jobs can run: their files, folders and item positions",
     MakeCheckCommand},
    {"history", "Print the job folder's run history (実行履歴.csv), of every job or of one",
     MakeHistoryCommand},
};

constexpr std::string_view kExitStatusHelp =
    "Exit status: 0 done; 1 a job or file could not be loaded, or the run failed;\n"
    "2 wrong usage or an unknown job name.";

// What was printed reaches standard output only when the last of it is
// written and the stream is closed: a listing cut short by a full disk or a
// closed device fails the command (as coreutils' close_stdout does), never
// passing for a whole one; after a change that is in place it is a warning.
// `closed_at_start`: standard output was closed when the program started
// (its number now held by the null device, terminal.h): closing it is the
// failure it would have been.
int CloseStandardOutput(int status, const TerminalUi& ui, bool closed_at_start) {
  // The error flag tells that a write failed; errno still says why when
  // the write was the flush here (or the stream's own just before).
  errno = 0;
  std::cout.flush();
  std::fflush(stdout);
  bool failed = std::ferror(stdout) != 0;
  int err = failed ? errno : 0;
  if (closed_at_start && !failed) {
    failed = true;
    err = EBADF;
  }
  if (std::fclose(stdout) != 0 && !failed) {
    failed = true;
    err = errno;
  }
  if (!failed || ui.stdout_failure_told()) return status;
  const std::string why = err != 0 ? std::string(": ") + std::strerror(err) : std::string();
  if (ui.change_made()) {
    // The change is on disk whatever became of its listing: exit status 1
    // would tell a script that nothing was done, and it would try again.
    WriteText(stderr, "colvane-cli: warning: cannot write standard output" + why +
                          "; the change was made all the same\n");
    return status;
  }
  WriteText(stderr, "colvane-cli: cannot write standard output" + why + "\n");
  return status == kExitOk ? kExitFailed : status;
}

int Main(int argc, char** argv) {
  // Before anything is opened: a closed standard stream's number is no
  // file's (terminal.h).
  const ClosedStreams closed = KeepClosedStandardStreamsClosed();
  InstallFileSignalHandlers();
  CLI::App app("List, show, import and run Colvane jobs.", "colvane-cli");
  app.set_version_flag("--version", "colvane-cli " COLVANE_VERSION);
  app.require_subcommand(1);
  const std::string footer = JobFolderRule() + "\n\n" + std::string(kExitStatusHelp);
  app.footer(footer);

  struct Parsed {
    CLI::App* sub;
    std::unique_ptr<Command> command;
  };
  std::vector<Parsed> commands;
  for (const CommandEntry& entry : kCommands) {
    CLI::App* sub = app.add_subcommand(entry.name, entry.summary);
    sub->footer(footer);
    std::unique_ptr<Command> command = entry.make();
    command->Define(*sub);
    commands.push_back({sub, std::move(command)});
  }

  // Arguments as UTF-8 on every system (Windows hands `main` its ANSI code
  // page, which cannot spell every job name).
  UseBinaryStandardStreams();
  std::vector<std::string> args = Utf8Arguments(argc, argv);
  std::vector<char*> arg_pointers;
  for (std::string& a : args) arg_pointers.push_back(a.data());
  try {
    app.parse(static_cast<int>(arg_pointers.size()), arg_pointers.data());
  } catch (const CLI::ParseError& e) {
    // Help and usage errors are text like any other the program prints.
    std::ostringstream out, err;
    const int status = app.exit(e, out, err);
    WriteText(stdout, out.str());
    WriteText(stderr, err.str());
    return CloseStandardOutput(status == 0 ? kExitOk : kExitUsage, TerminalUi(), closed.output);
  }

  TerminalUi ui;
  int status = kExitUsage;
  for (Parsed& parsed : commands) {
    if (!parsed.sub->parsed()) continue;
    try {
      status = parsed.command->Run(ui);
    } catch (const CommandError& e) {
      if (*e.what() != '\0') ui.Report(e.what());
      status = e.status();
    } catch (const std::bad_alloc&) {
      // Where a file was being read, its reader has named it already.
      ui.Report("memory ran out; nothing more was done");
      status = kExitFailed;
    } catch (const std::exception& e) {
      ui.Report(e.what());
      status = kExitFailed;
    }
    break;
  }
  return CloseStandardOutput(status, ui, closed.output);
}

}  // namespace
}  // namespace colvane::cli

int main(int argc, char** argv) {
  return colvane::cli::Main(argc, argv);
}
