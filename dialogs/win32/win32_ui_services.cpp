#include "dialogs/win32/win32_ui_services.h"

#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/csv_file_choice.h"
#include "dialogs/messages.h"
#include "dialogs/win32/win32_accessible.h"
#include "dialogs/win32/win32_controls.h"
#include "platform/text/cp932.h"

namespace colvane::win32 {
namespace {

int g_wait_depth = 0;

UINT IconFlag(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::kError: return MB_ICONERROR;
    case MsgIcon::kWarning: return MB_ICONWARNING;
    case MsgIcon::kQuestion: return MB_ICONQUESTION;
    case MsgIcon::kInformation: return MB_ICONINFORMATION;
    case MsgIcon::kNone: break;
  }
  return 0;
}

// While a message box is up: its text is read as one line (the name of
// the box's text control), not with its line breaks spelled out.
class SpokenMessageText {
 public:
  explicit SpokenMessageText(std::string_view cp932) : utf8_(cp932::ToUtf8(OneLineOf(cp932))) {
    current_ = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, &SpokenMessageText::Hook, nullptr, ::GetCurrentThreadId());
  }
  ~SpokenMessageText() {
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  SpokenMessageText(const SpokenMessageText&) = delete;
  SpokenMessageText& operator=(const SpokenMessageText&) = delete;

 private:
  // The message box's text control has the id the system gives it.
  static constexpr int kIdMessageText = 0xFFFF;

  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    SpokenMessageText* self = current_;
    if (code == HCBT_ACTIVATE && self != nullptr && !self->named_) {
      const HWND text = ::GetDlgItem(reinterpret_cast<HWND>(wparam), kIdMessageText);
      if (text != nullptr) {
        SetAccessibleNameOf(text, self->utf8_);
        self->named_ = true;
      }
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline SpokenMessageText* current_ = nullptr;
  std::string utf8_;
  HHOOK hook_ = nullptr;
  bool named_ = false;
};

// How many units (a single-byte character one, a double-byte one two) of
// the message font fit in most of the width of the screen that `window` is
// on: a message box is kept well inside it.
int MessageUnitsAcross(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return 80;
  const int across = (monitor.rcWork.right - monitor.rcWork.left) * 2 / 3;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  int unit = 8;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE wide{}, full{};
    // The widest Latin letter, and half a full-width character.
    if (::GetTextExtentPoint32W(dc, L"W", 1, &wide) && ::GetTextExtentPoint32W(dc, L"\x3042", 1, &full)) {
      unit = std::max<int>({static_cast<int>(wide.cx), static_cast<int>((full.cx + 1) / 2), 1});
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
  }
  return std::max(across / unit, 20);
}

}  // namespace

bool WaitCursorShown() { return g_wait_depth > 0; }

Win32UiServices::Win32UiServices() : com_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

Win32UiServices::~Win32UiServices() {
  if (com_) ::CoUninitialize();
}

MsgResult Win32UiServices::ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                                       MsgIcon icon) {
  // Owned by the window the user is working in, so that it stays in front
  // of it and that window takes no input until it is answered.
  const UINT type = (buttons == MsgButtons::kYesNo ? MB_YESNO : MB_OK) | IconFlag(icon) | MB_SETFOREGROUND;
  const HWND owner = ::GetActiveWindow();
  const std::string shown = BreakLongStretches(text, MessageUnitsAcross(owner));
  SpokenMessageText spoken(text);
  const int answer = ::MessageBoxW(owner, WideOfCp932(shown).c_str(), WideOfCp932(caption).c_str(), type);
  if (buttons == MsgButtons::kOk) return MsgResult::kOk;
  return answer == IDYES ? MsgResult::kYes : MsgResult::kNo;
}

void Win32UiServices::BeginWaitCursor() {
  ++g_wait_depth;
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void Win32UiServices::EndWaitCursor() {
  if (g_wait_depth > 0) --g_wait_depth;
  if (g_wait_depth > 0) return;
  // The pointer as the window under it wants it.
  POINT at{};
  ::GetCursorPos(&at);
  ::SetCursorPos(at.x, at.y);
}

void Win32UiServices::CopyText(std::string_view cp932) { CopyTextToClipboard(cp932); }

void Win32UiServices::OpenUrl(std::string_view url) {
  // The address is percent-encoded ASCII; the system hands it to the
  // user's browser.
  const std::wstring wide(url.begin(), url.end());
  ::ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool CopyTextToClipboard(std::string_view cp932) {
  const std::wstring text = WideOfCp932(cp932);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* at = ::GlobalLock(memory);
  if (at == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(at, text.c_str(), bytes);
  ::GlobalUnlock(memory);
  // Owned by the window the user is working in, as a copy from it is.
  if (!::OpenClipboard(::GetActiveWindow())) {
    ::GlobalFree(memory);
    return false;
  }
  ::EmptyClipboard();
  const bool set = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  ::CloseClipboard();
  if (!set) ::GlobalFree(memory);  // the clipboard took it only when set
  return set;
}

std::string Win32UiServices::ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) {
  return ChooseCsvFileWithSystemDialog(*this, initial_dir, initial_name);
}

std::string ChooseCsvFileWithSystemDialog(UiServices& ui, std::string_view initial_dir,
                                          std::string_view initial_name) {
  // Room for a long path: the programs are long-path aware.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring name = WideOfCp932(initial_name);
  name.copy(file.data(), std::min(name.size(), file.size() - 1));
  const std::wstring dir = WideOfCp932(initial_dir);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  // Owned by the dialog whose 参照 opened it, as a message is: that dialog
  // takes no input until the chooser is answered (no second chooser, no
  // キャンセル of the dialog under an open chooser) and it cannot cover the
  // chooser.
  ofn.hwndOwner = ::GetActiveWindow();
  ofn.lpstrFilter = kCsvFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
  ofn.lpstrDefExt = L"csv";
  ofn.Flags = kCsvChooserFlags;
  if (!::GetOpenFileNameW(&ofn)) return {};
  const std::u16string chosen(file.data(), file.data() + wcsnlen(file.data(), file.size()));
  return ChosenCsvPath(ui, chosen);
}

}  // namespace colvane::win32
