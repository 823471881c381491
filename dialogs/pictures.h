// The artwork that templates name in picture controls (picture_names.h),
// described once and free of any toolkit: its shapes, their colours and
// how they fit a control's box. Each front end draws this description
// (dialogs/qt/pictures.cpp, dialogs/win32/pictures.cpp), so a picture has
// one shape wherever it is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogs/picture_names.h"

namespace colvane {

struct PictureColor {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  bool operator==(const PictureColor&) const = default;
};

// A point in the picture's own units (PictureArt::units across).
struct PicturePoint {
  double x;
  double y;
};

// A closed outline, or a line from its first point to its second.
struct PictureShape {
  enum class Kind { kPolygon, kLine };
  Kind kind;
  std::vector<PicturePoint> points;
  std::optional<PictureColor> pen;   // the outline, or the line; none: no outline
  std::optional<PictureColor> fill;  // the inside of a polygon; none: left as it was
  double pen_width = 1;              // in units where pens scale, else in pixels
};

struct PictureArt {
  // kStretch: the units × units square fills the box however its sides
  // differ, and pens are drawn `pen_width` pixels wide. kSquare: the art
  // keeps its proportions at the scale of the box's shorter side, from the
  // box's top left, and pens scale with it.
  enum class Fit { kStretch, kSquare };
  Fit fit;
  double units;
  std::vector<PictureShape> shapes;  // drawn in this order, later over earlier
};

// The art of the picture `name`; nullptr for a name no art has.
const PictureArt* PictureArtNamed(std::string_view name);

// How the art's units become pixels of a box `width` × `height` pixels.
struct PictureScale {
  double x;    // pixels per unit across
  double y;    // pixels per unit down
  double pen;  // pixels per unit of a pen's width
};
PictureScale ScaleOf(const PictureArt& art, double width, double height);

// `p` in pixels from the box's top left.
inline PicturePoint Place(const PictureScale& scale, PicturePoint p) { return {p.x * scale.x, p.y * scale.y}; }

}  // namespace colvane
