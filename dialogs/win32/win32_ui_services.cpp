#include "dialogs/win32/win32_ui_services.h"

#include <commdlg.h>
#include <objbase.h>

#include <cstring>
#include <vector>

#include "dialogs/messages.h"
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
  const int answer =
      ::MessageBoxW(::GetActiveWindow(), WideOfCp932(text).c_str(), WideOfCp932(caption).c_str(), type);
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
  const std::optional<std::string> path = cp932::FromUtf16(chosen);
  if (!path) {
    ui.ShowMessage(cp932::Text(kMsgUnencodablePath), cp932::Text(kCaptionWarning), MsgButtons::kOk, MsgIcon::kWarning);
    return {};
  }
  return *path;
}

}  // namespace colvane::win32
