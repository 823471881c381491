// What the system makes of one template row on the Win32 front end: its
// window class and style bits, which the dialog manager reads from the
// built template (template_builder.h). The counterpart of
// dialogs/qt/control_factory.h.
#pragma once

#include <windows.h>

#include "dialogs/dialog_template.h"

namespace colvane::win32 {

// Window class and style bits of one control of a table. Styles follow what
// the resource compiler gives the same control: labels start a group,
// buttons, edits, check boxes, list views and tab controls are tab stops,
// radio buttons are reached through the first button of their group.
struct ItemStyle {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};
ItemStyle StyleOf(const ControlSpec& spec);

// Style bits of the dialog window itself: a caption with the system menu,
// fixed size, a minimise box where the table asks for one.
DWORD DialogStyleOf(const DialogTemplate& table);

}  // namespace colvane::win32
