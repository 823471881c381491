// colvane-cli check: whether jobs can run as they stand, without running
// them. One line per finding, then a summary line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "check/job_check.h"
#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/store.h"
#include "platform/system/terminal.h"

namespace colvane::cli {

namespace {

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

class CheckCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_option("JOB", jobs_, "Job names (default: every job of the list)")->type_name("");
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    ReadJobList(store);
    std::vector<CGyoumumeiListData> entries;
    if (jobs_.empty()) {
      entries = store.m_arrJobList;
    } else {
      for (const std::string& job : jobs_) entries.push_back(FindJob(store, job));
    }
    std::size_t errors = 0, warnings = 0;
    for (const CGyoumumeiListData& entry : entries) {
      const std::string name = JobNameForTerminal(entry.m_szJobName.view());
      for (const CheckFinding& f : CheckJob(store.JobDir(), entry)) {
        const bool error = f.level == CheckFinding::kError;
        ++(error ? errors : warnings);
        WriteText(stdout, name + ": " + (error ? "error" : "warning") + ": " +
                              TextForTerminal(f.text) + "\n");
      }
    }
    WriteText(stdout, Plural(entries.size(), "job") + " checked: " + Plural(errors, "error") +
                          ", " + Plural(warnings, "warning") + "\n");
    return errors == 0 ? kExitOk : kExitFailed;
  }

 private:
  std::string dir_;
  std::vector<std::string> jobs_;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand() { return std::make_unique<CheckCommand>(); }

}  // namespace colvane::cli
