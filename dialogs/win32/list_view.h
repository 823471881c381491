// The list view of every dialog on the Win32 front end: the system's report
// view with grid lines, full-row selection and columns the user may drag
// into another order. A row holds only its texts (CP932), kept as they
// were set. The counterpart of dialogs/qt/list_view.h.
#pragma once

#include <windows.h>

#include <memory>

#include "dialogs/dialog_host.h"

namespace colvane::win32 {

// The handle of the list view `hwnd`. `program_change` is the dialog's
// counter of program-made changes (win32_controls.h, ProgramChange).
std::unique_ptr<ListHandle> MakeListView(HWND hwnd, int& program_change);

}  // namespace colvane::win32
