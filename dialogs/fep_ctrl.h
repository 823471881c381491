// CFepCtrl: switching the input method of a window on and off, so that a
// job name is typed in Japanese and paths are not. Windows lets a program
// open and close the input method of its window (the Win32 front end does
// it through imm32); the desktops the Qt front end runs on leave that to
// the user, so there the input method counts as closed and is never
// switched.
#pragma once

#include "dialogs/dialog_base.h"
#include "dialogs/input_method.h"

namespace colvane {

class CFepCtrl {
 public:
  bool IsOpen(DialogBase& window) const {
    const InputMethodSwitch* ime = Of(window);
    return ime != nullptr && ime->IsInputMethodOpen();
  }
  void Open(DialogBase& window) {
    if (InputMethodSwitch* ime = Of(window)) ime->SetInputMethodOpen(true);
  }
  void Close(DialogBase& window) {
    if (InputMethodSwitch* ime = Of(window)) ime->SetInputMethodOpen(false);
  }

 private:
  static InputMethodSwitch* Of(DialogBase& window) { return dynamic_cast<InputMethodSwitch*>(&window.Host()); }
};

}  // namespace colvane
