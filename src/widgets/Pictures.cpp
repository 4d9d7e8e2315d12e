/*
 * Draws pictures in code at the pixel ratio the caller asks for and returns them as pixmaps or
 * icons. There are two routes: drawOnGrid runs a callback on a Canvas, which fills regions of
 * whole device pixels, and drawSmooth runs a callback on an antialiased QPainter in logical
 * coordinates. Both paint into a transparent QImage, end the painter, convert the image and stamp
 * it with the ratio, so a picture keeps its logical size at a higher ratio. paintNode joins the
 * routes by placing a grid image inside a smooth picture. Nothing is cached, so a repeated call
 * draws again, and QPixmap needs a running QGuiApplication before the first picture is made.
 */
#include "widgets/Pictures.h"

#include "widgets/PictureDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <QWidget>
#include <QtMath>

#include <array>
#include <functional>

namespace Pictures {

namespace {

// ---------------------------------------------------------------------------
// Palette. Every picture uses one outline colour and light from the top left.

struct Tone
{
    // Canvas::shape paints this along the top and left edges of the inside.
    QColor light;
    QColor base;
    // The shaded rim along the bottom and right edges; code that fills details by hand also uses
    // it for slots and creases.
    QColor dark;
};

// Fills the gaps between the dashes of a dashed outline, so the outline stays unbroken but looks
// lighter there.
const QColor dashGapColour(0xb4, 0xbd, 0xc8);
const QColor inkColour(0x8a, 0x97, 0xa6);
// Black at alpha 50: it blends with what lies beneath, so it must reach a given pixel once per
// shadow.
const QColor shadowColour(0, 0, 0, 50);
const QColor ledColour(0x3c, 0xc8, 0x4b);
const QColor coinMarkColour(0x8a, 0x5c, 0x0c);

const Tone paperTone{QColor(0xff, 0xff, 0xff), QColor(0xf7, 0xf9, 0xfb), QColor(0xd4, 0xdb, 0xe3)};
const Tone foldTone{QColor(0xe6, 0xeb, 0xf0), QColor(0xd4, 0xdb, 0xe3), QColor(0xb4, 0xbd, 0xc8)};
const Tone metalTone{QColor(0xf2, 0xf4, 0xf7), QColor(0xc8, 0xcf, 0xd8), QColor(0x90, 0x9b, 0xa8)};
const Tone ghostTone{QColor(0xfb, 0xfc, 0xfe), QColor(0xe9, 0xee, 0xf4), QColor(0xd0, 0xd8, 0xe2)};
const Tone screenTone{QColor(0x9f, 0xd0, 0xff), QColor(0x3d, 0x8a, 0xe6), QColor(0x22, 0x5c, 0xb5)};
const Tone blueTone{QColor(0x8c, 0xc0, 0xff), QColor(0x35, 0x7b, 0xdb), QColor(0x1f, 0x52, 0xa6)};
const Tone greenTone{QColor(0x9e, 0xe0, 0x93), QColor(0x43, 0xa8, 0x50), QColor(0x2a, 0x74, 0x35)};
const Tone orangeTone{QColor(0xff, 0xcf, 0x94), QColor(0xf0, 0x8c, 0x2e), QColor(0xb6, 0x60, 0x15)};
const Tone redTone{QColor(0xf2, 0x7d, 0x70), QColor(0xdc, 0x48, 0x3c), QColor(0x9c, 0x2b, 0x23)};
const Tone goldTone{QColor(0xff, 0xec, 0x9a), QColor(0xf2, 0xbd, 0x33), QColor(0xb9, 0x81, 0x17)};
const Tone skinTone{QColor(0xff, 0xe4, 0xc8), QColor(0xf4, 0xc1, 0x92), QColor(0xcf, 0x93, 0x64)};
const Tone stoneTone{QColor(0xfa, 0xef, 0xd8), QColor(0xe6, 0xce, 0x9e), QColor(0xb3, 0x95, 0x61)};
const Tone woodTone{QColor(0xdc, 0xa3, 0x68), QColor(0xb0, 0x6e, 0x33), QColor(0x7a, 0x46, 0x1b)};
const Tone wallTone{QColor(0xf7, 0xf3, 0xea), QColor(0xe8, 0xe1, 0xd3), QColor(0xc4, 0xba, 0xa7)};
const Tone cyanTone{QColor(0x8d, 0xe8, 0xf2), QColor(0x19, 0xa9, 0xbc), QColor(0x0f, 0x72, 0x80)};

// Chooses how Canvas::shape paints the border; the lit inside is the same for both.
enum class Outline { Solid, Dashed };

// ---------------------------------------------------------------------------
// Drawing on a grid of units. One unit is `scale` device pixels; every shape
// is a region of whole device pixels, so the pictures stay crisp at 1x and
// get finer curves, not blurred ones, at 2x.

class Canvas
{
public:
    // The painter stays open on the image for the life of the Canvas, so the image must outlive it
    // and may be read or converted only after the Canvas is gone.
    Canvas(QImage &image, int scale) : m_painter(&image), m_scale(scale) {}

    // Shifts everything drawn afterwards by whole units.
    void setOrigin(int x, int y) { m_origin = {x, y}; }

    // Whole units map exactly to device pixels, so no path test is needed here, unlike for curves
    // and slanted edges.
    QRegion rect(int x, int y, int w, int h) const { return QRegion(device(x, y, w, h)); }
    // Takes fractions of a unit. At scale 1 a 4 x 4 ellipse on whole units loses its four corner
    // pixels: their centres lie about 2.12 from the middle, beyond the radius of 2.
    QRegion ellipse(qreal x, qreal y, qreal w, qreal h) const
    {
        QPainterPath path;
        path.addEllipse(QRectF(x, y, w, h));
        return region(path);
    }
    // A rectangle with its four corner units cut off.
    QRegion roundRect(int x, int y, int w, int h) const
    {
        // Two overlapping rectangles, one short of a unit left and right, the other short of one
        // at top and bottom. The cut is a whole unit, so at scale 2 each corner loses 2 x 2 device
        // pixels.
        return rect(x + 1, y, w - 2, h) | rect(x, y + 1, w, h - 2);
    }
    // Corners may lie off the grid; the last point is joined to the first, and region() then
    // decides which pixels belong.
    QRegion polygon(std::initializer_list<QPointF> points) const
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points)));
        path.closeSubpath();
        return region(path);
    }
    // The device pixels whose centres lie inside the path (in units).
    QRegion region(const QPainterPath &units) const
    {
        // The origin is added before scaling, which makes it count in units, just as device() does
        // for rectangles.
        const QPainterPath path = QTransform::fromScale(m_scale, m_scale)
                                      .map(units.translated(m_origin));
        // Rounded outwards, so that pixels partly covered at the edges are tested too.
        const QRect bounds = path.boundingRect().toAlignedRect();
        QRegion result;
        // Collects runs of inside pixels row by row and adds each run as one rectangle, instead of
        // adding single pixels. If pixels 3, 4 and 5 are inside, the run opens at 3 and closes at
        // 6 with a width of 3.
        for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
            int start = -1;
            // Goes one column past the right edge. That column counts as outside, so a run that
            // touches the edge is still closed and added.
            for (int x = bounds.left(); x <= bounds.right() + 1; ++x) {
                const bool inside = x <= bounds.right() && path.contains(QPointF(x + 0.5, y + 0.5));
                if (inside && start < 0)
                    start = x;
                if (!inside && start >= 0) {
                    result |= QRect(start, y, x - start, 1);
                    start = -1;
                }
            }
        }
        return result;
    }

    void fill(const QRegion &region, const QColor &colour)
    {
        // The rectangles of a QRegion do not overlap, so a translucent colour is blended once per
        // pixel even where the region was joined from overlapping parts.
        for (const QRect &r : region)
            m_painter.fillRect(r, colour);
    }
    void fill(int x, int y, int w, int h, const QColor &colour) { fill(rect(x, y, w, h), colour); }

    // The shape with a one-unit outline and its inside lit from the top left.
    void shape(const QRegion &region, const Tone &tone, Outline outline = Outline::Solid)
    {
        // What inset() removes becomes the outline, so the outline lies within the given region
        // and adds nothing to its size. A shape less than three units wide or high has no inside
        // and comes out as outline alone.
        const QRegion inside = inset(region);
        const QRegion border = region - inside;
        if (outline == Outline::Solid) {
            fill(border, outlineColour);
        } else {
            // The dashes and the gaps between them together make up the whole border, so nothing
            // beneath shows through.
            const QRegion dashes = border & dashPattern(border.boundingRect());
            fill(border - dashes, dashGapColour);
            fill(dashes, outlineColour);
        }
        // The order matters: base first, then the dark rim, then the light one. In a rectangle
        // both rims claim the top right and bottom left corners, and light wins because it is
        // painted last.
        fill(inside, tone.base);
        // Moving the inside up and left by one unit and subtracting it leaves the unit along the
        // bottom and right edges; the opposite shift below leaves the top and left edges.
        fill(inside - inside.translated(-m_scale, -m_scale), tone.dark);
        fill(inside - inside.translated(m_scale, m_scale), tone.light);
    }

private:
    QRect device(int x, int y, int w, int h) const
    {
        // With origin (6, 0) and scale 2, the units (1, 5, 14, 7) become the device pixels (14,
        // 10, 28, 14).
        return {(x + m_origin.x()) * m_scale, (y + m_origin.y()) * m_scale, w * m_scale, h * m_scale};
    }
    // The region without its outermost unit on every side.
    QRegion inset(const QRegion &region) const
    {
        const int s = m_scale;
        // A pixel stays if the pixels one unit to its left, right, top and bottom are in the
        // region as well. Diagonal neighbours are not asked, which keeps the outline thin at
        // rounded corners. A 7 x 7 unit square shrinks to 5 x 5.
        return region & region.translated(s, 0) & region.translated(-s, 0) & region.translated(0, s)
            & region.translated(0, -s);
    }
    // Along every row and column: two units on, one off.
    QRegion dashPattern(const QRect &bounds) const
    {
        // Covers the bounds with unit cells and leaves out those where x + y gives remainder 2: in
        // row 0 cells 0 and 1 are on and 2 is off, in row 1 the gap moves to cell 1. The count
        // starts at the image corner, not at the shape, so dashes of neighbouring shapes keep
        // step. It expects coordinates from 0 up.
        QRegion pattern;
        const int s = m_scale;
        for (int y = bounds.top() / s; y <= bounds.bottom() / s; ++y)
            for (int x = bounds.left() / s; x <= bounds.right() / s; ++x)
                if ((x + y) % 3 != 2)
                    pattern |= QRect(x * s, y * s, s, s);
        return pattern;
    }

    // Has no antialiasing hint set, and fillRect gets whole pixels, so edges stay hard.
    QPainter m_painter;
    // Device pixels per unit, a whole number from 1 up.
    int m_scale;
    // In units, (0, 0) until setOrigin() is called. Regions take it in when they are built, so a
    // later change does not move them.
    QPoint m_origin;
};

// A picture of `units` drawn on the unit grid at the given ratio.
QPixmap drawOnGrid(const QSize &units, qreal devicePixelRatio, const std::function<void(Canvas &)> &draw)
{
    // A ratio below 1, zero included, is treated as 1.
    const qreal ratio = qMax<qreal>(devicePixelRatio, 1.0);
    // The grid needs a whole scale, so fractions go up: 1.25 and 1.5 both draw at 2. Taking off
    // 0.01 stops a ratio such as 2.005 from jumping to 3.
    const int scale = qCeil(ratio - 0.01);
    QImage image(units * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    {
        // The inner block ends the Canvas, and with it the painter, before the image is scaled and
        // converted below.
        Canvas canvas(image, scale);
        draw(canvas);
    }
    // A fractional ratio was drawn too large and is reduced here: 16 units at 1.25 are drawn as 32
    // pixels and scaled to 20. At whole ratios the sizes agree and the crisp pixels stay
    // untouched.
    const QSize wanted = (QSizeF(units) * ratio).toSize();
    if (image.size() != wanted)
        image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    // Makes the 32 pixels of a 16-unit picture at ratio 2 count as 16 again when it is laid out or
    // painted.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

// A picture of `size` drawn with smooth curves in logical coordinates.
QPixmap drawSmooth(const QSize &size, qreal devicePixelRatio, const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = qMax<qreal>(devicePixelRatio, 1.0);
    // Uses the ratio directly, with no whole grid scale in between; a fractional size is rounded,
    // so 65 at 1.5 gives 98 pixels.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block because it must let go of the image before the
        // conversion.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // From here on the callback works in the coordinates of `size`, pen widths included,
        // whatever the ratio.
        painter.scale(ratio, ratio);
        draw(painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Calls `draw` twice, once per ratio, so the callback must paint the same picture again when
// repeated.
QIcon drawSmoothIcon(const QSize &size, const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(drawSmooth(size, ratio, draw));
    return icon;
}

// Calls `radius` once per corner in order, so a function that alternates between two lengths gives
// a star. With no corners the path stays empty.
QPainterPath radialOutline(const QPointF &centre, int corners, qreal startDegrees,
                           const std::function<qreal(int corner)> &radius)
{
    QPainterPath outline;
    for (int i = 0; i < corners; ++i) {
        // Angles grow clockwise because y points down. With 4 corners from -90 degrees, corner 0
        // is at the top and corner 1, at 0 degrees, is on the right.
        const qreal angle = qDegreesToRadians(360.0 * i / corners + startDegrees);
        const QPointF point = centre + QPointF(qCos(angle), qSin(angle)) * radius(i);
        if (i == 0)
            outline.moveTo(point);
        else
            outline.lineTo(point);
    }
    outline.closeSubpath();
    return outline;
}

QPainterPath foldedSheet(const QRectF &sheet, qreal fold)
{
    QPainterPath path;
    // For a sheet 10 wide and 12 high at (0, 0) with a fold of 3 the corners are (0, 0), (7, 0),
    // (10, 3), (10, 12) and (0, 12). The flap itself is left to the caller.
    path.addPolygon(QPolygonF(QList<QPointF>{sheet.topLeft(), sheet.topRight() - QPointF(fold, 0),
                                             sheet.topRight() + QPointF(0, fold), sheet.bottomRight(),
                                             sheet.bottomLeft()}));
    path.closeSubpath();
    return path;
}

namespace {

// ---------------------------------------------------------------------------
// Parts that several images share (16-unit grid).

// A sheet with a folded top right corner, x 3..13, y 1..15.
void drawPage(Canvas &c, Outline outline = Outline::Solid)
{
    // The quarter units keep the slanted edge off the pixel centres at 1x and 2x. In the top row
    // at 1x the edge crosses at 10.25, clearly between the centres 9.5 and 10.5, so no pixel
    // depends on rounding.
    const QRegion sheet = c.polygon({{3, 1}, {9.75, 1}, {14, 5.25}, {14, 16}, {3, 16}});
    c.shape(sheet, paperTone, outline);
    // Cutting the square with the sheet leaves the triangle below the slanted edge. It is drawn
    // over the page and gets its own outline, which forms the crease.
    c.shape(sheet & c.rect(9, 1, 5, 5), foldTone, outline);
}

// Lines of text on a page, left aligned at x = 5.
void drawTextLines(Canvas &c, std::initializer_list<std::pair<int, int>> rowsAndLengths)
{
    // Lengths are in units and are not clipped to the page, so callers keep them short enough for
    // the sheet.
    for (const auto &[row, length] : rowsAndLengths)
        c.fill(5, row, length, 1, inkColour);
}

// A coin, the mark of money, in the 7 x 7 square at (x, y).
void drawCoin(Canvas &c, int x, int y)
{
    c.shape(c.ellipse(x, y, 7, 7), goldTone);
    // Sits in the middle column and the middle three rows of the seven.
    c.fill(x + 3, y + 2, 1, 3, coinMarkColour);
}

enum class PrinterKind { Plain, Virtual, CostReady };

// The printer of the tree: paper going in at the top, a body with a status
// light and a printed sheet coming out at the front.
void drawPrinter(Canvas &c, PrinterKind kind)
{
    // A virtual printer differs in its dashed outlines, paler body and lighter slot; the layout is
    // shared, so a change of position affects the three kinds alike.
    const Outline outline = kind == PrinterKind::Virtual ? Outline::Dashed : Outline::Solid;
    // Drawn before the body, which then covers the lowest row of this paper so that it seems to go
    // in.
    c.shape(c.rect(4, 1, 8, 5), paperTone, outline);
    c.shape(c.roundRect(1, 5, 14, 7), kind == PrinterKind::Virtual ? ghostTone : metalTone, outline);
    c.fill(3, 9, 10, 1, kind == PrinterKind::Virtual ? dashGapColour : metalTone.dark);
    c.fill(12, 7, 1, 1, ledColour);
    // Covers the middle of the slot, leaving one unit of it visible on either side, so the sheet
    // seems to come out of it.
    c.shape(c.rect(4, 9, 8, 6), paperTone, outline);
    c.fill(6, 11, 4, 1, inkColour);
    c.fill(6, 13, 3, 1, inkColour);
    // Last, because the coin overlaps the lower right of the printed sheet.
    if (kind == PrinterKind::CostReady)
        drawCoin(c, 9, 9);
}

// A person: body with round shoulders under a round head.
void drawPerson(Canvas &c, const QRect &head, const QRect &body, const Tone &shirt)
{
    // The shoulders are the upper half of an ellipse 2 * r high, and a rectangle fills everything
    // below its middle. For a body 12 wide and 8 high at y = 8, r is 4: the ellipse starts at 8
    // and the rectangle runs from 12 to 16. The body must be at least r high.
    const int r = body.width() / 3;
    const QRegion shoulders = c.ellipse(body.x(), body.y(), body.width(), 2 * r)
        | c.rect(body.x(), body.y() + r, body.width(), body.height() - r);
    c.shape(shoulders, shirt);
    // The callers leave one clear row between head and body, so the two outlines do not merge.
    c.shape(c.ellipse(head.x(), head.y(), head.width(), head.height()), skinTone);
}

// ---------------------------------------------------------------------------
// The fifteen node images.

void drawOutput(Canvas &c)
{
    drawPage(c);
    c.fill(5, 4, 3, 1, blueTone.base);
    drawTextLines(c, {{6, 6}, {8, 6}, {10, 6}, {12, 4}});
}

void drawVirtualOutput(Canvas &c)
{
    // The text is kept to two short rows near the top because the arrow covers the lower part. Its
    // shaft and head are joined into one region first, so a single outline runs round both.
    drawPage(c, Outline::Dashed);
    drawTextLines(c, {{6, 5}, {8, 4}});
    // The arrow: this job went straight to the printer.
    c.shape(c.rect(6, 11, 5, 3) | c.polygon({{10, 7.6}, {15.9, 12.5}, {10, 17.4}}), cyanTone);
}

void drawComputer(Canvas &c)
{
    c.shape(c.roundRect(1, 1, 14, 11), metalTone);
    c.shape(c.rect(3, 3, 10, 7), screenTone);
    c.fill(4, 4, 2, 1, screenTone.light);
    c.fill(4, 5, 1, 1, screenTone.light);
    // The neck of the stand fills the one free row between the case and the foot.
    c.fill(6, 12, 4, 1, metalTone.dark);
    // Three units high leaves one row inside the outline. In so thin a shape the light rim covers
    // that whole row, so the foot shows light metal only.
    c.shape(c.roundRect(3, 13, 10, 3), metalTone);
}

void drawUserGroup(Canvas &c)
{
    // The person at the back comes first and is partly covered by the one in front.
    drawPerson(c, {8, 0, 6, 6}, {6, 7, 10, 8}, greenTone);
    drawPerson(c, {2, 3, 6, 6}, {0, 10, 10, 6}, blueTone);
}

void drawUser(Canvas &c)
{
    drawPerson(c, {5, 1, 6, 6}, {2, 8, 12, 8}, blueTone);
}

void drawLocation(Canvas &c)
{
    // Painted first, so that the tip of the pin stands on the shadow.
    c.fill(c.ellipse(4, 13, 8, 3), shadowColour);
    // Circle and triangle become one region before they are outlined; drawn separately they would
    // show a line where they meet.
    c.shape(c.ellipse(3, 0, 10, 10) | c.polygon({{3.6, 6.8}, {8, 15.6}, {12.4, 6.8}}), redTone);
    c.fill(c.ellipse(6, 3, 4, 4), paperTone.light);
}

void drawBuilding(Canvas &c)
{
    // The lower wing goes first. The main block shares column 9 with it and paints over it, so one
    // outline separates them instead of two.
    c.shape(c.rect(9, 6, 6, 10), stoneTone);
    c.shape(c.rect(1, 1, 9, 15), stoneTone);
    // Two columns of three windows, which end above the door that starts at row 12.
    for (int row : {3, 6, 9})
        for (int column : {3, 6})
            c.fill(column, row, 2, 2, screenTone.base);
    for (int row : {8, 11})
        c.fill(11, row, 2, 2, screenTone.base);
    c.shape(c.rect(4, 12, 3, 4), woodTone);
}

void drawRoom(Canvas &c)
{
    c.shape(c.rect(2, 1, 12, 15), wallTone);
    c.shape(c.rect(4, 3, 8, 13), woodTone);
    c.fill(6, 5, 4, 4, woodTone.dark);
    c.fill(6, 10, 4, 4, woodTone.dark);
    c.fill(10, 9, 1, 1, goldTone.light);
}

void drawCostCentre(Canvas &c)
{
    c.shape(c.rect(1, 1, 11, 14), greenTone);
    // A dark stripe near the left edge, like the spine of a book.
    c.fill(3, 2, 1, 12, greenTone.dark);
    c.shape(c.rect(5, 4, 5, 3), paperTone);
    // Comes after the book because it hangs over its lower right corner.
    drawCoin(c, 9, 9);
}

// The page of a list report, with its blue heading.
void drawReportPage(Canvas &c)
{
    drawPage(c);
    c.fill(5, 3, 3, 1, blueTone.base);
}

void drawReportChart(Canvas &c)
{
    drawReportPage(c);
    // Bar heights in units. The bars stand on a common base line below row 13.
    const std::array<std::pair<int, Tone>, 3> bars{{{4, blueTone}, {7, orangeTone}, {5, greenTone}}};
    for (int i = 0; i < 3; ++i) {
        const auto &[height, tone] = bars.at(i);
        // Bar 1 with height 7 starts at x = 8 and fills rows 7 to 13. The next fill darkens its
        // right column, to match the light from the left.
        c.fill(5 + 3 * i, 14 - height, 2, height, tone.base);
        c.fill(6 + 3 * i, 14 - height, 1, height, tone.dark);
    }
}

void drawReportList(Canvas &c)
{
    drawReportPage(c);
    for (int row : {6, 9, 12}) {
        c.fill(5, row, 2, 2, blueTone.base);
        c.fill(8, row, 4, 1, inkColour);
    }
}

void drawReportConsumables(Canvas &c)
{
    drawReportPage(c);
    // A drop of ink: what a printer uses up.
    QPainterPath drop;
    // Starts at the tip, runs down the right side, round the bottom and back up the left side.
    drop.moveTo(8.5, 4.2);
    drop.cubicTo(9.5, 6.5, 12, 8.5, 12, 10.5);
    // Angle 0 is 3 o'clock and a negative sweep runs clockwise in Qt, so the arc goes through the
    // bottom from (12, 10.5) to (5, 10.5). Both curves end on these points, which keeps the
    // outline smooth.
    drop.arcTo(QRectF(5, 7, 7, 7), 0, -180);
    drop.cubicTo(5, 8.5, 7.5, 6.5, 8.5, 4.2);
    c.shape(c.region(drop), cyanTone);
}

void drawNode(Canvas &c, int index)
{
    // These numbers are the identity of a node image: imageList() returns the pictures in this
    // order, and aboutPicture() and computerSearchFrame() pick them by number. Moving a case
    // changes the picture in all those places.
    switch (index) {
    case 0: drawOutput(c); break;
    case 1: drawComputer(c); break;
    case 2: drawPrinter(c, PrinterKind::Plain); break;
    case 3: drawUserGroup(c); break;
    case 4: drawUser(c); break;
    case 5: drawLocation(c); break;
    case 6: drawBuilding(c); break;
    case 7: drawRoom(c); break;
    case 8: drawCostCentre(c); break;
    case 9: drawReportChart(c); break;
    case 10: drawReportList(c); break;
    case 11: drawReportConsumables(c); break;
    case 12: drawVirtualOutput(c); break;
    case 13: drawPrinter(c, PrinterKind::Virtual); break;
    case 14: drawPrinter(c, PrinterKind::CostReady); break;
    default: break;
    }
}

} // namespace

// A node image drawn at `scale` times its size at `topLeft`, as sharp as the
// painter's own scale allows.
void paintNode(QPainter &painter, int index, const QPointF &topLeft, int scale)
{
    // At scale 2 under a painter that itself scales by 2, the image is asked for at ratio 4, so
    // its pixels need no enlarging. Only the horizontal scale is read, so the painter must scale
    // both directions equally and not be rotated.
    const qreal ratio = scale * painter.transform().m11();
    // The empty source rectangle stands for the whole pixmap. An index out of range gives a null
    // pixmap, and nothing is drawn.
    painter.drawPixmap(QRectF(topLeft, QSizeF(nodeImageSize, nodeImageSize) * scale), nodeImage(index, ratio),
                       QRectF());
}

namespace {

// ---------------------------------------------------------------------------
// Smooth parts.

// Two arrows chasing each other round a circle.
void paintCircularArrows(QPainter &p, const QPointF &centre, qreal radius, qreal width, const QColor &colour)
{
    const QColor edge = colour.darker(150);
    for (int half = 0; half < 2; ++half) {
        // The arrows run clockwise from 200 to 60 and from 380 to 240 degrees. The 40 degrees left
        // between the end of one and the start of the other make room for the head.
        const qreal start = 200 + half * 180; // degrees, counter-clockwise from 3 o'clock
        const qreal span = -140;
        const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QPainterPath arc;
        // Moves to the start of the arc first; otherwise arcTo would draw a line to it from the
        // path's origin.
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, span);

        const qreal end = qDegreesToRadians(start + span);
        // Qt's arc angles run counter-clockwise while y points down, hence the minus before the
        // sine.
        const QPointF tip = centre + QPointF(qCos(end), -qSin(end)) * radius;
        // The direction of travel at the end of the arc (clockwise).
        const QPointF along(qSin(end), qCos(end));
        const QPointF across(qCos(end), -qSin(end));
        QPainterPath head;
        // The head reaches 1.3 widths beyond the end of the arc, and its base is 2.2 widths
        // across, so it sticks out on both sides of the band.
        head.moveTo(tip + along * width * 1.3);
        head.lineTo(tip + across * width * 1.1);
        head.lineTo(tip - across * width * 1.1);
        head.closeSubpath();

        // Turns the arc into a filled band, so that it can be united with the head and the pen
        // draws one edge round the whole arrow. The flat cap ends the band exactly at the base of
        // the head.
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::FlatCap);
        const QPainterPath arrow = stroker.createStroke(arc).united(head).simplified();
        // Runs across the full circle rather than the single arrow, so both arrows take their
        // light from the same corner.
        QLinearGradient shade(circle.topLeft(), circle.bottomRight());
        shade.setColorAt(0, colour.lighter(135));
        shade.setColorAt(1, colour);
        p.setPen(QPen(edge, 1.2));
        p.setBrush(shade);
        p.drawPath(arrow);
    }
}

} // namespace

void paintDatabase(QPainter &p, const QRectF &r, const QColor &colour)
{
    // The height of the ellipses that form the lid, the bottom and the rings. The straight sides
    // start and end half of it inside the rectangle, so the curves still fit in `r`.
    const qreal cap = r.height() * 0.22;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    // From 180 degrees through the bottom to the right side; the later arc from 0 goes back over
    // the top to the starting point.
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    body.arcTo(QRectF(r.left(), r.top(), r.width(), cap), 0, 180);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    for (int ring = 1; ring <= 2; ++ring) {
        // Divides the height without the cap into thirds. For 40 high the cap is 8.8 and the rings
        // start 10.4 and 20.8 below the top. Just their front halves are drawn, as the back would
        // be hidden.
        const qreal y = r.top() + (r.height() - cap) * ring / 3;
        QPainterPath band;
        band.arcMoveTo(QRectF(r.left(), y, r.width(), cap), 180);
        band.arcTo(QRectF(r.left(), y, r.width(), cap), 180, 180);
        p.drawPath(band);
    }
    // Adds the front edge of the lid; the body path has the back edge alone.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

namespace {

void paintPrinterOutline(QPainter &p, const QRectF &r, const QColor &colour)
{
    // Sizes are fractions of the rectangle, so the outline scales with it, while the pen stays 2
    // wide.
    const qreal w = r.width();
    const qreal h = r.height();
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The parts overlap slightly in height, and with no brush set their edges show through one
    // another as in a line drawing.
    p.drawRect(QRectF(r.left() + w * 0.22, r.top(), w * 0.56, h * 0.3));
    p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.28, w, h * 0.45), 4, 4);
    p.drawRect(QRectF(r.left() + w * 0.22, r.top() + h * 0.6, w * 0.56, h * 0.4));
    for (int line = 0; line < 3; ++line) {
        const qreal y = r.top() + h * (0.72 + line * 0.08);
        p.drawLine(QPointF(r.left() + w * 0.3, y), QPointF(r.left() + w * (line == 2 ? 0.55 : 0.7), y));
    }
}

// The product's mark on a 16-unit square of `size`: a page with a bar chart
// on a blue tile, and a coin with a Z.
void paintLogo(QPainter &p, qreal size)
{
    // Lets the numbers below stay on the 16-unit square for any size; pen widths scale along with
    // them. The mark starts at the painter's origin, so a caller that wants it elsewhere moves the
    // painter first.
    const qreal u = size / 16.0;
    p.save();
    p.scale(u, u);
    const QRectF tile(0.3, 0.3, 15.4, 15.4);
    QLinearGradient blue(tile.topLeft(), tile.bottomLeft());
    blue.setColorAt(0, QColor(0x4f, 0x93, 0xee));
    blue.setColorAt(1, QColor(0x1d, 0x46, 0x9a));
    // Stays in force until the coin sets a pen, so tile, page and bars have no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(tile, 3.2, 3.2);
    // A faint white sheen over the upper part of the tile.
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawRoundedRect(QRectF(0.9, 0.8, 14.2, 6.4), 2.6, 2.6);

    // The page, with a soft shadow and its folded corner.
    QPainterPath page;
    page.addPolygon(QPolygonF(QList<QPointF>{{2.4, 2.2}, {8.0, 2.2}, {10.6, 4.8}, {10.6, 13.8}, {2.4, 13.8}}));
    page.closeSubpath();
    p.setBrush(QColor(0, 0, 0, 45));
    // The shadow is the page itself, shifted down and right, and must be painted before it.
    p.drawPath(page.translated(0.4, 0.5));
    p.setBrush(QColor(0xfb, 0xfc, 0xfe));
    p.drawPath(page);
    QPainterPath fold;
    fold.addPolygon(QPolygonF(QList<QPointF>{{8.0, 2.2}, {8.0, 4.8}, {10.6, 4.8}}));
    fold.closeSubpath();
    p.setBrush(QColor(0xc9, 0xd3, 0xe0));
    p.drawPath(fold);

    // Three bars of the analysis.
    const std::array<std::pair<qreal, QColor>, 3> bars{{{4.0, QColor(0x35, 0x7b, 0xdb)},
                                                       {6.5, QColor(0xf0, 0x8c, 0x2e)},
                                                       {2.6, QColor(0x43, 0xa8, 0x50)}}};
    for (int i = 0; i < 3; ++i) {
        const auto &[height, colour] = bars.at(i);
        p.setBrush(colour);
        // Bars stand on y = 12.4: bar 1 with height 6.5 starts at x = 5.4 and reaches up to 5.9.
        p.drawRect(QRectF(3.6 + i * 1.8, 12.4 - height, 1.3, height));
    }

    // The coin.
    const QPointF centre(11.9, 11.9);
    const qreal radius = 3.3;
    // The bright point lies up and left of the middle of the coin, in keeping with the light of
    // the other pictures.
    QRadialGradient gold(centre - QPointF(1.2, 1.2), radius * 1.6);
    gold.setColorAt(0, QColor(0xff, 0xef, 0xa8));
    gold.setColorAt(1, QColor(0xdc, 0x9c, 0x18));
    p.setPen(QPen(QColor(0x7a, 0x50, 0x08), 0.45));
    p.setBrush(gold);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0xb0, 0x78, 0x10, 160), 0.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 0.8, radius - 0.8);
    QPainterPath zed;
    // One continuous line through four points; the mitred joins keep its corners sharp.
    zed.moveTo(centre + QPointF(-1.1, -1.2));
    zed.lineTo(centre + QPointF(1.1, -1.2));
    zed.lineTo(centre + QPointF(-1.1, 1.2));
    zed.lineTo(centre + QPointF(1.1, 1.2));
    p.setPen(QPen(QColor(0x7a, 0x50, 0x08), 0.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(zed);
    p.restore();
}

// A button glyph: the stroke drawn broad in the dark tone with a thin light
// core, at 1x and 2x.
QIcon glyph(const QPainterPath &stroke, const Tone &tone)
{
    // The captured references are used during this call alone, as drawSmoothIcon() paints both
    // sizes before it returns.
    return drawSmoothIcon({16, 16}, [&](QPainter &p) {
        // Pen widths 3.2 and 1.6 leave a dark edge of 0.8 on either side of the core. No brush is
        // set, so closed glyphs such as the funnel stay hollow.
        p.setPen(QPen(tone.dark, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(stroke);
        p.setPen(QPen(tone.base, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(stroke);
    });
}

// ---------------------------------------------------------------------------
// The outputs report's buttons.

void drawReportHtml(Canvas &c)
{
    drawPage(c);
    drawTextLines(c, {{4, 4}, {6, 2}});
    // A globe: the page is for the web browser.
    c.shape(c.ellipse(5, 5, 11, 11), blueTone);
    const QColor grid = paperTone.light;
    // Subtracting an ellipse one unit smaller on every side leaves a ring, the curved meridians of
    // the globe. The two fills after it add the equator and the middle meridian.
    c.fill(c.ellipse(8, 6, 5, 9) - c.ellipse(9, 7, 3, 7), grid);
    c.fill(6, 10, 9, 1, grid);
    c.fill(10, 6, 1, 9, grid);
}

// Letters three units wide and five high, one string per row.
void drawLetters(Canvas &c, int x, int y, std::initializer_list<std::array<const char *, 5>> letters,
                 const QColor &colour)
{
    // In the strings '#' sets a unit and any other character leaves the ground as it is. Each
    // string must hold at least three characters.
    for (const auto &rows : letters) {
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (rows.at(row)[column] == '#')
                    c.fill(x + column, y + row, 1, 1, colour);
        // Three units for the letter and one for the space after it.
        x += 4;
    }
}

void drawReportPdf(Canvas &c)
{
    drawPage(c);
    drawTextLines(c, {{4, 4}, {6, 6}});
    c.shape(c.rect(1, 8, 15, 7), redTone);
    // Three letters take 11 units, x 3 to 13, and rows 9 to 13, which leaves a margin inside the
    // red banner.
    drawLetters(c, 3, 9,
                {{"###", "#.#", "###", "#..", "#.."}, {"##.", "#.#", "#.#", "#.#", "##."},
                 {"###", "#..", "##.", "#..", "#.."}},
                paperTone.light);
}

void drawReportPreview(Canvas &c)
{
    drawPage(c);
    drawTextLines(c, {{4, 4}, {6, 6}, {8, 3}});
    // The handle first, the lens over it.
    c.shape(c.polygon({{9, 11}, {11, 9}, {16, 14}, {14, 16}}), woodTone);
    c.shape(c.ellipse(1, 2, 10, 10), screenTone);
    // The pale glass covers the middle of the lens and leaves a ring two units wide: the outline
    // and one unit of tone.
    c.fill(c.ellipse(3, 4, 6, 6), QColor(0xdd, 0xee, 0xff));
    c.fill(4, 5, 2, 1, paperTone.light);
}

// The picture of a disabled button: grey, and faint on the window.
QPixmap disabledLook(const QPixmap &picture)
{
    // This format keeps colour and alpha independent. In a premultiplied image the colours would
    // have to be reduced together with the alpha.
    QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int value = qGray(line[x]);
            // Cuts the alpha to two fifths: 255 becomes 102, and fully transparent pixels stay
            // transparent.
            line[x] = qRgba(value, value, value, qAlpha(line[x]) * 2 / 5);
        }
    }
    QPixmap result = QPixmap::fromImage(grey);
    // Keeps the logical size: a 32-pixel picture made for ratio 2 must still count as 16.
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

// The mark at 16 x 16, on the grid so that it stays sharp.
void drawSmallLogo(Canvas &c)
{
    // The tile is the ground, the page with its chart lies on it and the coin comes last, the same
    // layers as in paintLogo().
    c.shape(c.roundRect(0, 0, 16, 16), blueTone);
    drawReportChart(c);
    drawCoin(c, 9, 9);
}

} // namespace

// ---------------------------------------------------------------------------

QPixmap nodeImage(int index, qreal devicePixelRatio)
{
    // Keeps drawNode() to known numbers; a bad index gives a null pixmap, not an empty picture of
    // the usual size.
    if (index < 0 || index >= nodeImageCount)
        return {};
    return drawOnGrid({nodeImageSize, nodeImageSize}, devicePixelRatio,
                      [index](Canvas &c) { drawNode(c, index); });
}

QIcon nodeIcon(int index)
{
    // Holds the image for ratios 1 and 2. QIcon ignores null pixmaps, so a bad index gives an
    // empty icon.
    QIcon icon;
    icon.addPixmap(nodeImage(index, 1));
    icon.addPixmap(nodeImage(index, 2));
    return icon;
}

QList<QPixmap> imageList(qreal devicePixelRatio)
{
    // The position in the list equals the index that nodeImage() takes.
    QList<QPixmap> images;
    for (int i = 0; i < nodeImageCount; ++i)
        images << nodeImage(i, devicePixelRatio);
    return images;
}

QPixmap refreshPicture(qreal devicePixelRatio)
{
    return drawSmooth({65, 57}, devicePixelRatio, [](QPainter &p) {
        paintCircularArrows(p, {32.5, 24.5}, 17, 6.5, QColor(0x35, 0x7b, 0xdb));
        p.setPen(Qt::NoPen);
        // Three dots below the arrows, centred on the same x = 32.5 and growing more opaque from
        // left to right: alpha 110, 170 and 230.
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0x35, 0x7b, 0xdb, 110 + 60 * i));
            p.drawEllipse(QPointF(26.5 + 6 * i, 52), 2, 2);
        }
    });
}

QPixmap sharePicture(qreal devicePixelRatio)
{
    return drawOnGrid({24, 24}, devicePixelRatio, [](Canvas &c) {
        // Moves the unchanged 16-unit printer six units to the right on the 24-unit grid.
        c.setOrigin(6, 0);
        drawPrinter(c, PrinterKind::Plain);
        // Must be reset, because region() applies the origin to the hand's path as well.
        c.setOrigin(0, 0);
        // The hand, palm up, reaching in from the left under the printer.
        QPainterPath hand;
        hand.moveTo(3, 15);
        hand.lineTo(21, 15);
        // Half a turn clockwise from the top to the bottom, which rounds the fingertips.
        hand.arcTo(QRectF(19.5, 15, 4, 3.6), 90, -180);
        hand.lineTo(14, 18.6);
        hand.cubicTo(13, 19, 12.5, 21.5, 10.5, 22);
        hand.lineTo(3, 22);
        hand.closeSubpath();
        c.shape(c.region(hand), skinTone);
        c.fill(13, 17, 8, 1, skinTone.dark);
        // The sleeve covers the straight left end of the hand, so it has to come after it.
        c.shape(c.roundRect(0, 14, 5, 10), blueTone);
    });
}

namespace {

// The product's name at the lower right of the splash, its mark before it.
struct SplashMark
{
    QFont font;
    QString product;
    // The bounding box of the text in the splash's logical coordinates.
    QRectF name;
    // A square to the left of the name, centred on its height.
    QRectF logo;
};

// The place depends on the font's measured width, so splashPicture() and splashMarkArea() both
// take it from here and cannot disagree.
SplashMark splashMark(const QSize &size)
{
    SplashMark mark;
    mark.font = QFont(QStringLiteral("Sans Serif"));
    // In pixels rather than points, so the screen's resolution setting does not change the size
    // within the picture.
    mark.font.setPixelSize(15);
    mark.font.setBold(true);
    mark.product = QStringLiteral("Zamolin Analyser");
    // Keeps the text 14 units from the right and 8 from the bottom, above the 4-unit bar that
    // splashPicture() draws there.
    const QRectF room = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0, 0, -14, -8);
    mark.name = QFontMetricsF(mark.font).boundingRect(room, Qt::AlignRight | Qt::AlignBottom, mark.product);
    constexpr qreal logoSize = 22;
    // Starting 28 to the left with a width of 22 leaves a gap of 6 before the name.
    mark.logo = QRectF(mark.name.left() - 28, mark.name.center().y() - logoSize / 2, logoSize, logoSize);
    return mark;
}

} // namespace

QPixmap splashPicture(const QSize &size, qreal devicePixelRatio)
{
    return drawSmooth(size, devicePixelRatio, [size](QPainter &p) {
        const QRectF area(QPointF(0, 0), QSizeF(size));
        QLinearGradient background(area.topLeft(), area.bottomRight());
        background.setColorAt(0, QColor(0xfa, 0xfb, 0xfd));
        background.setColorAt(0.55, QColor(0xe3, 0xea, 0xf3));
        background.setColorAt(1, QColor(0xbf, 0xcf, 0xe4));
        p.fillRect(area, background);

        // A soft sweep across the picture.
        QPainterPath sweep;
        // Rises from the lower edge at 45 percent of the width to the right edge at 30 percent of
        // the height; the area below the curve is tinted.
        sweep.moveTo(area.width() * 0.45, area.height());
        sweep.cubicTo(area.width() * 0.65, area.height() * 0.55, area.width() * 0.85, area.height() * 0.35,
                      area.width(), area.height() * 0.3);
        sweep.lineTo(area.width(), area.height());
        sweep.closeSubpath();
        p.fillPath(sweep, QColor(0x35, 0x7b, 0xdb, 28));

        // Printer and database on the right, between the splash's two text lines.
        const QColor motif(0x35, 0x6f, 0xb8, 90);
        // Placed from the right edge but at a fixed height: the printer ends 60 units from the
        // edge and the database starts at 50, which leaves 10 between them.
        paintPrinterOutline(p, QRectF(area.width() - 104, 40, 44, 44), motif);
        paintDatabase(p, QRectF(area.width() - 50, 42, 30, 40), motif);

        // The mark and the product name.
        const SplashMark mark = splashMark(size);
        p.setFont(mark.font);
        p.setPen(QColor(0x1f, 0x3a, 0x5f));
        // Uses the same alignment flags as the measurement, so the text falls on the measured box.
        p.drawText(mark.name, Qt::AlignRight | Qt::AlignBottom, mark.product);
        p.save();
        // paintLogo() draws from the origin, so the origin is moved to the mark and put back
        // afterwards.
        p.translate(mark.logo.topLeft());
        paintLogo(p, mark.logo.width());
        p.restore();
        p.fillRect(QRectF(0, area.height() - 4, area.width(), 4), QColor(0x35, 0x7b, 0xdb));
    });
}

QRect splashMarkArea(const QSize &size)
{
    const SplashMark mark = splashMark(size);
    // Rounded outwards to whole logical units, so the area covers both the name and the mark
    // completely.
    return mark.name.united(mark.logo).toAlignedRect();
}

QPixmap logoPicture(int size, qreal devicePixelRatio)
{
    return drawSmooth({size, size}, devicePixelRatio, [size](QPainter &p) { paintLogo(p, size); });
}

QPixmap aboutPicture(qreal devicePixelRatio)
{
    const QSize size(347, 56);
    return drawSmooth(size, devicePixelRatio, [size](QPainter &p) {
        const QRectF area(QPointF(0, 0), QSizeF(size));
        QLinearGradient background(area.topLeft(), area.topRight());
        background.setColorAt(0, QColor(0xe9, 0xf1, 0xfb));
        background.setColorAt(1, QColor(0xfd, 0xf6, 0xe3));
        p.setPen(QPen(QColor(0xc9, 0xd3, 0xe0), 1));
        p.setBrush(background);
        // The half-unit inset puts the one-unit pen on whole pixels at 1x and keeps it inside the
        // picture.
        p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

        // computer -> printer -> page -> costs, each at twice its tree size.
        const std::array<int, 4> steps{1, 2, 9, 8};
        // Four pictures 32 wide leave 219 of the 347 units, shared by five equal gaps of 43.8: one
        // before, three between and one after.
        const qreal gap = (area.width() - 4 * 32) / 5;
        for (int i = 0; i < 4; ++i) {
            // With 12 above and a height of 32, another 12 remain below, so the row is centred.
            const QPointF at(gap + i * (32 + gap), 12);
            paintNode(p, steps.at(i), at, 2);
            if (i < 3) {
                // The arrow keeps 8 units away from both neighbours, which makes it 27.8 long, at
                // half the height of the panel. The last picture has no arrow after it.
                const qreal from = at.x() + 32 + 8;
                const qreal to = at.x() + 32 + gap - 8;
                p.setPen(QPen(QColor(0x35, 0x7b, 0xdb), 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(from, 28), QPointF(to, 28));
                p.drawLine(QPointF(to - 5, 23), QPointF(to, 28));
                p.drawLine(QPointF(to - 5, 33), QPointF(to, 28));
            }
        }
    });
}

QIcon applicationIcon()
{
    QIcon icon;
    // At this size the version on the unit grid is used; the larger ones use the smooth mark.
    icon.addPixmap(drawOnGrid({16, 16}, 1, drawSmallLogo));
    for (int size : {24, 32, 48, 64, 128, 256})
        icon.addPixmap(logoPicture(size));
    return icon;
}

QPixmap computerSearchFrame(int frame, qreal devicePixelRatio)
{
    // Frames count from 1; numbers outside the range are held at the first or last frame.
    const int step = (qBound(1, frame, computerSearchFrameCount) - 1);
    return drawSmooth(computerSearchSize, devicePixelRatio, [step](QPainter &p) {
        paintNode(p, 1, {16, 1}, 3);
        // The magnifier circles over the screen, one eighth per frame.
        const qreal angle = qDegreesToRadians(90.0 - 45.0 * step);
        // The circle is flattened, 14 across and 7 up and down, to suit the wide screen.
        const QPointF lens = QPointF(40, 19) + QPointF(qCos(angle) * 14, -qSin(angle) * 7);
        // The handle starts about 9.9 units from the middle of the lens, at its rim. The lens is
        // painted afterwards and covers the round end.
        p.setPen(QPen(QColor(0x5a, 0x3a, 0x1a), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(lens + QPointF(7, 7), lens + QPointF(15, 15));
        p.setPen(QPen(outlineColour, 2.5));
        QRadialGradient glass(lens - QPointF(3, 3), 11);
        // The glass is translucent, so the computer stays visible through it.
        glass.setColorAt(0, QColor(255, 255, 255, 200));
        glass.setColorAt(1, QColor(0xbf, 0xe0, 0xff, 120));
        p.setBrush(glass);
        p.drawEllipse(lens, 9, 9);
    });
}

QIcon reportButtonIcon(ReportButton button)
{
    // A value other than Html or Pdf gets the preview picture.
    void (*draw)(Canvas &) = button == ReportButton::Html ? drawReportHtml
        : button == ReportButton::Pdf                     ? drawReportPdf
                                                          : drawReportPreview;
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap picture = drawOnGrid({16, 16}, ratio, draw);
        // Normal and active share one picture, so the button does not change under the mouse; the
        // disabled one is derived from the same drawing at the same ratio.
        icon.addPixmap(picture, QIcon::Normal);
        icon.addPixmap(picture, QIcon::Active);
        icon.addPixmap(disabledLook(picture), QIcon::Disabled);
    }
    return icon;
}

QIcon okGlyph()
{
    QPainterPath tick;
    tick.moveTo(2.5, 8.5);
    tick.lineTo(6.5, 12.5);
    tick.lineTo(13.5, 3.5);
    return glyph(tick, greenTone);
}

QIcon cancelGlyph()
{
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(12.5, 12.5);
    // A new start lifts the pen, so the two strokes are not joined along the side.
    cross.moveTo(12.5, 3.5);
    cross.lineTo(3.5, 12.5);
    return glyph(cross, redTone);
}

QIcon plusGlyph()
{
    QPainterPath plus;
    plus.moveTo(8, 3);
    plus.lineTo(8, 13);
    plus.moveTo(3, 8);
    plus.lineTo(13, 8);
    return glyph(plus, greenTone);
}

QIcon restartGlyph()
{
    QPainterPath arrows;
    // The arc runs counter-clockwise from 60 to 330 degrees and leaves a quarter open on the
    // right. The chevron added next has its point near the 60-degree end and forms the arrow head.
    arrows.arcMoveTo(QRectF(3, 3, 10, 10), 60);
    arrows.arcTo(QRectF(3, 3, 10, 10), 60, 270);
    arrows.moveTo(13.5, 2.5);
    arrows.lineTo(10.5, 4.7);
    arrows.lineTo(13.7, 6.5);
    return glyph(arrows, blueTone);
}

QIcon searchGlyph()
{
    QPainterPath lens;
    lens.addEllipse(QRectF(2.5, 2.5, 8, 8));
    // The handle begins just at the rim of the lens, whose lower right point is about (9.3, 9.3).
    lens.moveTo(9.5, 9.5);
    lens.lineTo(13.5, 13.5);
    return glyph(lens, blueTone);
}

QIcon filterGlyph()
{
    QPainterPath funnel;
    funnel.moveTo(2.5, 3);
    funnel.lineTo(13.5, 3);
    funnel.lineTo(9.5, 8);
    funnel.lineTo(9.5, 13);
    funnel.lineTo(6.5, 11.5);
    funnel.lineTo(6.5, 8);
    funnel.closeSubpath();
    return glyph(funnel, blueTone);
}

QIcon copyGlyph()
{
    QPainterPath sheets;
    sheets.addRect(QRectF(2.5, 2.5, 7, 8));
    // The sheet behind is an open line that starts on the lower edge of the front sheet and ends
    // on its right edge. The hidden part is left out because the glyph has no fill to cover it.
    sheets.moveTo(6.5, 10.5);
    sheets.lineTo(6.5, 13.5);
    sheets.lineTo(13.5, 13.5);
    sheets.lineTo(13.5, 5.5);
    sheets.lineTo(9.5, 5.5);
    return glyph(sheets, blueTone);
}

QPixmap printerPicture(qreal devicePixelRatio)
{
    return drawSmooth(printerPictureSize, devicePixelRatio, [](QPainter &p) {
        const QPen outline(outlineColour, 1.2);
        // Shadow on the desk.
        p.setPen(Qt::NoPen);
        // Painted from back to front, since later parts cover earlier ones: shadow, paper, body,
        // panel, slot and printed sheet.
        p.setBrush(shadowColour);
        p.drawEllipse(QRectF(6, 62, 76, 10));

        // Paper going in at the back.
        p.setPen(outline);
        p.setBrush(paperTone.light);
        // Narrower at the top, so the paper seems to lean away; its foot at y = 18 disappears
        // behind the body, which starts at 16.
        p.drawPolygon(QPolygonF({QPointF(22, 18), QPointF(27, 3), QPointF(63, 3), QPointF(66, 18)}));
        p.setPen(QPen(paperTone.dark, 1));
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(31 - line, 8 + 3.5 * line), QPointF(57 + line, 8 + 3.5 * line));

        // The body, lit from the top.
        QLinearGradient body(0, 16, 0, 62);
        body.setColorAt(0, metalTone.light);
        body.setColorAt(0.55, metalTone.base);
        body.setColorAt(1, metalTone.dark);
        p.setPen(outline);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(4, 16, 80, 46), 6, 6);
        p.setPen(QPen(metalTone.dark, 1));
        p.drawLine(QPointF(9, 27), QPointF(79, 27));

        // Control panel: a small display and the ready light.
        p.setPen(outline);
        p.setBrush(QColor(0x1d, 0x2b, 0x22));
        p.drawRoundedRect(QRectF(56, 19.5, 20, 6), 1.5, 1.5);
        p.setPen(QPen(ledColour, 1));
        p.drawLine(QPointF(59, 22.5), QPointF(70, 22.5));
        p.setPen(Qt::NoPen);
        p.setBrush(ledColour);
        p.drawEllipse(QPointF(79.5, 22.5), 2, 2);

        // The output slot with the printed sheet coming out.
        p.setBrush(outlineColour);
        p.drawRoundedRect(QRectF(14, 38, 60, 5), 2, 2);
        p.setPen(outline);
        p.setBrush(paperTone.light);
        // Starts halfway down the slot and hides its lower half, so the sheet seems to come out of
        // it, and widens towards the viewer.
        p.drawPolygon(QPolygonF({QPointF(20, 40.5), QPointF(68, 40.5), QPointF(71, 70), QPointF(17, 70)}));
        p.setPen(QPen(inkColour, 1.4));
        p.drawLine(QPointF(24, 47), QPointF(42, 47));
        p.setPen(QPen(inkColour, 1));
        // The last of the four lines stops at 48, like the end of a paragraph.
        for (int line = 0; line < 4; ++line)
            p.drawLine(QPointF(23.5, 53 + 4 * line), QPointF(line == 3 ? 48 : 63, 53 + 4 * line));
    });
}

QPixmap pointerPicture(bool left, qreal devicePixelRatio)
{
    return drawSmooth(pointerPictureSize, devicePixelRatio, [left](QPainter &p) {
        if (left) {
            // Mirrors the right-pointing arrow: x becomes width - x, so the tip at 38 lands at
            // width - 38. The shift has to come before the flip, or the arrow would fall outside
            // the picture. The shading runs from top to bottom and is unaffected.
            p.translate(pointerPictureSize.width(), 0);
            p.scale(-1, 1);
        }
        QPainterPath arrow;
        arrow.moveTo(2, 9);
        arrow.lineTo(22, 9);
        arrow.lineTo(22, 2);
        arrow.lineTo(38, 14);
        arrow.lineTo(22, 26);
        arrow.lineTo(22, 19);
        arrow.lineTo(2, 19);
        arrow.closeSubpath();
        QLinearGradient fill(0, 2, 0, 26);
        fill.setColorAt(0, blueTone.light);
        fill.setColorAt(1, blueTone.dark);
        p.setPen(QPen(outlineColour, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(fill);
        p.drawPath(arrow);
    });
}

QPixmap okTickPicture(qreal devicePixelRatio)
{
    return drawSmooth({16, 16}, devicePixelRatio, [](QPainter &p) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(greenTone.base);
        // The white pen surrounds the green disc, so it stands out on a dark ground too.
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QPainterPath tick;
        tick.moveTo(4.5, 8.2);
        tick.lineTo(7, 10.8);
        tick.lineTo(11.5, 5);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

QColor silverColour()
{
    return {0xc0, 0xc0, 0xc0};
}

QColor creamColour()
{
    return {0xff, 0xfb, 0xf0};
}

void setWindowColour(QWidget *window, const QColor &colour)
{
    // Works on a copy of the palette and changes the Window role alone, so the widget's other
    // colours stay. `window` must not be null.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    // A child widget does not fill its own background by default, so without this the new colour
    // might not show.
    window->setAutoFillBackground(true);
}

} // namespace Pictures
