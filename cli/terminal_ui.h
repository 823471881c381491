// The UiPort of colvane-cli: the core's messages go to stderr as UTF-8 with
// their caption, and the progress of a run is drawn as one line on stderr
// when stderr is a terminal (a log file or a pipe gets no progress at all).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "util/ui_port.h"

namespace colvane::cli {

class TerminalUi final : public UiPort {
 public:
  explicit TerminalUi(std::FILE* err = stderr);
  ~TerminalUi() override;
  TerminalUi(const TerminalUi&) = delete;
  TerminalUi& operator=(const TerminalUi&) = delete;

  // Nobody can answer a question from a script: a Yes/No question is
  // answered No, the answer that changes nothing.
  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override;
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override;
  void SetProgressPos(std::int64_t pos) override;
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}

  // A message of the tool itself, in UTF-8.
  void Report(std::string_view utf8);

  // The command has changed what it was asked to change (an output, a job,
  // the list): it stands, whatever fails to be printed after it, so such a
  // failure is a warning and the exit status stays 0.
  void ChangeMade() { change_made_ = true; }
  bool change_made() const { return change_made_; }
  // A failed write of standard output has been told already (naming what
  // was lost): the closing of standard output need not tell it again.
  void StandardOutputFailureTold() { stdout_failure_told_ = true; }
  bool stdout_failure_told() const { return stdout_failure_told_; }

 private:
  void Draw();
  // Ends the progress line so that the next text starts on a line of its own.
  void EndProgressLine();

  std::FILE* err_;
  bool progress_shown_;  // stderr is a terminal
  bool run_started_ = false;
  std::chrono::steady_clock::time_point started_;
  std::int64_t lower_ = 0, upper_ = 0, pos_ = 0;
  std::string drawn_;  // the line on screen, empty when none is
  bool change_made_ = false;
  bool stdout_failure_told_ = false;
};

}  // namespace colvane::cli
