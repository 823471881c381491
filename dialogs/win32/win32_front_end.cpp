/*
 * Makes the Win32 dialog hosts, each owned by its owner dialog's window, and runs queued calls
 * from a hidden message-only window. CallSoon appends to a deque and posts one message per call.
 * The window procedure empties the whole deque on each such message, so later messages may find
 * nothing left to run.
 */
#include "dialogs/win32/win32_front_end.h"

#include <commctrl.h>

#include "dialogs/dialog_base.h"
#include "dialogs/win32/win32_dialog_host.h"

namespace colvane::win32 {
namespace {

constexpr wchar_t kMessageClass[] = L"ColvaneCalls";
constexpr UINT kMsgRunCalls = WM_APP + 1;

}  // namespace

Win32FrontEnd::Win32FrontEnd() {
  RegisterControlClasses();
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kMessageClass;
  ::RegisterClassW(&wc);  // fails harmlessly when a second front end registers it again
  messages_ = ::CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  // WindowProc finds this front end through the user data; without it, posted calls are never run.
  if (messages_ != nullptr) ::SetWindowLongPtrW(messages_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32FrontEnd::~Win32FrontEnd() {
  if (messages_ != nullptr) ::DestroyWindow(messages_);
}

void Win32FrontEnd::RegisterControlClasses() {
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);
}

std::unique_ptr<DialogHost> Win32FrontEnd::MakeHost(DialogBase& dialog, DialogBase* owner) {
  return std::make_unique<Win32DialogHost>(dialog, owner == nullptr ? nullptr : WindowOfDialog(*owner));
}

void Win32FrontEnd::CallSoon(std::function<void()> call) {
  calls_.push_back(std::move(call));
  // With no message window, the call stays queued and nothing posts for it.
  if (messages_ != nullptr) ::PostMessageW(messages_, kMsgRunCalls, 0, 0);
}

LRESULT CALLBACK Win32FrontEnd::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kMsgRunCalls) {
    auto* self = reinterpret_cast<Win32FrontEnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    while (self != nullptr && !self->calls_.empty()) {
      // The call is moved out and popped before it runs, so a call that queues another through
      // CallSoon is run in this same loop.
      std::function<void()> call = std::move(self->calls_.front());
      self->calls_.pop_front();
      call();
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wparam, lparam);
}

HWND WindowOfDialog(const DialogBase& dialog) {
  // A host made by another front end fails the cast and gives nullptr.
  auto* host = dynamic_cast<Win32DialogHost*>(&dialog.Host());
  return host == nullptr ? nullptr : host->hwnd();
}

}  // namespace colvane::win32
