// What a front end offers when its system lets a program open and close
// the input method of a window (Windows' IME). A DialogHost that can do it
// also derives from this; CFepCtrl (dialogs/fep_ctrl.h) asks for it.
#pragma once

namespace colvane {

class InputMethodSwitch {
 public:
  virtual ~InputMethodSwitch() = default;
  virtual bool IsInputMethodOpen() const = 0;
  virtual void SetInputMethodOpen(bool open) = 0;
};

}  // namespace colvane
