// Dialog units and the dialog font. A template measures its controls in
// dialog units; they become pixels through the base units of the font the
// dialog is drawn with, so a larger font makes a proportionally larger
// dialog, as on the platform the templates were made for.
#pragma once

#include <QFont>
#include <QRect>
#include <QStringList>

namespace colvane {

struct BaseUnits {
  int cx;  // average width of a Latin letter, in pixels
  int cy;  // height of a line of the font, in pixels
};

// The fonts that may draw the dialogs, best first: the templates' own "MS UI
// Gothic" where it is installed, else a proportional Japanese UI font (IPA P
// Gothic, Noto Sans CJK JP). Names as in every locale; every template text
// fits its control in each of them.
QStringList DialogFontCandidates();
// The candidates installed here, in the same order.
QStringList InstalledDialogFontFamilies();

// The first installed candidate at 11 pt; the default font at 11 pt when
// none is installed.
QFont DialogFont();

// Average width of the 52 Latin letters, rounded as the platform does, and
// the font's height.
BaseUnits BaseUnitsOf(const QFont& font);

// Pixels of a length in dialog units: x * cx / 4 and y * cy / 8, rounded to
// the nearest pixel.
int DluToPixelsX(const BaseUnits& units, int x);
int DluToPixelsY(const BaseUnits& units, int y);
QRect DluToPixels(const BaseUnits& units, int x, int y, int w, int h);

}  // namespace colvane
