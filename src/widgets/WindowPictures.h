#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the routing and the settings window, drawn with QPainter like
// the others.
namespace Pictures {

// A node image of the element tree at `scale` times its 16 x 16 size.
QPixmap nodePicture(int index, int scale, qreal devicePixelRatio = 1.0);
// A printer routed to a user under a cost limit, 163 x 124.
QPixmap routingPicture(qreal devicePixelRatio = 1.0);
// A gear wheel with a page, 48 x 48: the settings.
QPixmap settingsPicture(qreal devicePixelRatio = 1.0);
// Button glyph of a save, a floppy disk, 16 x 16.
QIcon saveGlyph();

} // namespace Pictures
