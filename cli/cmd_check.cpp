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

// Adds "s" to every count but 1: 0 gives "0 errors" and 1 gives "1 error".
std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// A message of several lines as one line of the terminal.
std::string OneLine(std::string_view cp932_text) {
  // Splits at each LF and passes each piece through TextForTerminal, joining the pieces with " /
  // ". Because the loop runs while start <= size, a trailing LF adds one empty last piece:
  // "a\nb\n" becomes "a / b / ".
  std::string text;
  for (std::size_t start = 0; start <= cp932_text.size();) {
    std::size_t lf = cp932_text.find('\n', start);
    if (lf == std::string_view::npos) lf = cp932_text.size();
    if (!text.empty()) text += " / ";
    text += TextForTerminal(cp932_text.substr(start, lf - start));
    start = lf + 1;
  }
  return text;
}

class CheckCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_option("JOB", jobs_, "Job names (default: every job of the list)")->type_name("");
  }

  // With no JOB names every listed job is checked. Otherwise each name is looked up in the order
  // given, so a name given twice is checked twice. Warnings alone still exit with kExitOk; any
  // error makes the exit kExitFailed.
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
        // The conditional picks which counter to increment, by reference.
        ++(error ? errors : warnings);
        std::string line = name + ": " + (error ? "error" : "warning") + ": " + TextForTerminal(f.text);
        // The run's own message, word for word, on the finding's line.
        if (!f.run_text.empty()) line += " (the run stops with: " + OneLine(f.run_text) + ")";
        WriteText(stdout, line + "\n");
      }
    }
    // The summary line comes after every finding, and its job count includes jobs that had no
    // findings.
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
