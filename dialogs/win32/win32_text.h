// Where CP932 byte text and the tables' UTF-8 literals meet the wide API of
// the system, and what the user typed comes back: the counterpart of
// dialogs/qt/qt_text.h.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace colvane::win32 {

// CP932 as UTF-16 for the wide API, and back for what the user typed.
std::wstring WideOfCp932(std::string_view cp932);
std::u16string TextOf(HWND hwnd);

// UTF-8 (the tables' literals) as UTF-16, for the wide API.
std::wstring WideOfUtf8(std::string_view utf8);

}  // namespace colvane::win32
