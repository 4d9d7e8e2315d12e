#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <functional>

class QColor;
class QPainter;

// Drawing helpers that the picture files share.
namespace Pictures {

// A picture of `size` drawn with smooth curves in logical coordinates.
QPixmap drawSmooth(const QSize &size, qreal devicePixelRatio, const std::function<void(QPainter &)> &draw);
// A node image drawn at `scale` times its size at `topLeft`, as sharp as the
// painter's own scale allows.
void paintNode(QPainter &painter, int index, const QPointF &topLeft, int scale);
// A database drum in outline.
void paintDatabase(QPainter &p, const QRectF &r, const QColor &colour);

} // namespace Pictures
