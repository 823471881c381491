#include "dialogs/win32/win32_controls.h"

#include <commctrl.h>

#include <algorithm>

#include "dialogs/win32/list_view.h"
#include "dialogs/win32/tab_control.h"

namespace colvane::win32 {
namespace {

class Edit final : public Control<EditHandle> {
 public:
  using Control::Control;
  void Select(int start, int length) override {
    ::SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), length < 0 ? -1 : start + length);
  }
};

class Button final : public Control<ButtonHandle> {
 public:
  using Control::Control;
  bool IsChecked() const override { return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // A click as the user's: the button changes and BN_CLICKED goes to the
  // dialog.
  void Click() override { ::SendMessageW(hwnd_, BM_CLICK, 0, 0); }
  void SetChecked(bool checked) override {
    // An automatic radio button clears its group only when clicked; set by
    // the program, the others of its group are cleared here.
    if (checked && IsRadio(hwnd_)) {
      for (HWND other : Group()) {
        if (other != hwnd_ && IsRadio(other)) ::SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
      }
    }
    ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // A radio button takes WS_TABSTOP when checked and drops it when
  // unchecked, by itself: a group emptied by the program would have no
  // stop left. The dialog sets the shared rule's stop again afterwards.
  void SetTabStop(bool stop) override {
    const LONG style = ::GetWindowLongW(hwnd_, GWL_STYLE);
    ::SetWindowLongW(hwnd_, GWL_STYLE, stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
  }

 private:
  static bool IsRadio(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
  }
  static bool StartsGroup(HWND hwnd) { return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_GROUP) != 0; }
  // The controls of this button's group: from the control that starts it
  // up to the next one that starts another.
  std::vector<HWND> Group() const {
    HWND first = hwnd_;
    while (!StartsGroup(first)) {
      const HWND prev = ::GetWindow(first, GW_HWNDPREV);
      if (prev == nullptr) break;
      first = prev;
    }
    std::vector<HWND> group{first};
    for (HWND next = ::GetWindow(first, GW_HWNDNEXT); next != nullptr && !StartsGroup(next);
         next = ::GetWindow(next, GW_HWNDNEXT)) {
      group.push_back(next);
    }
    return group;
  }
};

class Progress final : public Control<ProgressHandle> {
 public:
  using Control::Control;
  void SetRange(int lower, int upper) override {
    ::SendMessageW(hwnd_, PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
  }
  void SetPos(int pos) override {
    if (Pos() == pos) return;
    ::SendMessageW(hwnd_, PBM_SETPOS, static_cast<WPARAM>(pos), 0);
    // The run keeps the thread: the bar is painted now, and a look at the
    // queue lets messages sent to the windows through, so the system does
    // not take the window for hung. Input waits until the run is over.
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    MSG msg;
    ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  int Pos() const override { return static_cast<int>(::SendMessageW(hwnd_, PBM_GETPOS, 0, 0)); }
};

class Plain final : public Control<ControlHandle> {
 public:
  using Control::Control;
};

}  // namespace

std::unique_ptr<ControlHandle> MakeHandle(const ControlSpec& spec, HWND hwnd, int& program_change) {
  switch (spec.kind) {
    case CtlKind::kEdit: return std::make_unique<Edit>(hwnd);
    case CtlKind::kPushButton:
    case CtlKind::kCheckBox:
    case CtlKind::kRadioButton: return std::make_unique<Button>(hwnd);
    case CtlKind::kListView: return MakeListView(hwnd, program_change);
    case CtlKind::kTabControl: return MakeTabControl(hwnd);
    case CtlKind::kProgressBar: return std::make_unique<Progress>(hwnd);
    case CtlKind::kLabel:
    case CtlKind::kGroupBox:
    case CtlKind::kEtchedLine:
    case CtlKind::kPicture: break;
  }
  return std::make_unique<Plain>(hwnd);
}

}  // namespace colvane::win32
