/*
 * Picks the font point size at which a dialog needing `need` pixels fits into `room`.
 */
#include "dialogs/screen_fit.h"

#include <algorithm>

namespace colvane {

double FittingPoints(double points, PixelSize need, PixelSize room) {
  if (need.width <= room.width && need.height <= room.height) return points;
  // Degenerate sizes keep the size unchanged, so no division by zero happens.
  if (need.width <= 0 || need.height <= 0 || room.width <= 0 || room.height <= 0) return points;
  const double factor = std::min(static_cast<double>(room.width) / need.width,
                                 static_cast<double>(room.height) / need.height);
  // The tighter axis decides, with 3% spare: 9 pt, need 1000×600, room 800×600 gives
  // 9×0.8×0.97≈6.98, floored at min(points, kSmallestDialogPoints).
  return std::max(points * factor * 0.97, std::min(points, kSmallestDialogPoints));
}

}  // namespace colvane
