// colvane-cli list: the job names in list order, one a line.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/store.h"
#include "platform/system/terminal.h"

namespace colvane::cli {

namespace {

class ListCommand final : public Command {
 public:
  void Define(CLI::App& sub) override { AddDirOption(sub, dir_); }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    ReadJobList(store);
    for (const CGyoumumeiListData& entry : store.m_arrJobList) {
      // In the form run and show take back: the name finds its job.
      WriteText(stdout, JobNameForTerminal(entry.m_szJobName.view()) + "\n");
    }
    return kExitOk;
  }

 private:
  std::string dir_;
};

}  // namespace

std::unique_ptr<Command> MakeListCommand() { return std::make_unique<ListCommand>(); }

}  // namespace colvane::cli
