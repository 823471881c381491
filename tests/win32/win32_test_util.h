// Small helpers of the Win32 dialog tests.
#pragma once

#include <windows.h>

#include <string>

namespace colvane::win32 {

// Registers the common control classes the templates use (list-view, tab
// control, progress bar), as the application does at start.
void InitCommonControlsForTests();

std::wstring WindowText(HWND hwnd);
std::wstring ClassName(HWND hwnd);

}  // namespace colvane::win32
