#include "cli/terminal_ui.h"

#include "cli/progress_bar.h"
#include "cli/terminal_text.h"
#include "platform/system/terminal.h"

namespace colvane::cli {

TerminalUi::TerminalUi(std::FILE* err) : err_(err), progress_shown_(IsTerminal(err)) {}

TerminalUi::~TerminalUi() { EndProgressLine(); }

MsgResult TerminalUi::ShowMessage(std::string_view text, std::string_view caption,
                                  MsgButtons buttons, MsgIcon /*icon*/) {
  EndProgressLine();
  std::string line;
  if (!caption.empty()) line = TextForTerminal(caption) + ": ";
  // A message's own line breaks are line breaks; what came from a file has
  // had its control characters spelled out by the core (ShownText), and
  // any left would be shown, not obeyed.
  for (std::size_t start = 0;;) {
    const std::size_t lf = text.find('\n', start);
    line += TextForTerminal(text.substr(start, lf - start));
    line += '\n';
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  WriteText(err_, line);
  std::fflush(err_);
  return buttons == MsgButtons::kYesNo ? MsgResult::kNo : MsgResult::kOk;
}

void TerminalUi::SetProgressRange(std::int64_t lower, std::int64_t upper) {
  if (!run_started_) {
    run_started_ = true;
    started_ = std::chrono::steady_clock::now();
  }
  lower_ = lower;
  upper_ = upper;
  pos_ = lower;
}

void TerminalUi::SetProgressPos(std::int64_t pos) {
  pos_ = pos;
  Draw();
}

void TerminalUi::Report(std::string_view utf8) {
  EndProgressLine();
  WriteText(err_, "colvane-cli: " + std::string(utf8) + "\n");
  std::fflush(err_);
}

void TerminalUi::Draw() {
  if (!progress_shown_ || !run_started_) return;
  // Position p of the range lower..upper means row p - lower + 1 is being
  // worked on; the last position is the whole range done.
  const std::int64_t total = upper_ - lower_ + 1;
  const std::int64_t done = pos_ - lower_ + 1;
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
          .count();
  std::string line = FormatProgressLine(done, total, elapsed);
  if (line == drawn_) return;
  std::fprintf(err_, "\r\x1b[K%s", line.c_str());
  std::fflush(err_);
  drawn_ = std::move(line);
}

void TerminalUi::EndProgressLine() {
  if (drawn_.empty()) return;
  std::fputc('\n', err_);
  std::fflush(err_);
  drawn_.clear();
}

}  // namespace colvane::cli
