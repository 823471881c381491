#include "dialogs/pictures.h"

#include <QPainter>
#include <QPolygonF>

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

}  // namespace

QPixmap Picture(std::string_view name, QSize size) {
  if (size.isEmpty()) return {};
  if (name == kPictureRedDownArrow) return RedDownArrow(size);
  return {};
}

}  // namespace colvane
