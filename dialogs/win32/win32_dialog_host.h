// The Win32 front end's dialog window: a dialog of the system's dialog
// manager made from the DialogBase's template (template_builder.h), with
// its own modal loop, so that the controls exist before OnInitDialog fills
// them and the loop can give Enter and Esc to DialogBase.
//
// What the host reports to its DialogBase:
//   BN_CLICKED                      HostNotify(id, kClicked)
//   NM_CLICK, LVN_KEYDOWN, NM_DBLCLK of a list view
//                                   kClicked, kKeyDown, kDblClk
//   LVN_ITEMCHANGED of a selection by the user
//                                   kItemChanged, once the message is done
//   TCN_SELCHANGE                   kSelChange
//   EN_SET/KILLFOCUS, NM_SET/KILLFOCUS
//                                   HostFocusChange (with the control
//                                   clicked when a click moved the focus)
//   Enter without modifiers         HostEnter
//   Esc, the close box, Alt+F4      HostCancel
//   a window-menu entry             HostNotify(command id, kClicked)
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/input_method.h"
#include "dialogs/win32/template_builder.h"

namespace colvane::win32 {

class Win32DialogHost final : public DialogHost, public InputMethodSwitch {
 public:
  Win32DialogHost(DialogBase& dialog, HWND owner);
  ~Win32DialogHost() override;

  void CreateControls() override;
  ControlHandle* ControlAt(std::size_t row) const override;
  // A one-line label whose text is wider than its box in the font at hand
  // is drawn on one line, widened into the room to its right; nothing
  // else changes size (the templates were measured in their font).
  void FitControlsToTexts() override;
  void SetTitle(std::string_view cp932) override;
  int RunModal() override;
  void Show() override;
  void EndModal(int result) override;
  bool IsShown() const override;
  void FocusNextControl() override;
  int FocusedRow() const override;
  void CallAfterThisMessage(std::function<void()> call) override;
  void AddWindowMenuEntry(int command_id, std::string_view text) override;
  // The dialog manager reads the '&' of the labels itself: Alt and the
  // letter move to the control after the label.
  void AddAccessKey(char /*key*/) override {}
  // A timer of the dialog window: WM_TIMER with the id reports kTimer. The
  // system ends them with the window.
  void SetTimer(int id, int interval_ms) override;
  void KillTimer(int id) override;
  // The key is taken in the loop, before the dialog manager, while a
  // control of this window has the focus.
  void AddFunctionKey(int number, int command_id) override;
  void Minimize() override;
  // The input method of the dialog window, through imm32.
  bool IsInputMethodOpen() const override;
  void SetInputMethodOpen(bool open) override;

  HWND hwnd() const { return hwnd_; }
  // The window of template row `row`; nullptr before CreateControls.
  HWND ControlWindow(std::size_t row) const;

  // What a message loop does with a message before it dispatches it: true
  // when one of our dialogs has taken it (Enter and Esc for DialogBase, the
  // dialog manager's keys). Every loop that runs while our dialogs are up
  // passes its messages here: the modal loop of RunModal, and tests.
  static bool PreTranslate(MSG& msg);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR Handle(UINT message, WPARAM wparam, LPARAM lparam);
  bool TakeKey(const MSG& msg);
  void OnCommand(int id, int code, HWND control);
  bool OnNotify(const NMHDR& header);
  // The focused row of a list that has just gained the focus, to screen
  // readers.
  void AnnounceFocusedRow(HWND control);
  void ReportFocus(int id, bool gained);
  void DrawPictureItem(const DRAWITEMSTRUCT& item);
  void AppendMenuEntries();
  void RunCalls();
  int RowOfWindow(HWND hwnd) const;
  void Destroy();

  DialogBase& dialog_;
  HWND owner_;
  BuiltTemplate template_;
  HWND hwnd_ = nullptr;
  std::vector<HWND> windows_;
  std::vector<std::unique_ptr<ControlHandle>> handles_;
  // Window-menu entries, registered once (before the first window is
  // made) and appended to the menu of every window made since.
  std::vector<std::pair<int, std::wstring>> menu_entries_;
  std::set<int> menu_commands_;
  std::map<WPARAM, int> function_keys_;  // virtual key → command
  std::deque<std::function<void()>> calls_;
  std::set<int> changed_lists_;  // lists whose kItemChanged is due
  int program_change_ = 0;
  bool running_ = false;
  int result_ = 0;
  HICON big_icon_ = nullptr;
  HICON small_icon_ = nullptr;
};

// The message a loop is dispatching, so that a focus change can tell
// whether a click caused it (and which control was clicked).
void SetCurrentMessage(const MSG* msg);

}  // namespace colvane::win32
