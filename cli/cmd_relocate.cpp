// colvane-cli relocate: moves the data paths of every job from one folder to
// another, for a job folder brought from another machine.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/job_list_update.h"
#include "job/relocate.h"
#include "job/store.h"
#include "platform/system/terminal.h"

namespace colvane::cli {

namespace {

class RelocateCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_flag("--dry-run", dry_run_, "Print what would change and write nothing");
    sub.add_option("FROM", from_, "Folder the stored paths start with, e.g. 'C:\\売上データ'")
        ->type_name("")
        ->required();
    sub.add_option("TO", to_, "Folder to put in its place, e.g. /home/user/売上データ")
        ->type_name("")
        ->required();
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    const std::string from = ArgumentToCp932("FROM", from_);
    const std::string to = ArgumentToCp932("TO", to_);
    if (from.empty() || to.empty()) throw CommandError(kExitUsage, "FROM and TO must not be empty");
    if (dry_run_) ReadJobList(store);
    const RelocationResult result = RelocateJobs(store, from, to, dry_run_);
    if (result.list_held) {
      throw CommandError(kExitFailed, "another program kept changing the job list for " +
                                          std::to_string(kJobListLockWait.count() / 1000) +
                                          " s; nothing was changed, try again");
    }
    if (result.list_unread) throw CommandError(kExitFailed, "nothing was changed");

    std::string table = "job\tfield\told path\tnew path\texists\n";
    for (const Relocation& r : result.changes) {
      table += JobNameForTerminal(r.job_name) + "\t" + r.field + "\t" + TextForTerminal(r.old_path) +
               "\t" + TextForTerminal(r.new_path) + "\t" + (r.exists ? "yes" : "no") + "\n";
    }
    WriteText(stdout, table);
    // Something on disk changed: a failure to print after it is a warning.
    if (!dry_run_ && (result.jobs_changed > 0 || result.list_written)) ui.ChangeMade();
    for (const std::string& failure : result.failures) ui.Report(TextForTerminal(failure));
    for (const std::string& skip : result.skipped) {
      ui.Report("warning: skipped: " + TextForTerminal(skip));
    }
    std::size_t list_paths = 0;
    for (const Relocation& r : result.changes) list_paths += r.field == "jobFile" ? 1 : 0;
    // The counts are of what was written (a dry run: of what would be).
    WriteText(stdout, "changed: " +
                          std::to_string(result.changes.size() - list_paths) + " data paths in " +
                          std::to_string(result.jobs_changed) + " of " +
                          std::to_string(store.m_arrJobList.size()) + " jobs, " +
                          std::to_string(list_paths) + " job-file paths in the list" +
                          (dry_run_ ? " (dry run: nothing written)" : "") + "\n");
    if (!result.skipped.empty()) {
      WriteText(stdout, "skipped: " + std::to_string(result.skipped.size()) +
                            " job files outside the job folder (named on stderr), left as "
                            "they are\n");
    }
    if (!result.failures.empty()) {
      WriteText(stdout, "not written: " + std::to_string(result.failures.size()) +
                            " (named on stderr)\n");
    }
    if (result.changes.empty() && result.failures.empty() && result.skipped.empty()) {
      WriteText(stdout, "nothing to change: every stored path is already as asked\n");
    }
    // A job file of another folder is that folder's to relocate: skipping it
    // is a warning, as check warns of it. A job of this folder left unwritten
    // is a failure: a script must not take the folder for moved.
    return result.failures.empty() ? kExitOk : kExitFailed;
  }

 private:
  std::string dir_;
  std::string from_;
  std::string to_;
  bool dry_run_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeRelocateCommand() { return std::make_unique<RelocateCommand>(); }

}  // namespace colvane::cli
