// A strip of tabs on the Win32 front end: the system's tab control, whose
// tabs carry only their captions; the controls shown "on" them are the
// dialog's own controls laid over it. The counterpart of
// dialogs/qt/tab_control.h.
#pragma once

#include <windows.h>

#include <memory>

#include "dialogs/dialog_host.h"

namespace colvane::win32 {

std::unique_ptr<TabHandle> MakeTabControl(HWND hwnd);

}  // namespace colvane::win32
