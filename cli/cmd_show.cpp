// colvane-cli show: every field of one job, as text or as JSON.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/job_json.h"
#include "cli/job_text.h"
#include "cli/terminal_ui.h"
#include "job/store.h"
#include "platform/system/terminal.h"

namespace colvane::cli {

namespace {

class ShowCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    sub.add_flag("--json", json_, "Print the job as JSON, the form that import reads");
    sub.add_option("JOB", job_, "Job name (the first job of that name in the list)")
        ->type_name("")
        ->required();
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    ReadJobList(store);
    const CGyoumumeiListData entry = FindJob(store, job_);
    LoadJob(store, store.JobFileOf(entry));
    const JobDocument job{entry, store.m_data, store.m_arrHukaFiles};
    std::string out;
    if (json_) {
      try {
        out = JobToJson(job).dump(2, ' ', false) + "\n";
      } catch (const JobJsonError& e) {
        throw CommandError(kExitFailed, e.what());
      }
    } else {
      out = JobToText(job);
    }
    // JSON is UTF-8 wherever it goes (import reads it back); the text form
    // is text of this system.
    if (json_) {
      WriteUtf8(stdout, out);
    } else {
      WriteText(stdout, out);
    }
    return kExitOk;
  }

 private:
  std::string dir_;
  std::string job_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeShowCommand() { return std::make_unique<ShowCommand>(); }

}  // namespace colvane::cli
