// The Win32 front end: makes the dialog windows (Win32DialogHost) and runs
// calls when the message loop next runs.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>

#include "dialogs/dialog_host.h"

namespace colvane::win32 {

class Win32FrontEnd final : public DialogFrontEnd {
 public:
  Win32FrontEnd();
  ~Win32FrontEnd() override;
  Win32FrontEnd(const Win32FrontEnd&) = delete;
  Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

  std::unique_ptr<DialogHost> MakeHost(DialogBase& dialog, DialogBase* owner) override;
  void CallSoon(std::function<void()> call) override;

  // Registers the common control classes the templates use: list-view,
  // tab control, progress bar and the rest of the Windows 95 set.
  static void RegisterControlClasses();

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  HWND messages_ = nullptr;  // a message-only window that runs the calls
  std::deque<std::function<void()>> calls_;
};

// The window of a dialog made by the Win32 front end; nullptr for another.
HWND WindowOfDialog(const DialogBase& dialog);

}  // namespace colvane::win32
