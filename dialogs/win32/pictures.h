// Artwork of our own that templates name in picture controls, drawn with
// GDI from its description (dialogs/pictures.h), and the program's icon.
#pragma once

#include <windows.h>

#include <string_view>

#include "dialogs/picture_names.h"

namespace colvane::win32 {

// Fills `box` of `dc` with the dialog's face colour and draws the picture
// `name` over it; an unknown name leaves the face alone.
void DrawPicture(HDC dc, const RECT& box, std::string_view name);

// The application icon (the program's icon resource) at `side` pixels;
// nullptr when the program has none. The caller destroys it.
HICON LoadAppIcon(int side);

}  // namespace colvane::win32
