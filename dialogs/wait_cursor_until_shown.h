// The wait cursor for a command that opens a modal window (a dialog, the
// file chooser): busy while the window is being prepared, the ordinary
// pointer once it is up. A cursor held for the whole modal run would show
// the hourglass over the window the user is working in.
#pragma once

#include <memory>

namespace colvane {

class UiServices;

class WaitCursorUntilShown {
 public:
  // Begins the wait cursor; it ends when the event loop next runs (the
  // modal window's loop has started) or when this object goes, whichever
  // comes first.
  explicit WaitCursorUntilShown(UiServices& ui);
  ~WaitCursorUntilShown();
  WaitCursorUntilShown(const WaitCursorUntilShown&) = delete;
  WaitCursorUntilShown& operator=(const WaitCursorUntilShown&) = delete;

 private:
  UiServices& ui_;
  std::shared_ptr<bool> ended_;
};

}  // namespace colvane
