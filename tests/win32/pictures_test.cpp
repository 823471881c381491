// The Win32 drawing of the pictures holds to their art as the Qt drawing
// does: every probe of the art (tests/dialogs/picture_probes.h) has the
// art's colour, or the dialog's face where the ground shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dialogs/win32/pictures.h"
#include "picture_probes.h"

namespace colvane {
namespace {

// A 32-bit bitmap to draw on, as a control's device context is drawn on.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(::CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_ = ::SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    ::SelectObject(dc_, old_);
    ::DeleteObject(bitmap_);
    ::DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  bool ok() const { return dc_ != nullptr && bitmap_ != nullptr; }

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST(Win32Pictures, EachPictureIsDrawnAsItsArtSays) {
  struct Case {
    std::string_view name;
    int width, height;
  };
  const Case cases[] = {
      {kPictureRedDownArrow, 36, 42}, {kPictureRedDownArrow, 60, 20}, {kPictureAppIcon, 32, 32},
      {kPictureAppIcon, 64, 64},      {kPictureAppIcon, 48, 30},
  };
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    // The box sits away from the canvas's corner, as a control in a dialog.
    constexpr int kLeft = 5;
    constexpr int kTop = 7;
    Canvas canvas(c.width + 2 * kLeft, c.height + 2 * kTop);
    ASSERT_TRUE(canvas.ok());
    win32::DrawPicture(canvas.dc(), RECT{kLeft, kTop, kLeft + c.width, kTop + c.height}, c.name);
    const auto probes = test::PictureProbes(c.name, c.width, c.height);
    ASSERT_FALSE(probes.empty());
    int wrong = 0;
    for (const test::PictureProbe& probe : probes) {
      const COLORREF pixel = ::GetPixel(canvas.dc(), kLeft + probe.x, kTop + probe.y);
      const COLORREF want = probe.color ? RGB(probe.color->red, probe.color->green, probe.color->blue) : face;
      if (pixel != want && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << probe.x << "," << probe.y << " is " << std::hex << pixel << ", not " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// An unknown name leaves the face, as the dialog shows it around the box.
TEST(Win32Pictures, AnUnknownNameLeavesTheFace) {
  Canvas canvas(20, 20);
  ASSERT_TRUE(canvas.ok());
  win32::DrawPicture(canvas.dc(), RECT{0, 0, 20, 20}, "no-such-picture");
  for (int y = 0; y < 20; y += 3) {
    for (int x = 0; x < 20; x += 3) EXPECT_EQ(::GetPixel(canvas.dc(), x, y), ::GetSysColor(COLOR_BTNFACE));
  }
}

}  // namespace
}  // namespace colvane
