// colvane.exe: the desktop application on Windows, with the system's own
// controls. The same dialogs as on Linux, on the Win32 front end.
#include <windows.h>

#include "app/colvane_app.h"
#include "dialogs/win32/win32_ui_services.h"
#include "platform/system/terminal.h"

int main(int argc, char** argv) {
  (void)colvane::KeepClosedStandardStreamsClosed();
  // The UI services register the common control classes (list-view,
  // progress bar, tab control and the rest of the Windows 95 set).
  colvane::win32::Win32UiServices ui;
  colvane::CColvaneApp app;
  app.InitInstance(colvane::Utf8Arguments(argc, argv), ui);
  return 0;
}
