#include "dialogs/qt/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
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

QStringList DialogFontCandidates() {
  return {QStringLiteral("MS UI Gothic"), QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

QStringList InstalledDialogFontFamilies() {
  // QFontDatabase::families() lists a font under the name of the user's
  // language ("IPA Pゴシック" under ja_JP), so a name is never looked up in
  // that list. hasFamily() also knows a font by every other name it has, in
  // any locale, and a QFont made with such a name finds that font.
  QStringList installed;
  for (const QString& family : DialogFontCandidates()) {
    if (QFontDatabase::hasFamily(family)) installed << family;
  }
  return installed;
}

QFont DialogFont() {
  QFont font;
  const QStringList installed = InstalledDialogFontFamilies();
  if (!installed.isEmpty()) font.setFamily(installed.front());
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
