// The system's message box as our messages show it on Windows: a long
// name wraps within the screen, and the text is read as one line.
#include <windows.h>
// (after windows.h)
#include <gtest/gtest.h>
#include <initguid.h>
// (initguid.h first: IID_IAccessible defined here)
#include <oleacc.h>

#include <string>

#include "dialogs/win32/win32_front_end.h"
#include "dialogs/win32/win32_ui_services.h"
#include "support/test_support.h"
#include "tests/win32/user_script.h"
#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {
namespace {

constexpr int kIdMessageText = 0xFFFF;  // the system's id of a message box's text

std::wstring NameOf(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
    return L"<no accessible object>";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring out = L"<none>";
  if (accessible->get_accName(self, &name) == S_OK && name != nullptr) out = name;
  if (name != nullptr) ::SysFreeString(name);
  accessible->Release();
  return out;
}

TEST(Win32MessageBoxTest, ALongNameWrapsWithinTheScreenAndTheTextIsReadAsOneLine) {
  Win32UiServices ui;
  const std::string name(255, 'n');
  const std::string text = test::Sjis("業務名が長すぎます:\r\n") + name;
  LONG box_width = 0, work_width = 0;
  std::wstring spoken;
  UserScript user;
  user.In(L"警告", "the message box", [&](HWND box) {
    RECT rect{};
    ::GetWindowRect(box, &rect);
    box_width = rect.right - rect.left;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
    work_width = monitor.rcWork.right - monitor.rcWork.left;
    spoken = NameOf(::GetDlgItem(box, kIdMessageText));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  ui.ShowMessage(text, test::Sjis("警告"), MsgButtons::kOk, MsgIcon::kWarning);
  EXPECT_EQ(user.Missed(), "");
  EXPECT_GT(box_width, 0);
  EXPECT_LE(box_width, work_width);
  EXPECT_EQ(spoken, L"業務名が長すぎます: " + std::wstring(name.begin(), name.end()));
}

}  // namespace
}  // namespace colvane::win32
