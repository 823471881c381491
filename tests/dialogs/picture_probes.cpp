/*
 * Lists, for a named picture drawn at a given pixel size, the pixels whose centres lie clear of
 * every outline of the art, each with the fill colour found there or none for the ground; an
 * unknown name gives none. Pixels close to an edge are left out, so antialiasing and rounding
 * decide no probe.
 */
#include "picture_probes.h"

#include <algorithm>
#include <cmath>

namespace colvane::test {
namespace {

// Room left for antialiasing and for the rounding of corners to pixels.
constexpr double kMargin = 2.0;

double DistanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Even-odd, as both front ends fill a simple outline.
bool Inside(PicturePoint p, const std::vector<PicturePoint>& corners) {
  // Casts a ray to the right of p and flips on each edge it crosses. The division is reached only
  // when the edge's ends lie on opposite sides of p.y, so b.y - a.y is never zero there.
  bool inside = false;
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const PicturePoint a = corners[i];
    const PicturePoint b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace

std::vector<PictureProbe> PictureProbes(std::string_view name, int width, int height) {
  const PictureArt* art = PictureArtNamed(name);
  if (art == nullptr) return {};
  const PictureScale scale = ScaleOf(*art, width, height);
  // The art in pixels.
  std::vector<std::vector<PicturePoint>> placed;
  for (const PictureShape& shape : art->shapes) {
    std::vector<PicturePoint> points;
    for (const PicturePoint& p : shape.points) points.push_back(Place(scale, p));
    placed.push_back(std::move(points));
  }
  std::vector<PictureProbe> probes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const PicturePoint centre{x + 0.5, y + 0.5};
      bool clear = true;
      std::optional<PictureColor> color;
      // The scan over shapes stops at the first shape with an edge too near. A later filled
      // polygon that holds the centre replaces an earlier one's colour.
      for (std::size_t s = 0; s < placed.size() && clear; ++s) {
        const PictureShape& shape = art->shapes[s];
        const std::vector<PicturePoint>& points = placed[s];
        // The clearance is the margin plus half the scaled pen width for shapes drawn with a pen.
        const double room = kMargin + (shape.pen ? shape.pen_width * scale.pen / 2 : 0);
        // A polygon's last edge closes back to its first point; a line has one edge fewer.
        const std::size_t edges = shape.kind == PictureShape::Kind::kPolygon ? points.size() : points.size() - 1;
        for (std::size_t i = 0; i < edges && clear; ++i) {
          clear = DistanceToSegment(centre, points[i], points[(i + 1) % points.size()]) > room;
        }
        if (clear && shape.kind == PictureShape::Kind::kPolygon && shape.fill && Inside(centre, points)) {
          color = shape.fill;
        }
      }
      // A pixel near any edge gives no probe at all.
      if (clear) probes.push_back({x, y, color});
    }
  }
  return probes;
}

}  // namespace colvane::test
