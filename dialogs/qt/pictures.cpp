#include "dialogs/qt/pictures.h"

#include <QPainter>
#include <QPolygonF>

#include "dialogs/pictures.h"

namespace colvane {
namespace {

QColor ColorOf(const PictureColor& c) { return QColor(c.red, c.green, c.blue); }

// The art (dialogs/pictures.h) drawn on a transparent ground.
QPixmap Draw(const PictureArt& art, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const PictureScale scale = ScaleOf(art, size.width(), size.height());
  for (const PictureShape& shape : art.shapes) {
    QPolygonF points;
    for (const PicturePoint& p : shape.points) {
      const PicturePoint at = Place(scale, p);
      points << QPointF(at.x, at.y);
    }
    painter.setPen(shape.pen ? QPen(ColorOf(*shape.pen), shape.pen_width * scale.pen) : QPen(Qt::NoPen));
    if (shape.kind == PictureShape::Kind::kLine) {
      painter.drawLine(points.at(0), points.at(1));
    } else {
      painter.setBrush(shape.fill ? QBrush(ColorOf(*shape.fill)) : QBrush(Qt::NoBrush));
      painter.drawPolygon(points);
    }
  }
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(Picture(kPictureAppIcon, QSize(side, side)));
  // Installed, the windows wear the icon of the desktop entry; the drawn
  // one serves a build that runs where it was made.
  return QIcon::fromTheme(QString::fromLatin1(kPictureAppIcon.data(), kPictureAppIcon.size()), icon);
}

QPixmap Picture(std::string_view name, QSize size) {
  const PictureArt* art = PictureArtNamed(name);
  if (size.isEmpty() || art == nullptr) return {};
  return Draw(*art, size);
}

}  // namespace colvane
