// The Windows console: arguments from the wide command line, text written
// as UTF-16 characters to a console (so that Japanese shows in cmd.exe and
// PowerShell whatever their code page); to files and pipes, text in the
// ANSI code page with CR LF (what for /f, find and a log expect) and
// documents as UTF-8 bytes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

#include <algorithm>
#include <climits>

#include "platform/system/terminal.h"

namespace colvane {
namespace {

std::string Utf8(const wchar_t* wide) {
  const int len = static_cast<int>(wcslen(wide));
  if (len == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide, len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide, len, out.data(), n, nullptr, nullptr);
  return out;
}

HANDLE ConsoleOf(std::FILE* stream) {
  const intptr_t os = _get_osfhandle(_fileno(stream));
  if (os == -1) return nullptr;
  const HANDLE h = reinterpret_cast<HANDLE>(os);
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) ? h : nullptr;
}

bool Wide(std::string_view utf8, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  if (utf8.size() > INT_MAX / 2) return false;
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  wide.assign(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  return n > 0 && MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      wide.data(), n) == n;
}

bool WriteConsoleText(std::FILE* stream, HANDLE console, std::string_view utf8) {
  std::wstring wide;
  if (!Wide(utf8, wide)) return false;
  std::fflush(stream);  // what went through the stream before comes first
  for (std::size_t done = 0; done < wide.size();) {
    DWORD wrote = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(console, wide.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
      return false;
    }
    done += wrote;
  }
  return true;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int n = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args;
  for (int i = 0; i < n; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

ClosedStreams KeepClosedStandardStreamsClosed() { return {}; }

void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool IsTerminal(std::FILE* stream) {
  const HANDLE h = ConsoleOf(stream);
  if (!h) return false;
  // The progress line moves the cursor with escape sequences.
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  return true;
}

bool WriteUtf8(std::FILE* stream, std::string_view utf8) {
  const HANDLE console = ConsoleOf(stream);
  if (!console) return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size();
  return WriteConsoleText(stream, console, utf8);
}

bool WriteText(std::FILE* stream, std::string_view utf8) {
  if (const HANDLE console = ConsoleOf(stream)) return WriteConsoleText(stream, console, utf8);
  if (utf8.empty()) return true;
  std::wstring wide;
  if (!Wide(utf8, wide)) return false;
  std::wstring lines;
  lines.reserve(wide.size() + wide.size() / 16);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) lines.push_back(L'\r');
    lines.push_back(wide[i]);
  }
  // No best fit: a character without a form is "?", never a look-alike
  // that would name another job or file.
  const UINT page = GetACP();
  const DWORD flags = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int n = WideCharToMultiByte(page, flags, lines.data(), static_cast<int>(lines.size()),
                                    nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  std::string bytes(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(page, flags, lines.data(), static_cast<int>(lines.size()), bytes.data(), n,
                      nullptr, nullptr);
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace colvane
