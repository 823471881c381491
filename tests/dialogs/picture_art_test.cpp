// The pictures' art, free of any toolkit: every name a template may give
// has art, the art stays inside its box at any size, and the probes the
// front ends' drawings are held to see each colour of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "dialogs/pictures.h"
#include "picture_probes.h"

namespace colvane {
namespace {

TEST(PictureArt, EveryNamedPictureHasArtAndOtherNamesNone) {
  EXPECT_NE(PictureArtNamed(kPictureRedDownArrow), nullptr);
  EXPECT_NE(PictureArtNamed(kPictureAppIcon), nullptr);
  for (const char* other : {"", "red-up-arrow", "Colvane", "colvane "}) {
    EXPECT_EQ(PictureArtNamed(other), nullptr) << other;
    EXPECT_TRUE(test::PictureProbes(other, 32, 32).empty()) << other;
  }
}

TEST(PictureArt, TheArtFitsItsBoxAsItsFitSays) {
  struct Case {
    std::string_view name;
    double width, height;
    PictureScale scale;
  };
  const Case cases[] = {
      {kPictureRedDownArrow, 36, 42, {36, 42, 1}},  // stretched, pens one pixel
      {kPictureRedDownArrow, 20, 60, {20, 60, 1}},
      {kPictureAppIcon, 32, 32, {1, 1, 1}},  // square, pens scaled
      {kPictureAppIcon, 64, 48, {1.5, 1.5, 1.5}},
      {kPictureAppIcon, 16, 16, {0.5, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const PictureArt& art = *PictureArtNamed(c.name);
    const PictureScale scale = ScaleOf(art, c.width, c.height);
    EXPECT_DOUBLE_EQ(scale.x, c.scale.x);
    EXPECT_DOUBLE_EQ(scale.y, c.scale.y);
    EXPECT_DOUBLE_EQ(scale.pen, c.scale.pen);
    for (const PictureShape& shape : art.shapes) {
      EXPECT_GE(shape.points.size(), shape.kind == PictureShape::Kind::kLine ? 2u : 3u);
      for (const PicturePoint& p : shape.points) {
        const PicturePoint at = Place(scale, p);
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x, c.width);
        EXPECT_LE(at.y, c.height);
      }
    }
  }
}

// The probes see the ground and every fill of the art, so a drawing that
// lost a shape or moved it fails them.
TEST(PictureArt, TheProbesSeeTheGroundAndEveryFill) {
  for (std::string_view name : {kPictureRedDownArrow, kPictureAppIcon}) {
    SCOPED_TRACE(std::string(name));
    const PictureArt& art = *PictureArtNamed(name);
    std::set<std::tuple<int, int, int>> fills;
    for (const PictureShape& shape : art.shapes) {
      if (shape.fill) fills.insert({shape.fill->red, shape.fill->green, shape.fill->blue});
    }
    const auto probes = test::PictureProbes(name, 64, 64);
    std::set<std::tuple<int, int, int>> seen;
    bool ground = false;
    for (const test::PictureProbe& probe : probes) {
      EXPECT_TRUE(probe.x >= 0 && probe.x < 64 && probe.y >= 0 && probe.y < 64);
      if (probe.color) {
        seen.insert({probe.color->red, probe.color->green, probe.color->blue});
      } else {
        ground = true;
      }
    }
    EXPECT_TRUE(ground);
    EXPECT_EQ(seen, fills);
  }
  // The arrow's tip is red and the corners beside it are the ground.
  const auto arrow = test::PictureProbes(kPictureRedDownArrow, 40, 40);
  auto at = [&](int x, int y) {
    return std::find_if(arrow.begin(), arrow.end(), [&](const test::PictureProbe& p) { return p.x == x && p.y == y; });
  };
  ASSERT_NE(at(20, 30), arrow.end());
  EXPECT_EQ(at(20, 30)->color, (PictureColor{220, 0, 0}));
  ASSERT_NE(at(1, 38), arrow.end());
  EXPECT_EQ(at(1, 38)->color, std::nullopt);
}

}  // namespace
}  // namespace colvane
