/*
 * Draws named vector art into a dialog box with GDI, and loads the program icon. DrawPicture
 * paints the button face colour over the box, then looks up the art by name. It draws the art into
 * an off-screen bitmap kOversample times the box's size, and shrinks that bitmap onto the target
 * with HALFTONE stretching. DrawArt maps each shape's points through ScaleOf and Place, making and
 * freeing one pen and one brush per shape. LoadAppIcon loads the icon resource at a requested
 * size.
 */
#include "dialogs/win32/pictures.h"

#include <vector>

#include "dialogs/pictures.h"

namespace colvane::win32 {
namespace {

// The icon resource of the program (the application icon).
constexpr int kAppIconResource = 128;

// GDI draws no soft edges: the art is drawn this many times larger and
// shrunk with averaging, which smooths its edges as Qt's drawing does.
constexpr int kOversample = 4;

// GDI's packed colour from the picture colour's three channels.
COLORREF ColorOf(const PictureColor& c) { return RGB(c.red, c.green, c.blue); }

// The art on `dc`, whose (0, 0) is the box's top left, `width` × `height`
// pixels of the box, each `kOversample` pixels across on `dc`.
void DrawArt(HDC dc, const PictureArt& art, int width, int height) {
  const PictureScale scale = ScaleOf(art, width, height);
  // Places a point in box pixels, scales it by kOversample, and rounds by adding 0.5 before
  // truncating; for example, px.x 2.3 gives 9.2 + 0.5, which becomes 9.
  auto at = [&](const PicturePoint& p) {
    const PicturePoint px = Place(scale, p);
    return POINT{static_cast<LONG>(px.x * kOversample + 0.5), static_cast<LONG>(px.y * kOversample + 0.5)};
  };
  for (const PictureShape& shape : art.shapes) {
    // Rounded the same way, then raised to at least 1 on the next line; a width of 0.1 at scale 1
    // gives 0.9, which becomes 0 and then 1.
    const int pen_width = static_cast<int>(shape.pen_width * scale.pen * kOversample + 0.5);
    const HPEN pen = shape.pen ? ::CreatePen(PS_SOLID, pen_width < 1 ? 1 : pen_width, ColorOf(*shape.pen)) : nullptr;
    const HBRUSH brush = shape.fill ? ::CreateSolidBrush(ColorOf(*shape.fill)) : nullptr;
    // A shape with no pen or no fill selects a stock null object, so it never inherits the pen or
    // brush of the shape before it.
    const HGDIOBJ old_pen = ::SelectObject(dc, pen != nullptr ? pen : ::GetStockObject(NULL_PEN));
    const HGDIOBJ old_brush = ::SelectObject(dc, brush != nullptr ? brush : ::GetStockObject(NULL_BRUSH));
    std::vector<POINT> points;
    for (const PicturePoint& p : shape.points) points.push_back(at(p));
    // A line joins its first point to its second; any other kind is a closed, filled polygon
    // through all its points.
    if (shape.kind == PictureShape::Kind::kLine) {
      ::MoveToEx(dc, points[0].x, points[0].y, nullptr);
      ::LineTo(dc, points[1].x, points[1].y);
    } else {
      ::Polygon(dc, points.data(), static_cast<int>(points.size()));
    }
    ::SelectObject(dc, old_pen);
    ::SelectObject(dc, old_brush);
    // Deleted only after the old objects are selected back, so neither is still selected in the
    // DC.
    if (pen != nullptr) ::DeleteObject(pen);
    if (brush != nullptr) ::DeleteObject(brush);
  }
}

}  // namespace

void DrawPicture(HDC dc, const RECT& box, std::string_view name) {
  const HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  ::FillRect(dc, &box, face);
  const PictureArt* art = PictureArtNamed(name);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  // The face is filled before this test, so an unknown name or an empty box still leaves the box
  // cleared.
  if (art == nullptr || width <= 0 || height <= 0) return;
  const HDC large = ::CreateCompatibleDC(dc);
  // Made compatible with `dc`, not `large`: a fresh memory DC holds a 1×1 monochrome bitmap, so a
  // bitmap compatible with it would lose colour.
  const HBITMAP bitmap = ::CreateCompatibleBitmap(dc, width * kOversample, height * kOversample);
  if (large == nullptr || bitmap == nullptr) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    if (large != nullptr) ::DeleteDC(large);
    return;
  }
  const HGDIOBJ old_bitmap = ::SelectObject(large, bitmap);
  // A 32×16 box gives a 128×64 bitmap.
  const RECT all{0, 0, width * kOversample, height * kOversample};
  ::FillRect(large, &all, face);
  DrawArt(large, *art, width, height);
  // HALFTONE averages the block of source pixels behind each destination pixel; the mode and brush
  // origin are put back afterwards.
  const int old_mode = ::SetStretchBltMode(dc, HALFTONE);
  POINT old_origin{};
  ::SetBrushOrgEx(dc, 0, 0, &old_origin);  // as HALFTONE asks
  ::StretchBlt(dc, box.left, box.top, width, height, large, 0, 0, all.right, all.bottom, SRCCOPY);
  ::SetBrushOrgEx(dc, old_origin.x, old_origin.y, nullptr);
  ::SetStretchBltMode(dc, old_mode);
  ::SelectObject(large, old_bitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(large);
}

// Returns nullptr when the resource cannot be loaded.
HICON LoadAppIcon(int side) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kAppIconResource), IMAGE_ICON,
                                         side, side, LR_DEFAULTCOLOR));
}

}  // namespace colvane::win32
