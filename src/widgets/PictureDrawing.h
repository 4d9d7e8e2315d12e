#pragma once

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <functional>

class QPainter;

// Drawing helpers that the picture files share.
namespace Pictures {

// A picture of `size` drawn with smooth curves in logical coordinates.
QPixmap drawSmooth(const QSize &size, qreal devicePixelRatio, const std::function<void(QPainter &)> &draw);
// The same picture at 1x and 2x as an icon.
QIcon drawSmoothIcon(const QSize &size, const std::function<void(QPainter &)> &draw);

// The one outline colour of every picture.
inline const QColor outlineColour(0x2b, 0x34, 0x3f);

// A closed outline through `corners` points round `centre`, evenly spaced
// clockwise from `startDegrees` (0 points right); `radius` gives each corner
// its distance from the centre.
QPainterPath radialOutline(const QPointF &centre, int corners, qreal startDegrees,
                           const std::function<qreal(int corner)> &radius);
// A sheet of paper whose top right corner is cut off `fold` units down and in.
QPainterPath foldedSheet(const QRectF &sheet, qreal fold);
// A node image drawn at `scale` times its size at `topLeft`, as sharp as the
// painter's own scale allows.
void paintNode(QPainter &painter, int index, const QPointF &topLeft, int scale);
// A database drum in outline.
void paintDatabase(QPainter &p, const QRectF &r, const QColor &colour);

} // namespace Pictures
