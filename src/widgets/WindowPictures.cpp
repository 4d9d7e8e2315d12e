/*
 * Paints small pictures from shapes at fixed coordinates, handing each drawing as a lambda to
 * drawSmooth() or drawSmoothIcon(). What is painted later covers what came before, so the order of
 * the steps is part of the picture. Pen, brush and font stay in the painter from one step to the
 * next, also after paintCoin() and paintArrow(), so a step must set what it relies on.
 */
#include "widgets/WindowPictures.h"

#include "widgets/PictureDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace Pictures {

namespace {

const QColor routeBlue(0x35, 0x7b, 0xdb);

// A coin with the sign of money, lit from the top left.
void paintCoin(QPainter &p, const QPointF &centre, qreal radius)
{
    // The light sits up and left of the centre. For radius 10 it is moved by 3.5 each way and
    // reaches 16, while the farthest point of the rim is about 15 away, so the colour still
    // changes at the dark edge.
    QRadialGradient gold(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.6);
    gold.setColorAt(0, QColor(0xff, 0xef, 0xa8));
    gold.setColorAt(1, QColor(0xdc, 0x9c, 0x18));
    p.setPen(QPen(QColor(0x7a, 0x50, 0x08), 1.2));
    p.setBrush(gold);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0x7a, 0x50, 0x08), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The font stays set after the return: bold, and 13 pixels high for radius 10.
    QFont sign = p.font();
    sign.setPixelSize(qRound(radius * 1.3));
    sign.setBold(true);
    p.setFont(sign);
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
               QString(QChar(0x20ac)));
}

// An arrow along the path with its head at the end.
void paintArrow(QPainter &p, const QPainterPath &path, const QColor &colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF tip = path.pointAtPercent(1);
    const qreal angle = qDegreesToRadians(path.angleAtPercent(1));
    // Qt counts angles counter-clockwise while y grows downwards, hence the minus. An end that
    // runs 12 right and 18 down gives along = (0.55, 0.83), a vector of length 1.
    const QPointF along(qCos(angle), -qSin(angle));
    const QPointF across(-along.y(), along.x());
    QPainterPath head;
    // The head reaches past the end of the path and so covers the line's round cap. At width 3 its
    // point lies 4.5 beyond the end, its base 4.5 before it and 4.8 to either side.
    head.moveTo(tip + along * width * 1.5);
    head.lineTo(tip - along * width * 1.5 + across * width * 1.6);
    head.lineTo(tip - along * width * 1.5 - across * width * 1.6);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(head);
}

} // namespace

QPixmap nodePicture(int index, int scale, qreal devicePixelRatio)
{
    return drawSmooth({16 * scale, 16 * scale}, devicePixelRatio,
                      [index, scale](QPainter &p) { paintNode(p, index, {0, 0}, scale); });
}

QPixmap routingPicture(qreal devicePixelRatio)
{
    return drawSmooth({163, 124}, devicePixelRatio, [](QPainter &p) {
        // Moved by half a unit so that the outline, 1 wide, fills the outermost units of the 163 x
        // 124 picture instead of being cut in half.
        const QRectF card(0.5, 0.5, 162, 123);
        QLinearGradient background(card.topLeft(), card.bottomLeft());
        background.setColorAt(0, QColor(0xf4, 0xf8, 0xfd));
        background.setColorAt(1, QColor(0xdd, 0xe7, 0xf3));
        p.setPen(QPen(QColor(0x90, 0x9b, 0xa8), 1));
        p.setBrush(background);
        p.drawRoundedRect(card, 6, 6);

        // The printer on the left, the user on the right, the route between.
        paintNode(p, 2, {8, 14}, 3);
        paintNode(p, 4, {107, 14}, 3);
        QPainterPath route;
        // The route spans the gap between the two images, which at scale 3 are 48 wide: the
        // printer ends at x = 56 and the user begins at 107. The arch rises to about y = 23, which
        // leaves room for the coin below it.
        route.moveTo(60, 38);
        route.cubicTo(74, 18, 90, 18, 102, 36);
        paintArrow(p, route, routeBlue, 3);

        // The cost limit: a coin over a bar that stops at a mark.
        paintCoin(p, {81, 52}, 10);
        const QRectF gauge(14, 84, 135, 12);
        p.setPen(QPen(outlineColour, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(gauge, 3, 3);
        // The colours run over the whole gauge, not over the filled part. The fill ends at x =
        // 113, about 73 % of the way, so it stops just past the yellow and never reaches full red.
        QLinearGradient fill(gauge.topLeft(), gauge.topRight());
        fill.setColorAt(0, QColor(0x43, 0xa8, 0x50));
        fill.setColorAt(0.7, QColor(0xf2, 0xbd, 0x33));
        fill.setColorAt(1, QColor(0xdc, 0x48, 0x3c));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Ends at x = 113, 6 short of the mark at 119.
        p.drawRoundedRect(gauge.adjusted(2, 2, -36, -2), 2, 2);
        p.setPen(QPen(QColor(0x9c, 0x2b, 0x23), 2));
        p.drawLine(QPointF(gauge.right() - 30, gauge.top() - 5), QPointF(gauge.right() - 30, gauge.bottom() + 5));
        // Taken from the painter after paintCoin(), so the labels keep its bold and only the size
        // changes.
        QFont small = p.font();
        small.setPixelSize(10);
        p.setFont(small);
        p.setPen(outlineColour);
        p.drawText(QRectF(14, 100, 60, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("min"));
        p.drawText(QRectF(89, 100, 60, 14), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("max"));
    });
}

QPixmap settingsPicture(qreal devicePixelRatio)
{
    return drawSmooth({48, 48}, devicePixelRatio, [](QPainter &p) {
        // A page behind the gear: the settings file.
        const QPainterPath page = foldedSheet(QRectF(4, 3, 27, 37), 7);
        p.setPen(QPen(outlineColour, 1.2));
        p.setBrush(QColor(0xfb, 0xfc, 0xfe));
        p.drawPath(page);
        p.setPen(QPen(QColor(0x8a, 0x97, 0xa6), 1.4));
        // Lines at y = 14, 19, 24 and 29; the last one is shorter, like the end of a paragraph.
        for (int row = 0; row < 4; ++row)
            p.drawLine(QPointF(8, 14 + row * 5), QPointF(row == 3 ? 18 : 26, 14 + row * 5));

        // The gear: ten teeth round a wheel with a hole.
        const QPointF centre(32, 32);
        const int teeth = 10;
        // Four corners make a tooth: corners 1 and 2 lie out at 15, corners 0 and 3 at 11.5. The
        // number of corners must therefore stay a multiple of four. From the centre at 32 the
        // teeth reach 47, within the 48 of the picture.
        const QPainterPath gear = radialOutline(centre, teeth * 4, 4.5, [](int corner) {
            return (corner % 4 == 1 || corner % 4 == 2) ? 15 : 11.5;
        });
        QPainterPath hole;
        hole.addEllipse(centre, 4.5, 4.5);
        QRadialGradient steel(centre - QPointF(5, 5), 20);
        steel.setColorAt(0, QColor(0xf2, 0xf4, 0xf7));
        steel.setColorAt(1, QColor(0x7f, 0x8b, 0x99));
        p.setPen(QPen(outlineColour, 1.2));
        p.setBrush(steel);
        // The hole is cut out of the shape, not painted over it, so the page behind shows through
        // where the two overlap, and the pen outlines the rim of the hole as well.
        p.drawPath(gear.subtracted(hole));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x5d, 0x69, 0x78), 1));
        p.drawEllipse(centre, 8, 8);
    });
}

QIcon saveGlyph()
{
    return drawSmoothIcon({16, 16}, [](QPainter &p) {
        const QPainterPath disk = foldedSheet(QRectF(1.5, 1.5, 13, 13), 2);
        p.setPen(QPen(QColor(0x1f, 0x52, 0xa6), 1));
        p.setBrush(QColor(0x35, 0x7b, 0xdb));
        p.drawPath(disk);
        // The shutter at the top and the label at the bottom.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc8, 0xcf, 0xd8));
        // Begins at y = 1.5, the top edge of the disk, and so covers its outline there; the dark
        // slot has to follow to lie on top.
        p.drawRect(QRectF(4, 1.5, 7, 4.5));
        p.setBrush(outlineColour);
        p.drawRect(QRectF(8.5, 2.5, 1.5, 2.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 8.5, 9, 6));
        p.setBrush(QColor(0x8a, 0x97, 0xa6));
        // Filled strips without a pen, which makes them exactly 0.8 high.
        p.drawRect(QRectF(5, 10.5, 6, 0.8));
        p.drawRect(QRectF(5, 12.3, 4, 0.8));
    });
}

} // namespace Pictures
