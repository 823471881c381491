#include "dialogs/qt/pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace colvane {
namespace {

QPixmap RedDownArrow(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();
  // A shaft of a third of the width, then a head over the lower 45 percent.
  const QPolygonF arrow({QPointF(w * 0.34, h * 0.04), QPointF(w * 0.66, h * 0.04), QPointF(w * 0.66, h * 0.55),
                         QPointF(w * 0.94, h * 0.55), QPointF(w * 0.5, h * 0.96), QPointF(w * 0.06, h * 0.55),
                         QPointF(w * 0.34, h * 0.55)});
  painter.setPen(QPen(QColor(128, 0, 0), 1));
  painter.setBrush(QColor(220, 0, 0));
  painter.drawPolygon(arrow);
  return pixmap;
}

// A white sheet with a blue title row and grid lines, and a green arrow
// bringing a column in from the side: files joined into a new CSV file.
QPixmap AppIconPixmap(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = std::min(size.width(), size.height()) / 32.0;
  painter.scale(s, s);
  const QRectF sheet(3.5, 3.5, 20, 25);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(sheet);
  painter.fillRect(QRectF(4, 4, 19, 5), QColor(40, 90, 180));
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  for (qreal y = 14; y < 28; y += 5) painter.drawLine(QPointF(4, y), QPointF(23, y));
  painter.drawLine(QPointF(11, 9), QPointF(11, 28));
  painter.drawLine(QPointF(17, 9), QPointF(17, 28));
  const QPolygonF arrow({QPointF(18, 15), QPointF(24, 15), QPointF(24, 11), QPointF(31, 18), QPointF(24, 25),
                         QPointF(24, 21), QPointF(18, 21)});
  painter.setPen(QPen(QColor(0, 90, 0), 1));
  painter.setBrush(QColor(30, 160, 60));
  painter.drawPolygon(arrow);
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(AppIconPixmap(QSize(side, side)));
  // Installed, the windows wear the icon of the desktop entry; the drawn
  // one serves a build that runs where it was made.
  return QIcon::fromTheme(QString::fromLatin1(kPictureAppIcon.data(), kPictureAppIcon.size()), icon);
}

QPixmap Picture(std::string_view name, QSize size) {
  if (size.isEmpty()) return {};
  if (name == kPictureRedDownArrow) return RedDownArrow(size);
  if (name == kPictureAppIcon) return AppIconPixmap(size);
  return {};
}

}  // namespace colvane
