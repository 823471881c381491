// Everything a window asks of the person in front of it, behind one small
// interface: message boxes, the busy cursor, the progress bar, the CSV
// file chooser, and the front end that makes the windows themselves. The
// application hands the real one (QtUiServices) to its windows; tests hand
// a scripted one that records and answers, so no flow ever needs a person.
// It is a UiPort, so the core's runner and storage messages go the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "util/ui_port.h"

namespace colvane {

class DialogFrontEnd;
class ProgressHandle;

class UiServices : public UiPort {
 public:
  // The CSV file chooser, opened in `initial_dir` (may be empty) with
  // `initial_name` filled in; both CP932. Returns the chosen full path as
  // CP932, or "" when the user cancels. The file need not exist.
  virtual std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) = 0;

  // The toolkit the dialogs are shown with (dialogs/dialog_host.h).
  virtual DialogFrontEnd& FrontEnd() = 0;

  // Opens the guide in the user's browser at the heading `chapter_utf8`
  // (its id in the guide's page; "" for the top), found from the program's
  // folder (util/guide_file.h); a guide that is not there is told.
  void OpenGuide(std::string_view chapter_utf8);
  // The folder the guide is looked for from: the running program's unless
  // set (UTF-8, the system's own name).
  void SetProgramFolder(std::string folder) { program_folder_ = std::move(folder); }

  // Hands `url` to the user's browser. A front end without a browser does
  // nothing (the base).
  virtual void OpenUrl(std::string_view /*url*/) {}

  // Puts `cp932` on the clipboard as text. A front end without a clipboard
  // does nothing (the base).
  virtual void CopyText(std::string_view /*cp932*/) {}

  // The bar that progress goes to; nullptr drops it. A dialog detaches its
  // own bar when its controls go (DialogBase).
  void AttachProgress(ProgressHandle* bar) { bar_ = bar; }
  ProgressHandle* AttachedProgress() const { return bar_; }

  // The attached bar follows at once and is repainted before the call
  // returns, because a run keeps the user-interface thread to itself.
  void SetProgressRange(std::int64_t lower, std::int64_t upper) override;
  void SetProgressPos(std::int64_t pos) override;

 private:
  int BarValue(std::int64_t pos) const;
  void Show(int value);

  ProgressHandle* bar_ = nullptr;
  std::string program_folder_;
  std::int64_t lower_ = 0;
  std::int64_t upper_ = 0;
  bool scaled_ = false;  // the range does not fit the bar's int range
};

}  // namespace colvane
