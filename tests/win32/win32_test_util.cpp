/*
 * Implements the test helpers: input is posted to the thread's queue as real messages, then Pump
 * hands each one to Win32DialogHost::PreTranslate and, if that declines it, to TranslateMessage
 * and DispatchMessageW, as the application's loop does. The Post functions only queue input. Key,
 * Type and the Click functions post and then Pump, so the input has been handled when they return.
 */
#include "tests/win32/win32_test_util.h"

#include <commctrl.h>

#include "dialogs/win32/win32_dialog_host.h"

namespace colvane::win32 {

void InitCommonControlsForTests() {
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);
}

std::wstring WindowText(HWND hwnd) {
  // Allocates the reported length plus one for the terminating null that GetWindowTextW writes,
  // then shrinks to the count it actually copied, which may be shorter.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassName(HWND hwnd) {
  // A class name longer than 63 characters comes back cut short.
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  return name;
}

void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The current message is set only while this message is handled and is cleared afterwards, so
    // code that reads it never sees a message that has already been handled.
    SetCurrentMessage(&msg);
    // A true result means the host took the message itself, and it is not dispatched a second
    // time.
    if (!Win32DialogHost::PreTranslate(msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    SetCurrentMessage(nullptr);
  }
}

// The lParam holds a repeat count of 1; for WM_KEYUP the top two bits also mark the key as
// previously down and now being released.
void PostKey(HWND to, UINT vk) {
  ::PostMessageW(to, WM_KEYDOWN, vk, 1);
  ::PostMessageW(to, WM_KEYUP, vk, 0xC0000001);
}

void PostChars(HWND to, std::wstring_view text) {
  for (wchar_t c : text) ::PostMessageW(to, WM_CHAR, c, 1);
}

void PostClickAt(HWND control, int x, int y) {
  const LPARAM at = MAKELPARAM(x, y);
  ::PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(control, WM_LBUTTONUP, 0, at);
}

void PostClickButton(HWND button) {
  RECT r{};
  ::GetClientRect(button, &r);
  // Aims at the middle of the client rectangle, e.g. (25,7) for a 50x14 button.
  PostClickAt(button, r.right / 2, r.bottom / 2);
}

void PostClickRow(HWND list, int row) {
  RECT r{};
  // Putting LVIR_LABEL in left before LVM_GETITEMRECT asks for the label part of the row; the
  // click lands 4 pixels inside its left edge, halfway down.
  r.left = LVIR_LABEL;
  ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  PostClickAt(list, r.left + 4, (r.top + r.bottom) / 2);
}

void Key(UINT vk) {
  // Goes to whichever window has the focus at the moment of the call.
  PostKey(::GetFocus(), vk);
  Pump();
}

void Type(std::wstring_view text) {
  PostChars(::GetFocus(), text);
  Pump();
}

void ClickAt(HWND control, int x, int y) {
  PostClickAt(control, x, y);
  Pump();
}

void ClickButton(HWND button) {
  PostClickButton(button);
  Pump();
}

void ClickRow(HWND list, int row) {
  PostClickRow(list, row);
  Pump();
}

}  // namespace colvane::win32
