// Checks of a dialog window made from a template table: each control as
// its row gives it, and the tab order as the rows' order.
#pragma once

#include <windows.h>

#include <vector>

#include "dialogs/dialog_template.h"

namespace colvane::win32 {

struct TableCheck {
  // Whether the texts of edit boxes are still those of the table (a dialog
  // fills its boxes when it opens).
  bool edit_texts = true;
  // Whether the enabled states are still those of the table (a dialog
  // enables and disables controls when it opens, and a radio button that is
  // checked or cleared takes or gives up the tab stop of its group, as the
  // system's buttons do).
  bool enabled_states = true;
  // Whether a label may be wider than its row: a dialog's host widens a
  // one-line label its text does not fit (Win32DialogHost::FitControlsToTexts).
  bool labels_fitted = false;
};

std::vector<HWND> Children(HWND dialog);

// A row's place and size in the dialog's client pixels, as the dialog
// manager maps them.
RECT DluRect(HWND dialog, int x, int y, int w, int h);

// Every control of `dialog`, in the children's order, against the rows of
// `table`: window class, id, text, place and size in dialog units, style
// bits; and the dialog's caption, size and frame.
void ExpectDialogAsTable(HWND dialog, const DialogTemplate& table, const TableCheck& check = {});

// Tab from each enabled tab stop lands on the next in the table's order;
// Shift+Tab from the first wraps to the last.
void ExpectTabOrderAsTable(HWND dialog, const DialogTemplate& table);

}  // namespace colvane::win32
