// The rule every machinery fits a window to its screen by.
#include "dialogs/screen_fit.h"

#include <gtest/gtest.h>

namespace colvane {
namespace {

TEST(ScreenFitTest, AWindowThatDoesNotFitGetsASmallerFontInProportion) {
  const struct {
    const char* what;
    PixelSize need, room;
    // Bounds on the result for a 10-point font.
    double at_most, at_least;  // the points given 10
  } cases[] = {
      {"fits: unchanged", {700, 500}, {1280, 984}, 10, 10},
      {"exactly fits: unchanged", {1280, 984}, {1280, 984}, 10, 10},
      {"too wide by half", {1200, 400}, {800, 600}, 6.67, 6.0},
      {"too high, the side that overflows most rules", {600, 1000}, {800, 500}, 5.0, 4.8},
      {"never below the smallest", {8000, 8000}, {800, 600}, kSmallestDialogPoints, kSmallestDialogPoints},
      {"no room known: unchanged", {700, 500}, {0, 0}, 10, 10},
  };
  for (const auto& c : cases) {
    const double points = FittingPoints(10, c.need, c.room);
    EXPECT_LE(points, c.at_most) << c.what;
    EXPECT_GE(points, c.at_least) << c.what;
  }
}

}  // namespace
}  // namespace colvane
