#include "dialogs/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cstdint>

namespace colvane {
namespace {

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
  const std::int64_t p = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

QFont DialogFont() {
  static const char* const kFamilies[] = {"MS UI Gothic", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};
  const QStringList installed = QFontDatabase::families();
  QFont font;
  for (const char* family : kFamilies) {
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      font.setFamily(QString::fromLatin1(family));
      break;
    }
  }
  font.setPointSize(11);
  return font;
}

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

int DluToPixelsX(const BaseUnits& units, int x) { return MulDiv(x, units.cx, 4); }
int DluToPixelsY(const BaseUnits& units, int y) { return MulDiv(y, units.cy, 8); }

QRect DluToPixels(const BaseUnits& units, int x, int y, int w, int h) {
  // Each edge is mapped on its own, so that controls that touch in dialog
  // units touch in pixels as well.
  const int left = DluToPixelsX(units, x);
  const int top = DluToPixelsY(units, y);
  return QRect(left, top, DluToPixelsX(units, x + w) - left, DluToPixelsY(units, y + h) - top);
}

}  // namespace colvane
