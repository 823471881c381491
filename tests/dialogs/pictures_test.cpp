// The Qt drawing of the pictures holds to their art: every probe of the art
// (picture_probes.h) has the art's colour, or the transparent ground.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "dialogs/qt/pictures.h"
#include "picture_probes.h"

namespace colvane {
namespace {

// Some boxes are not square (60×20, 48×30), so the probes also check the art drawn into
// proportions other than its own.
TEST(QtPictures, EachPictureIsDrawnAsItsArtSays) {
  struct Case {
    std::string_view name;
    int width, height;
  };
  const Case cases[] = {
      {kPictureRedDownArrow, 36, 42}, {kPictureRedDownArrow, 60, 20}, {kPictureAppIcon, 32, 32},
      {kPictureAppIcon, 64, 64},      {kPictureAppIcon, 48, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const QImage image = Picture(c.name, QSize(c.width, c.height)).toImage();
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    const auto probes = test::PictureProbes(c.name, c.width, c.height);
    // An empty probe list would let the loop pass with nothing checked. The list is empty for a
    // name without art.
    ASSERT_FALSE(probes.empty());
    int wrong = 0;
    for (const test::PictureProbe& probe : probes) {
      const QColor pixel = image.pixelColor(probe.x, probe.y);
      // A coloured probe needs a fully opaque pixel of exactly that RGB. A probe without a colour
      // needs alpha 0, where the transparent ground shows.
      const bool right = probe.color ? pixel.alpha() == 255 && pixel.red() == probe.color->red &&
                                           pixel.green() == probe.color->green && pixel.blue() == probe.color->blue
                                     : pixel.alpha() == 0;
      // Only the first five wrong pixels are reported, so one bad drawing cannot flood the log.
      // Every wrong pixel is still counted for the check below.
      if (!right && ++wrong <= 5) ADD_FAILURE() << "pixel " << probe.x << "," << probe.y << " is " << pixel.name(QColor::HexArgb).toStdString();
    }
    EXPECT_EQ(wrong, 0);
  }
  // An unknown name and a zero width each give a null picture rather than a blank one.
  EXPECT_TRUE(Picture("no-such-picture", QSize(32, 32)).isNull());
  EXPECT_TRUE(Picture(kPictureAppIcon, QSize(0, 32)).isNull());
}

}  // namespace
}  // namespace colvane
