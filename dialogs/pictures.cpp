#include "dialogs/pictures.h"

#include <algorithm>

namespace colvane {
namespace {

using Kind = PictureShape::Kind;

// A red arrow pointing down: a shaft of a third of the width, then a head
// over the lower 45 percent.
const PictureArt& RedDownArrow() {
  static const PictureArt art{
      PictureArt::Fit::kStretch,
      1.0,
      {{Kind::kPolygon,
        {{0.34, 0.04}, {0.66, 0.04}, {0.66, 0.55}, {0.94, 0.55}, {0.5, 0.96}, {0.06, 0.55}, {0.34, 0.55}},
        PictureColor{128, 0, 0},
        PictureColor{220, 0, 0}}}};
  return art;
}

// The application's icon on a 32-unit square: a white sheet with a blue
// title row and grid lines, and a green arrow bringing a column in from the
// side (files joined into a new CSV file).
const PictureArt& AppIcon() {
  static const PictureArt art = [] {
    const PictureColor grid{150, 150, 150};
    PictureArt a{PictureArt::Fit::kSquare, 32.0, {}};
    a.shapes.push_back({Kind::kPolygon,
                        {{3.5, 3.5}, {23.5, 3.5}, {23.5, 28.5}, {3.5, 28.5}},
                        PictureColor{60, 60, 60},
                        PictureColor{255, 255, 255}});
    a.shapes.push_back({Kind::kPolygon, {{4, 4}, {23, 4}, {23, 9}, {4, 9}}, std::nullopt, PictureColor{40, 90, 180}});
    for (double y = 14; y < 28; y += 5) a.shapes.push_back({Kind::kLine, {{4, y}, {23, y}}, grid, std::nullopt});
    a.shapes.push_back({Kind::kLine, {{11, 9}, {11, 28}}, grid, std::nullopt});
    a.shapes.push_back({Kind::kLine, {{17, 9}, {17, 28}}, grid, std::nullopt});
    a.shapes.push_back({Kind::kPolygon,
                        {{18, 15}, {24, 15}, {24, 11}, {31, 18}, {24, 25}, {24, 21}, {18, 21}},
                        PictureColor{0, 90, 0},
                        PictureColor{30, 160, 60}});
    return a;
  }();
  return art;
}

}  // namespace

const PictureArt* PictureArtNamed(std::string_view name) {
  if (name == kPictureRedDownArrow) return &RedDownArrow();
  if (name == kPictureAppIcon) return &AppIcon();
  return nullptr;
}

PictureScale ScaleOf(const PictureArt& art, double width, double height) {
  if (art.fit == PictureArt::Fit::kStretch) return {width / art.units, height / art.units, 1.0};
  const double s = std::min(width, height) / art.units;
  return {s, s, s};
}

}  // namespace colvane
