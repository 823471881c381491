// The handles of the Win32 front end: each wraps one child window of a
// dialog made from a template row (dialogs/dialog_host.h says what each
// kind answers). Texts cross as CP932 through the platform codec into the
// wide API.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/win32/win32_accessible.h"
#include "dialogs/win32/win32_text.h"

namespace colvane::win32 {

// Counts the program's own changes of a list's selection, during which the
// list's change notifications are not the user's and are not reported.
class ProgramChange {
 public:
  explicit ProgramChange(int& depth) : depth_(depth) { ++depth_; }
  ~ProgramChange() { --depth_; }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  int& depth_;
};

// What every kind answers, for the handles here and in list_view.cpp and
// tab_control.cpp. `Base` is the seam's interface of the kind.
template <class Base>
class Control : public Base {
 public:
  explicit Control(HWND hwnd) : hwnd_(hwnd) {}

  void Enable(bool enable) override { ::EnableWindow(hwnd_, enable ? TRUE : FALSE); }
  bool IsEnabled() const override { return ::IsWindowEnabled(hwnd_) != FALSE; }
  void Focus() override { ::SetFocus(hwnd_); }
  // As the dialog manager moves the focus on Tab: an edit selects its text.
  void FocusAsByTab() override {
    ::SendMessageW(::GetParent(hwnd_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd_), TRUE);
  }
  bool HasFocus() const override {
    const HWND focus = ::GetFocus();
    return focus == hwnd_ || (focus != nullptr && ::IsChild(hwnd_, focus));
  }
  void SetText(std::string_view cp932) override { ::SetWindowTextW(hwnd_, WideOfCp932(cp932).c_str()); }
  std::u16string TypedText() const override { return TextOf(hwnd_); }
  void SetAccessibleName(std::string_view utf8) override { SetAccessibleNameOf(hwnd_, utf8); }
  void Announce() override {
    // The new text is the control's name; the alert makes it spoken now.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
    ::NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd_, OBJID_CLIENT, CHILDID_SELF);
  }

  HWND hwnd() const { return hwnd_; }

 protected:
  HWND hwnd_;
};

// Makes the handle of the control `hwnd` made from `spec`. `program_change`
// is the dialog's counter of program-made changes (see ProgramChange).
std::unique_ptr<ControlHandle> MakeHandle(const ControlSpec& spec, HWND hwnd, int& program_change);

}  // namespace colvane::win32
