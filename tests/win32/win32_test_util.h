// Small helpers of the Win32 dialog tests.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace colvane::win32 {

// Registers the common control classes the templates use (list-view, tab
// control, progress bar), as the application does at start.
void InitCommonControlsForTests();

std::wstring WindowText(HWND hwnd);
std::wstring ClassName(HWND hwnd);

// Handles what is in the queue, as the modal loop does.
void Pump();

// Input as the keyboard and the mouse send it, posted for whichever message
// loop runs next: a key (down and up), characters as typed after the input
// method (WM_CHAR, one UTF-16 unit each), a left click at a point of a
// control's client area, in the middle of a button, on a list-view row.
void PostKey(HWND to, UINT vk);
void PostChars(HWND to, std::wstring_view text);
void PostClickAt(HWND control, int x, int y);
void PostClickButton(HWND button);
void PostClickRow(HWND list, int row);

// The same, to the window with the focus or the control named, then handled
// at once (Pump).
void Key(UINT vk);
void Type(std::wstring_view text);
void ClickAt(HWND control, int x, int y);
void ClickButton(HWND button);
void ClickRow(HWND list, int row);

}  // namespace colvane::win32
