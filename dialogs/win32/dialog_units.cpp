/*
 * Chooses the Win32 dialog font size by measuring the template at decreasing point sizes.
 * BaseUnitsAt creates the font and measures it. FittingFontPoints converts the template's dialog
 * units to pixels with those base units and asks FittingPoints for a size. It repeats this until
 * the window fits or the smallest size is reached.
 */
#include "dialogs/win32/dialog_units.h"

#include <algorithm>
#include <cwchar>

#include "dialogs/screen_fit.h"

namespace colvane::win32 {
namespace {

// The dialog manager's base units of the template's font at `points`: the
// average width of the Latin letters and the height of a line, in pixels.
SIZE BaseUnitsAt(int points) {
  // These values are returned when the font cannot be measured.
  SIZE units{8, 16};
  const HDC dc = ::GetDC(nullptr);
  LOGFONTW font{};
  // A negative height asks for the character height, converting points at the screen's vertical
  // pixels per inch.
  font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  wcsncpy(font.lfFaceName, kDialogFontFace, LF_FACESIZE - 1);
  const HFONT handle = ::CreateFontIndirectW(&font);
  const HGDIOBJ old = ::SelectObject(dc, handle);
  TEXTMETRICW metrics{};
  SIZE letters{};
  static constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  if (::GetTextMetricsW(dc, &metrics) && ::GetTextExtentPoint32W(dc, kLetters, 52, &letters)) {
    // The width is the average letter width, rounded: an extent of 364 for the 52 letters gives
    // 364/26 = 14, and (14+1)/2 = 7.
    units = {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
  }
  ::SelectObject(dc, old);
  ::DeleteObject(handle);
  ::ReleaseDC(nullptr, dc);
  return units;
}

}  // namespace

int FittingFontPoints(const DialogTemplate& table, HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // Without monitor information the full size is kept.
  if (!::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor)) return kDialogFontPoints;
  const PixelSize room{static_cast<int>(monitor.rcWork.right - monitor.rcWork.left),
                       static_cast<int>(monitor.rcWork.bottom - monitor.rcWork.top)};
  const int frame_x = 2 * ::GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frame_y = 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME) + ::GetSystemMetrics(SM_CYCAPTION);
  int points = kDialogFontPoints;
  while (points > static_cast<int>(kSmallestDialogPoints)) {
    const SIZE units = BaseUnitsAt(points);
    // A horizontal dialog unit is a quarter of the base width, and a vertical one is an eighth of
    // the base height.
    const PixelSize need{::MulDiv(table.width, units.cx, 4) + frame_x, ::MulDiv(table.height, units.cy, 8) + frame_y};
    const double fitting = FittingPoints(points, need, room);
    if (fitting >= points) break;
    // The template holds whole points; at least one less each round.
    points = std::min(points - 1, static_cast<int>(fitting));
  }
  return std::max(points, static_cast<int>(kSmallestDialogPoints));
}

}  // namespace colvane::win32
