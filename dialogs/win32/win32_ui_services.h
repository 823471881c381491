// The UiServices of the Windows front end: the system's message box, wait
// cursor and file-open dialog, and the Win32 front end for the dialogs.
// Texts cross as CP932 through the platform codec into the wide API.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "dialogs/ui_services.h"
#include "dialogs/win32/win32_front_end.h"

namespace colvane::win32 {

class Win32UiServices final : public UiServices {
 public:
  // COM on this thread, for as long as the services live: the file
  // dialog's shell folders and the screen readers' questions use it.
  Win32UiServices();
  ~Win32UiServices() override;
  Win32UiServices(const Win32UiServices&) = delete;
  Win32UiServices& operator=(const Win32UiServices&) = delete;

  MsgResult ShowMessage(std::string_view text, std::string_view caption, MsgButtons buttons,
                        MsgIcon icon) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  std::string ChooseCsvFile(std::string_view initial_dir, std::string_view initial_name) override;
  void CopyText(std::string_view cp932) override;
  void OpenUrl(std::string_view url) override;
  DialogFrontEnd& FrontEnd() override { return front_end_; }

 private:
  bool com_;  // this object's CoInitializeEx succeeded, so it uninitialises
  Win32FrontEnd front_end_;
};

// The filter and flags of the CSV file chooser: "CSV Files(*.csv)" first,
// then "All Files (*.*)"; no read-only box, resizable, the file need not
// exist (an output file is named with it too), ".csv" added to a name
// without an extension.
inline constexpr wchar_t kCsvFilter[] = L"CSV Files(*.csv)\0*.csv\0All Files (*.*)\0*.*\0";
inline constexpr DWORD kCsvChooserFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING | OFN_EXPLORER;

// The system's file-open dialog with that filter and those flags, started in
// `initial_dir` (CP932; the current folder when empty) with `initial_name`
// in its name box. The chosen path as CP932, or empty when the user cancels
// or chose a path CP932 cannot spell (`ui` then says so).
std::string ChooseCsvFileWithSystemDialog(UiServices& ui, std::string_view initial_dir,
                                          std::string_view initial_name);

// Puts `cp932` on the clipboard as Unicode text (the system makes the
// code-page and OEM forms of it). False when the clipboard could not be
// had (another program holds it open) or memory ran out.
bool CopyTextToClipboard(std::string_view cp932);

// Whether a wait cursor is up: our dialogs then show it over themselves.
bool WaitCursorShown();

}  // namespace colvane::win32
