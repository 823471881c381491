// Fitting a dialog into the room a screen leaves for windows. The templates
// are measured in dialog units, which grow with the dialog font: at a large
// scale (1.5, 2) or on a small screen a window would run past the screen's
// edge, its buttons out of reach. Every machinery then draws the window in
// a smaller font, by the same rule.
#pragma once

namespace colvane {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The smallest point size a dialog font is shrunk to; a window that does
// not fit even then is left at it.
inline constexpr double kSmallestDialogPoints = 5.0;

// The point size for a window that needs `need` pixels (its frame
// included) at `points` to fit `room`: `points` when it fits; else smaller
// in proportion to the side that overflows most, a little under it (the
// font's metrics do not shrink exactly in proportion), never below
// kSmallestDialogPoints.
double FittingPoints(double points, PixelSize need, PixelSize room);

}  // namespace colvane
