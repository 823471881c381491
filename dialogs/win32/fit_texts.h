// The templates measure their controls for the texts in the font they were
// made with. Where the system stands another font in for it, a one-line
// label may need more room than its box has; such a label is widened to the
// right, keeping its place. The counterpart of dialogs/qt/fit_texts.h.
#pragma once

#include <windows.h>

#include <vector>

#include "dialogs/dialog_template.h"

namespace colvane::win32 {

// Widens each one-line label of the dialog window `dialog` (its controls
// `windows`, in the order of `table`'s rows) whose text does not fit, up
// to the next control beside it or the window's edge; it stays on one line.
void WidenControlsToTheirTexts(HWND dialog, const std::vector<HWND>& windows, const DialogTemplate& table);

}  // namespace colvane::win32
