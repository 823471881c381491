// The dialog font of the Win32 front end and the size it is used at: the
// templates' own "MS UI Gothic" at 11 points, smaller where the window would
// not fit its screen. The counterpart of dialogs/qt/dialog_units.h; the
// dialog manager turns dialog units into pixels itself.
#pragma once

#include <windows.h>

#include "dialogs/dialog_template.h"

namespace colvane::win32 {

// The font every template names (DS_SETFONT): a Japanese system that lacks
// it substitutes another through its FontSubstitutes.
inline constexpr wchar_t kDialogFontFace[] = L"MS UI Gothic";
inline constexpr int kDialogFontPoints = 11;

// The size of the template's font at which the dialog, its frame and
// caption included, fits the room the screen of `owner` (the primary one
// without an owner) leaves for windows: kDialogFontPoints when it fits,
// smaller as the shared rule says (dialogs/screen_fit.h) when it does not.
int FittingFontPoints(const DialogTemplate& table, HWND owner);

}  // namespace colvane::win32
