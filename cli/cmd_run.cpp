// colvane-cli run: one job through the core's runner.
#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_ui.h"
#include "job/store.h"
#include "run/job_runner.h"

namespace colvane::cli {

namespace {

class RunCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    CLI::Option* job =
        sub.add_option("JOB", job_, "Job name (the first job of that name in the list)")
            ->type_name("");
    CLI::Option* file = file_option_ =
        sub.add_option("--job-file", job_file_, "Run the job file at PATH instead of a listed job")
            ->type_name("PATH");
    job->excludes(file);
    sub.callback([job, file] {
      if (job->count() == 0 && file->count() == 0) {
        throw CLI::RequiredError("JOB or --job-file PATH");
      }
    });
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    std::string path;
    if (file_option_->count() > 0) {
      path = ArgumentToCp932("--job-file", job_file_);
    } else {
      ReadJobList(store);
      path = FindJob(store, job_).m_szJobFileName.str();
    }
    // A job that did not load whole is not run: its output would be made
    // from a half-read layout.
    LoadJob(store, path);
    return RunJob(store, ui) ? kExitOk : kExitFailed;
  }

 private:
  std::string dir_;
  std::string job_;
  std::string job_file_;
  CLI::Option* file_option_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeRunCommand() { return std::make_unique<RunCommand>(); }

}  // namespace colvane::cli
