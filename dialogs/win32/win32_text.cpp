/*
 * Converts between the program's CP932 or UTF-8 bytes and the wide strings of the Win32 API.
 */
#include "dialogs/win32/win32_text.h"

#include "platform/text/cp932.h"

namespace colvane::win32 {

std::wstring WideOfCp932(std::string_view cp932) {
  const std::u16string utf16 = cp932::ToUtf16(cp932);
  return std::wstring(utf16.begin(), utf16.end());
}

std::u16string TextOf(HWND hwnd) {
  // One extra element for the terminating null the API writes; the resize keeps only the count
  // actually copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

std::wstring WideOfUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  // The first call only measures. Invalid UTF-8 makes it fail, giving an empty string.
  const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

}  // namespace colvane::win32
