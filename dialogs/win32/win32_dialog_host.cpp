#include "dialogs/win32/win32_dialog_host.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>

#include "dialogs/dialog_base.h"
#include "dialogs/function_keys.h"
#include "dialogs/win32/fit_texts.h"
#include "dialogs/win32/pictures.h"
#include "dialogs/win32/win32_controls.h"
#include "dialogs/win32/win32_ui_services.h"

namespace colvane::win32 {
namespace {

// Posted to a dialog: run the calls queued by CallAfterThisMessage.
constexpr UINT kMsgRunCalls = WM_APP + 1;

const MSG* g_current = nullptr;

// Our dialogs by window. Other dialogs of the thread (message boxes, the
// file chooser) keep their own data in the window and are not looked at.
std::map<HWND, Win32DialogHost*>& Hosts() {
  static std::map<HWND, Win32DialogHost*> hosts;
  return hosts;
}

Win32DialogHost* HostOf(HWND dialog) {
  const auto it = Hosts().find(dialog);
  return it == Hosts().end() ? nullptr : it->second;
}

bool ModifierDown() {
  return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_SHIFT) & 0x8000) != 0 ||
         (::GetKeyState(VK_MENU) & 0x8000) != 0;
}

}  // namespace

void SetCurrentMessage(const MSG* msg) { g_current = msg; }

Win32DialogHost::Win32DialogHost(DialogBase& dialog, HWND owner)
    : dialog_(dialog), owner_(owner), template_(dialog.Template(), FittingFontPoints(dialog.Template(), owner)) {}

Win32DialogHost::~Win32DialogHost() {
  Destroy();
  if (big_icon_ != nullptr) ::DestroyIcon(big_icon_);
  if (small_icon_ != nullptr) ::DestroyIcon(small_icon_);
}

void Win32DialogHost::Destroy() {
  handles_.clear();
  windows_.clear();
  calls_.clear();
  changed_lists_.clear();
  if (hwnd_ != nullptr) {
    // Gone from the map first: the focus changes of the destruction are
    // not the user's.
    Hosts().erase(hwnd_);
    ::DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

void Win32DialogHost::CreateControls() {
  Destroy();
  hwnd_ = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), template_.get(), owner_, DialogProc,
                                       reinterpret_cast<LPARAM>(this));
  if (hwnd_ == nullptr) return;
  const DialogTemplate& table = dialog_.Template();
  // The dialog manager makes the controls in template order, which is
  // the order of the children.
  for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    windows_.push_back(child);
  }
  windows_.resize(table.controls.size(), nullptr);
  for (std::size_t row = 0; row < table.controls.size(); ++row) {
    handles_.push_back(MakeHandle(table.controls[row], windows_[row], program_change_));
  }
  if (!menu_entries_.empty()) AppendMenuEntries();
  if (!table.icon.empty()) {
    // The window wears the application's icon (resource 128) in its
    // caption and on the task bar.
    if (big_icon_ == nullptr) big_icon_ = LoadAppIcon(::GetSystemMetrics(SM_CXICON));
    if (small_icon_ == nullptr) small_icon_ = LoadAppIcon(::GetSystemMetrics(SM_CXSMICON));
    if (big_icon_ != nullptr) ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
    if (small_icon_ != nullptr) ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  }
}

ControlHandle* Win32DialogHost::ControlAt(std::size_t row) const {
  return row < handles_.size() ? handles_[row].get() : nullptr;
}

void Win32DialogHost::FitControlsToTexts() {
  if (hwnd_ != nullptr) WidenControlsToTheirTexts(hwnd_, windows_, dialog_.Template());
}

HWND Win32DialogHost::ControlWindow(std::size_t row) const { return row < windows_.size() ? windows_[row] : nullptr; }

void Win32DialogHost::SetTitle(std::string_view cp932) {
  if (hwnd_ != nullptr) ::SetWindowTextW(hwnd_, WideOfCp932(cp932).c_str());
}

int Win32DialogHost::RunModal() {
  if (hwnd_ == nullptr) return kIdCancel;
  // As the dialog manager's own modal loop does: the owner takes no input
  // while the dialog is up, and gets the activation back at its end.
  const bool disable_owner = owner_ != nullptr && ::IsWindowEnabled(owner_);
  if (disable_owner) ::EnableWindow(owner_, FALSE);
  running_ = true;
  result_ = kIdCancel;
  ::ShowWindow(hwnd_, SW_SHOW);
  MSG msg;
  bool quit = false;
  while (running_) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    SetCurrentMessage(&msg);
    if (!PreTranslate(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    SetCurrentMessage(nullptr);
  }
  if (disable_owner) ::EnableWindow(owner_, TRUE);
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_HIDE);
  if (owner_ != nullptr) ::SetActiveWindow(owner_);
  if (quit) ::PostQuitMessage(static_cast<int>(msg.wParam));
  return result_;
}

void Win32DialogHost::Show() {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_SHOW);
}

void Win32DialogHost::EndModal(int result) {
  result_ = result;
  if (running_) {
    running_ = false;
    // Wakes the loop, which may be waiting for a message.
    ::PostMessageW(hwnd_, WM_NULL, 0, 0);
  } else if (hwnd_ != nullptr) {
    ::ShowWindow(hwnd_, SW_HIDE);
  }
}

bool Win32DialogHost::IsShown() const { return hwnd_ != nullptr && ::IsWindowVisible(hwnd_) != FALSE; }

void Win32DialogHost::FocusNextControl() {
  // What Enter has always done in these dialogs.
  if (hwnd_ != nullptr) ::SendMessageW(hwnd_, WM_NEXTDLGCTL, 0, 0);
}

int Win32DialogHost::FocusedRow() const { return RowOfWindow(::GetFocus()); }

int Win32DialogHost::RowOfWindow(HWND hwnd) const {
  // A control's inner windows (a list view's header) count as the control.
  while (hwnd != nullptr && hwnd != hwnd_) {
    const auto it = std::find(windows_.begin(), windows_.end(), hwnd);
    if (it != windows_.end()) return static_cast<int>(it - windows_.begin());
    hwnd = ::GetParent(hwnd);
  }
  return -1;
}

void Win32DialogHost::CallAfterThisMessage(std::function<void()> call) {
  calls_.push_back(std::move(call));
  if (hwnd_ != nullptr) ::PostMessageW(hwnd_, kMsgRunCalls, 0, 0);
}

void Win32DialogHost::AddWindowMenuEntry(int command_id, std::string_view text) {
  // An entry without a text is left out, as a missing string resource was.
  const std::wstring wide = WideOfUtf8(text);
  if (wide.empty()) return;
  menu_entries_.emplace_back(command_id, wide);
  menu_commands_.insert(command_id);
  if (hwnd_ != nullptr) AppendMenuEntries();
}

void Win32DialogHost::AppendMenuEntries() {
  // The system's own menu afresh, then a separator and each entry.
  ::GetSystemMenu(hwnd_, TRUE);
  const HMENU menu = ::GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return;
  for (const auto& [command_id, text] : menu_entries_) {
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command_id), text.c_str());
  }
}

void Win32DialogHost::Minimize() {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_MINIMIZE);
}

bool Win32DialogHost::IsInputMethodOpen() const {
  if (hwnd_ == nullptr) return false;
  const HIMC context = ::ImmGetContext(hwnd_);
  if (context == nullptr) return false;
  const bool open = ::ImmGetOpenStatus(context) != FALSE;
  ::ImmReleaseContext(hwnd_, context);
  return open;
}

void Win32DialogHost::SetInputMethodOpen(bool open) {
  if (hwnd_ == nullptr) return;
  const HIMC context = ::ImmGetContext(hwnd_);
  if (context == nullptr) return;
  ::ImmSetOpenStatus(context, open ? TRUE : FALSE);
  ::ImmReleaseContext(hwnd_, context);
}

void Win32DialogHost::SetTimer(int id, int interval_ms) {
  if (hwnd_ == nullptr) return;
  // A timer set again with the same id starts over with the new interval.
  ::SetTimer(hwnd_, static_cast<UINT_PTR>(id), static_cast<UINT>(std::max(interval_ms, 1)), nullptr);
}

void Win32DialogHost::KillTimer(int id) {
  if (hwnd_ != nullptr) ::KillTimer(hwnd_, static_cast<UINT_PTR>(id));
}

void Win32DialogHost::AddFunctionKey(int number, int command_id) {
  const std::optional<int> offset = FunctionKeyOffset(number);
  if (!offset) return;
  function_keys_[static_cast<WPARAM>(VK_F1 + *offset)] = command_id;
}

bool Win32DialogHost::PreTranslate(MSG& msg) {
  if (msg.hwnd == nullptr) return false;
  const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  Win32DialogHost* host = root == nullptr ? nullptr : HostOf(root);
  if (host == nullptr) return false;
  if (host->TakeKey(msg)) return true;
  return ::IsDialogMessageW(root, &msg) != FALSE;
}

bool Win32DialogHost::TakeKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  if (const auto key = function_keys_.find(msg.wParam); key != function_keys_.end() && !ModifierDown()) {
    dialog_.HostNotify(key->second, Notify::kClicked);
    return true;
  }
  // The dialog manager would send IDOK or IDCANCEL with the handle of the
  // button of that id, which a click also does; DialogBase tells them
  // apart, so the keys go to it directly.
  if (msg.wParam == VK_RETURN && !ModifierDown()) {
    dialog_.HostEnter();
    return true;
  }
  if (msg.wParam == VK_ESCAPE && !ModifierDown()) {
    dialog_.HostCancel();
    return true;
  }
  return false;
}

INT_PTR CALLBACK Win32DialogHost::DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* host = reinterpret_cast<Win32DialogHost*>(lparam);
    host->hwnd_ = hwnd;
    Hosts()[hwnd] = host;
    // DialogBase puts the focus where it belongs.
    return FALSE;
  }
  Win32DialogHost* host = HostOf(hwnd);
  if (host == nullptr) return FALSE;
  return host->Handle(message, wparam, lparam);
}

INT_PTR Win32DialogHost::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (!OnNotify(*header)) return FALSE;
      ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    case WM_CLOSE:
      dialog_.HostCancel();
      return TRUE;
    case WM_TIMER:
      dialog_.HostNotify(static_cast<int>(wparam), Notify::kTimer);
      return TRUE;
    case WM_CONTEXTMENU: {
      // Shift+F10, the Menu key or a right click that no control took
      // (an edit box has its own menu): the window menu, as on Linux.
      if (menu_entries_.empty()) return FALSE;
      POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      if (lparam == -1) {  // from the keyboard: at the window's top left
        at = POINT{0, 0};
        ::ClientToScreen(hwnd_, &at);
      }
      const int command = static_cast<int>(::TrackPopupMenu(::GetSystemMenu(hwnd_, FALSE),
                                                            TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                                            at.x, at.y, 0, hwnd_, nullptr));
      if (command != 0) ::PostMessageW(hwnd_, WM_SYSCOMMAND, static_cast<WPARAM>(command), 0);
      return TRUE;
    }
    case WM_SYSCOMMAND: {
      const int command = static_cast<int>(wparam & 0xFFF0);
      if (menu_commands_.count(command) == 0) return FALSE;
      dialog_.HostNotify(command, Notify::kClicked);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_STATIC) return FALSE;
      DrawPictureItem(*item);
      return TRUE;
    }
    case kMsgRunCalls:
      RunCalls();
      return TRUE;
    case WM_SETCURSOR:
      // The wait cursor stays over the dialog while it is up, wherever the
      // pointer moves.
      if (!WaitCursorShown()) return FALSE;
      ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
      ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    default:
      return FALSE;
  }
}

void Win32DialogHost::OnCommand(int id, int code, HWND control) {
  if (control == nullptr) {
    // Menu and accelerator commands; the keys of the dialog manager are
    // taken before it sees them, so IDCANCEL comes from elsewhere (the
    // system's own close).
    if (id == IDCANCEL) dialog_.HostCancel();
    return;
  }
  switch (code) {
    case BN_CLICKED:
      dialog_.HostNotify(id, Notify::kClicked);
      break;
    case EN_SETFOCUS:
      ReportFocus(id, true);
      break;
    case EN_KILLFOCUS:
      ReportFocus(id, false);
      break;
    default:
      break;
  }
}

bool Win32DialogHost::OnNotify(const NMHDR& header) {
  const int id = static_cast<int>(header.idFrom);
  switch (header.code) {
    case NM_CLICK:
      dialog_.HostNotify(id, Notify::kClicked);
      return true;
    case NM_DBLCLK:
      dialog_.HostNotify(id, Notify::kDblClk);
      return true;
    case LVN_KEYDOWN:
      dialog_.HostNotify(id, Notify::kKeyDown);
      return true;
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (program_change_ > 0 || (change.uChanged & LVIF_STATE) == 0 ||
          ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) == 0) {
        return true;
      }
      // One report per user action, however many rows it changed.
      if (changed_lists_.insert(id).second) {
        CallAfterThisMessage([this, id] {
          changed_lists_.erase(id);
          dialog_.HostNotify(id, Notify::kItemChanged);
        });
      }
      return true;
    }
    case TCN_SELCHANGE:
      dialog_.HostNotify(id, Notify::kSelChange);
      return true;
    case NM_SETFOCUS:
      AnnounceFocusedRow(header.hwndFrom);
      ReportFocus(id, true);
      return true;
    case NM_KILLFOCUS:
      ReportFocus(id, false);
      return true;
    default:
      return false;
  }
}

void Win32DialogHost::AnnounceFocusedRow(HWND control) {
  const int row = RowOfWindow(control);
  if (row < 0 || dialog_.Template().controls[static_cast<std::size_t>(row)].kind != CtlKind::kListView) return;
  // A list that gains the focus is read by its name and size; its focused
  // row, which is what a user moves from, is read when it is the object
  // with the focus.
  const int item = static_cast<int>(::SendMessageW(control, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  if (item >= 0) ::NotifyWinEvent(EVENT_OBJECT_FOCUS, control, OBJID_CLIENT, item + 1);
}

void Win32DialogHost::ReportFocus(int id, bool gained) {
  int clicked = -1;
  if (!gained && g_current != nullptr &&
      (g_current->message == WM_LBUTTONDOWN || g_current->message == WM_LBUTTONDBLCLK)) {
    const int row = RowOfWindow(g_current->hwnd);
    if (row >= 0) clicked = dialog_.Template().controls[static_cast<std::size_t>(row)].id;
  }
  dialog_.HostFocusChange(id, gained, clicked);
}

void Win32DialogHost::RunCalls() {
  while (!calls_.empty()) {
    std::function<void()> call = std::move(calls_.front());
    calls_.pop_front();
    call();
    if (hwnd_ == nullptr) return;
  }
}

void Win32DialogHost::DrawPictureItem(const DRAWITEMSTRUCT& item) {
  const int row = RowOfWindow(item.hwndItem);
  if (row < 0) return;
  DrawPicture(item.hDC, item.rcItem, dialog_.Template().controls[static_cast<std::size_t>(row)].text);
}

}  // namespace colvane::win32
