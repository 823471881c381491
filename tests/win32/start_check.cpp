// colvane_start_check: starts the desktop application as a user does, waits
// for its main window and the job list in it, then closes the window as
// the close box does and waits for the program to end.
//   colvane_start_check PROGRAM ROWS [ARGUMENT...]
// Exits 0 when a window titled "Colvane" showed ROWS jobs and the program
// ended by itself after the close; prints what went wrong otherwise.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM lparam) {
  auto* search = reinterpret_cast<Search*>(lparam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  wchar_t title[64] = {};
  ::GetWindowTextW(hwnd, title, 64);
  if (pid == search->pid && ::IsWindowVisible(hwnd) && std::wstring(title) == L"Colvane") {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

int Fail(const char* what) {
  std::fprintf(stderr, "colvane_start_check: %s\n", what);
  return 1;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) return Fail("usage: colvane_start_check PROGRAM ROWS [ARGUMENT...]");
  const int rows = _wtoi(argv[2]);
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  for (int i = 3; i < argc; ++i) command += L" \"" + std::wstring(argv[i]) + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return Fail("the program did not start");
  }
  ::WaitForInputIdle(process.hProcess, 60000);
  Search search{process.dwProcessId, nullptr};
  for (int i = 0; i < 600 && search.found == nullptr; ++i) {
    ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) ::Sleep(100);
  }
  if (search.found == nullptr) {
    ::TerminateProcess(process.hProcess, 1);
    return Fail("no window titled Colvane appeared");
  }
  const HWND list = ::FindWindowExW(search.found, nullptr, WC_LISTVIEWW, nullptr);
  const int shown = list == nullptr ? -1 : static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  ::PostMessageW(search.found, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 1);
    return Fail("the program did not end when its window was closed");
  }
  if (shown != rows) {
    std::fprintf(stderr, "colvane_start_check: the job list showed %d jobs, not %d\n", shown, rows);
    return 1;
  }
  std::printf("colvane_start_check: the main window showed %d jobs and closed\n", shown);
  return 0;
}
