// Windows fit the room the screen leaves for windows: a template too large
// for it is built in a smaller font (the same rule as on Linux), so that a
// window at a large scale, or on a small screen, keeps its buttons on it.
#include <windows.h>
// (after windows.h)
#include <gtest/gtest.h>

#include <array>

#include "dialogs/win32/template_builder.h"
#include "tests/win32/win32_test_util.h"

namespace colvane::win32 {
namespace {

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST(Win32ScreenFitTest, ATemplateTooLargeForTheScreenIsBuiltSmallerAndFits) {
  InitCommonControlsForTests();
  constexpr std::array<ControlSpec, 1> kControls = {
      ControlSpec{1001, CtlKind::kPushButton, "設定", 0, 0, 50, 14}};
  const struct {
    const char* what;
    DialogTemplate table;
    bool shrinks;  // on the 1280×1024 test screen
  } cases[] = {
      {"the sort dialog's size fits as it is", {132, "s", 402, 208, kControls}, false},
      {"twice that, as at scale 2", {1, "t", 804, 416, kControls}, true},
      {"far larger than any screen", {2, "u", 3000, 2000, kControls}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int points = FittingFontPoints(c.table, nullptr);
    EXPECT_EQ(points < kDialogFontPoints, c.shrinks);
    const BuiltTemplate built(c.table, points);
    const HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), built.get(), nullptr,
                                                     PlainDialog, 0);
    ASSERT_NE(window, nullptr);
    RECT rect{};
    ::GetWindowRect(window, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    if (points > 5) {  // the smallest font is as far as it goes
      EXPECT_LE(rect.right - rect.left, monitor.rcWork.right - monitor.rcWork.left);
      EXPECT_LE(rect.bottom - rect.top, monitor.rcWork.bottom - monitor.rcWork.top);
    }
    ::DestroyWindow(window);
  }
}

}  // namespace
}  // namespace colvane::win32
