// colvane-cli preview: the first lines a job's run would write, printed on
// the terminal. The run is the real one with its output sent to a preview;
// nothing is written, and the run stops once the lines are there.
#include <CLI/CLI.hpp>
#include <atomic>

#include "cli/command.h"
#include "cli/job_folder.h"
#include "cli/terminal_text.h"
#include "cli/terminal_ui.h"
#include "job/store.h"
#include "platform/system/terminal.h"
#include "run/job_runner.h"
#include "run/output_sink.h"

namespace colvane::cli {

namespace {

class PreviewCommand final : public Command {
 public:
  void Define(CLI::App& sub) override {
    AddDirOption(sub, dir_);
    job_.Define(sub, "Preview the job file at PATH instead of a listed job");
    sub.add_option("--lines", lines_, "How many output lines to print, the title line included")
        ->type_name("N")
        ->check(CLI::Range(1, 1000000))
        ->default_val(10);
    sub.callback([this] {
      job_.RequireOne();
    });
  }

  int Run(TerminalUi& ui) override {
    CGyoumuStore store(JobFolder(dir_, ui), ui);
    job_.Load(store);
    std::atomic<bool> enough{false};
    PreviewSink preview(static_cast<std::size_t>(lines_), [&enough] { enough = true; });
    RunOptions options;
    options.sink = &preview;
    options.stop = &enough;
    // Stopped because the lines are there is a preview done; any other end
    // has shown its message.
    if (!RunJob(store, ui, options) && !enough) return kExitFailed;
    std::string_view bytes = preview.bytes();
    std::string text;
    while (!bytes.empty()) {
      const std::size_t lf = bytes.find('\n');
      std::string_view line = bytes.substr(0, lf == std::string_view::npos ? bytes.size() : lf + 1);
      bytes.remove_prefix(line.size());
      // The line end the run writes is the terminal's line end here; any
      // other CR or LF is data and is shown as \x0D or \x0A.
      if (line.ends_with("\r\n")) line.remove_suffix(2);
      text += TextForTerminal(line);
      text += '\n';
    }
    WriteText(stdout, text);
    return kExitOk;
  }

 private:
  std::string dir_;
  ChosenJob job_;
  int lines_ = 10;
};

}  // namespace

std::unique_ptr<Command> MakePreviewCommand() { return std::make_unique<PreviewCommand>(); }

}  // namespace colvane::cli
