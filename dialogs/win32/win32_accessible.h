// The names screen readers speak for the controls of our dialogs. The
// system's accessibility layer (MSAA) names a control after the label
// before it, which is not always what the control is (a box after the label
// of another box, a list with no label); the shared rule's name is given
// instead, through the control's own answer to WM_GETOBJECT.
#pragma once

#include <windows.h>

#include <string_view>

namespace colvane::win32 {

// From now on `control` is read with the name `utf8` (empty: as the system
// names it). Everything else a screen reader asks (role, state, value,
// children, place) is the system's own answer for the control.
void SetAccessibleNameOf(HWND control, std::string_view utf8);

}  // namespace colvane::win32
