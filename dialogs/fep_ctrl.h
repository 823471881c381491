// CFepCtrl: switching the input method of a window on and off, so that a
// job name is typed in Japanese and paths are not. Windows lets a program
// open and close the input method of its window; the desktops this build
// runs on leave that to the user, so here the input method counts as
// closed and is never switched.
#pragma once

namespace colvane {

class DialogBase;

class CFepCtrl {
 public:
  bool IsOpen(DialogBase& /*window*/) const { return false; }
  void Open(DialogBase& /*window*/) {}
  void Close(DialogBase& /*window*/) {}
};

}  // namespace colvane
