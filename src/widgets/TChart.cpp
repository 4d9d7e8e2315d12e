/*
 * Draws one series of values as a stepped area with axes, grid, titles and legend, flat or
 * extruded along a slanted depth. The setters store their value and ask for a repaint; no layout
 * is kept between calls. Painting, image export and hit testing each work out the layout afresh
 * with geometry(), and the drawing methods take their coordinates from that one result. Drawing
 * runs from back to front: walls, series, axes, then texts and frame. Since the hit test uses the
 * same layout, a click finds the point drawn under it.
 */
#include "widgets/TChart.h"

#include "base/NumberFormat.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

const QColor seriesColor(68, 114, 196);
const QColor axisColor(64, 64, 64);
const QColor gridColor(208, 208, 208);
const QColor wallEdgeColor(160, 160, 160);
const QColor backWallColor(Qt::white);
const QColor sideWallColor(236, 236, 236);
const QColor floorColor(222, 222, 222);

constexpr int frameWidth = 2; // single border and one-pixel bevel
constexpr int margin = 6;
constexpr int spacing = 4;
constexpr int tickLength = 4;

// The value axis: from min to max in steps of step, all multiples of step.
struct Scale
{
    double min = 0;
    double max = 1;
    double step = 1;

    QList<double> ticks() const
    {
        QList<double> values;
        // Counts whole multiples instead of adding step again and again, so rounding errors do not
        // pile up and zero comes out exactly. From -20 to 40 in steps of 20, k runs from -1 to 2.
        for (qint64 k = std::llround(min / step); k <= std::llround(max / step); ++k)
            values << k * step;
        return values;
    }
};

// NaN and infinity count as zero, as they would spoil the limits of the scale and cannot be
// rounded to a pixel.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The smallest of 1, 2, 5 times a power of ten that is not below `raw`.
double niceStep(double raw)
{
    // Written as a negation so that NaN ends here too, along with zero and negative values.
    if (!(raw > 0))
        return 1;
    // For raw 30 the magnitude is 10; 10 and 20 are too small, so the step is 50. For raw 70 no
    // factor is enough and the step is 100.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw * (1 - 1e-9))
            return factor * magnitude;
    }
    return 10 * magnitude;
}

// Round limits around zero and the values, in at most `intervals` steps;
// counts (all values whole) never get fractional ticks.
Scale valueScale(const QList<double> &values, int intervals)
{
    double low = 0;
    double high = 0;
    bool whole = true;
    for (const double raw : values) {
        const double v = finiteOrZero(raw);
        low = std::min(low, v);
        high = std::max(high, v);
        whole = whole && v == std::floor(v);
    }
    // Without values, or with zeros only, the scale becomes 0 to 1; an empty range would make
    // yOf() divide by zero.
    if (high == low)
        high = low + 1;
    Scale scale;
    scale.step = niceStep((high - low) / std::max(1, intervals));
    if (whole)
        scale.step = std::max(scale.step, 1.0);
    // Rounds both limits outwards to multiples of step: values from 3 to 47 in 5 intervals give
    // step 10 and limits 0 and 50. The 1e-9 keeps a quotient such as 3.0000000001 from adding a
    // whole extra step.
    scale.min = std::floor(low / scale.step + 1e-9) * scale.step;
    scale.max = std::ceil(high / scale.step - 1e-9) * scale.step;
    return scale;
}

QPolygon quad(QPoint a, QPoint b, QPoint depth)
{
    return QPolygon({a, b, b + depth, a + depth});
}

} // namespace

struct TChart::Geometry
{
    QFont labelFont;
    QFont titleFont;
    QRect titleRect;
    QRect legendRect; // null unless the legend is shown
    int axisTitleX = 0; // centre line of the turned left-axis title
    QRect plot;         // front face
    QPoint depth;       // where the back plane lies from the front: right and up
    Scale scale;
    int pointCount = 0;
    int labelStep = 1; // every labelStep-th point gets its index below the axis

    // The pixel row of a value: scale.max lies on plot.top(), scale.min one row below the last row
    // of the plot. With a scale of 0 to 50 and a plot 200 high from row 10, value 25 gives 10 +
    // 200 - 100 = 110.
    int yOf(double value) const
    {
        const double share = (finiteOrZero(value) - scale.min) / (scale.max - scale.min);
        return plot.top() + plot.height() - qRound(share * plot.height());
    }
    // A fraction is allowed: index + 0.5 is the middle of a step. Needs at least one point, as it
    // divides by their number.
    int xOf(double x) const { return plot.left() + qRound(x * plot.width() / pointCount); }
};

// A run of whole pixel columns [x0, x1) filled from top to bottom.
struct TChart::Step
{
    int x0;
    int x1;
    // One of the two is the zero line unless a column holds values of both signs; top is never
    // below bottom.
    int top;
    int bottom;
};

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background before a paint, so render() has to fill the whole widget
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChart::clear()
{
    m_values.clear();
    update();
}

void TChart::addValue(double y)
{
    m_values << y;
    update();
}

void TChart::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void TChart::setLeftAxisTitle(const QString &title)
{
    m_leftAxisTitle = title;
    update();
}

void TChart::setLegendVisible(bool visible)
{
    m_legendVisible = visible;
    update();
}

void TChart::setDepthPercent(int percent)
{
    m_depthPercent = std::clamp(percent, 1, 100);
    update();
}

void TChart::setRotation(int degrees)
{
    m_rotation = std::clamp(degrees, 270, 360);
    update();
}

void TChart::setOrthogonal(bool orthogonal)
{
    m_orthogonal = orthogonal;
    update();
}

void TChart::setChartColor(const QColor &color)
{
    m_chartColor = color;
    update();
}

void TChart::setBevelAndBorder(bool on)
{
    m_bevelAndBorder = on;
    update();
}

QImage TChart::toImage(const QSize &size) const
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    // Same resolution as the screen, so the texts keep their size.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter painter(&image);
    render(painter, size);
    return image;
}

QRect TChart::plotArea() const
{
    // The cast is needed because font metrics take a non-const device; it serves only to measure
    // text.
    return geometry(size(), const_cast<TChart *>(this)).plot;
}

int TChart::indexAt(const QPoint &pos) const
{
    const QRect plot = plotArea();
    if (m_values.isEmpty() || !plot.contains(pos))
        return -1;
    // The pixel's centre decides, as it does for the fill.
    const int index = int((pos.x() - plot.left() + 0.5) * count() / plot.width());
    // With 4 points on 200 pixels, column 49 gives 0.99 and so point 0, column 50 gives 1.01 and
    // so point 1. With more points than columns, some points cannot be hit.
    return std::min(index, count() - 1);
}

void TChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render(painter, size());
}

void TChart::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
    if (index >= 0)
        Q_EMIT pointClicked(index);
    else
        QWidget::mousePressEvent(event);
}

// Takes space off from the outside inwards, and the order matters: the depth comes from what
// titles and legend leave, the plot height from the depth, the scale from the height, the width of
// the value labels from the scale, and the plot width from what then remains.
TChart::Geometry TChart::geometry(const QSize &size, QPaintDevice *device) const
{
    Geometry g;
    g.pointCount = count();
    g.labelFont = font();
    g.labelFont.setPointSizeF(8);
    g.titleFont = font();
    g.titleFont.setPointSizeF(9);
    g.titleFont.setBold(true);
    const QFontMetrics label(g.labelFont, device);
    const QFontMetrics title(g.titleFont, device);

    const int inset = (m_bevelAndBorder ? frameWidth : 0) + margin;
    QRect content = QRect(QPoint(), size).adjusted(inset, inset, -inset, -inset);
    if (!m_title.isEmpty()) {
        g.titleRect = QRect(content.left(), content.top(), content.width(), title.height());
        content.setTop(g.titleRect.bottom() + spacing);
    }
    content.setTop(content.top() + label.height() / 2); // the top value label reaches above the plot
    content.setBottom(content.bottom() - tickLength - label.height());
    content.setRight(content.right() - label.averageCharWidth());

    if (m_legendVisible) {
        const QSize legend(2 * spacing + label.height() + spacing + label.horizontalAdvance(m_leftAxisTitle),
                           label.height() + 2 * spacing);
        content.setRight(content.right() - legend.width() - 2 * spacing);
        g.legendRect = QRect(QPoint(content.right() + 2 * spacing, content.center().y() - legend.height() / 2),
                             legend);
    }
    if (!m_leftAxisTitle.isEmpty()) {
        g.axisTitleX = content.left() + label.height() / 2;
        content.setLeft(content.left() + label.height() + spacing);
    }

    g.depth = depthOffset(content.size());
    // depth.y() is zero or negative, so adding it shortens the front face, and the plot's top
    // moves down by as much. That leaves room above for the back plane.
    const int plotHeight = std::max(1, content.height() + g.depth.y());
    g.scale = valueScale(m_values, plotHeight / (2 * label.height()));
    int valueLabelWidth = 0;
    if (!m_values.isEmpty()) {
        for (const double tick : g.scale.ticks())
            valueLabelWidth = std::max(valueLabelWidth, label.horizontalAdvance(formatGeneral(tick)));
    }
    content.setLeft(content.left() + valueLabelWidth + tickLength + spacing);

    g.plot = QRect(content.left(), content.top() - g.depth.y(), std::max(1, content.width() - g.depth.x()),
                   plotHeight);
    if (g.pointCount > 0) {
        const int labelWidth = label.horizontalAdvance(QString::number(g.pointCount - 1)) + 3 * spacing;
        const int room = std::max(1, g.plot.width() / labelWidth);
        // The last index is the widest, so it sets the room per label. 1000 points with room for
        // 15 labels give 66.7 and so every 100th index. The lower limit of 1.0 matters: a smaller
        // step would be cut to 0 and the label loop in drawAxes() would not end.
        g.labelStep = int(niceStep(std::max(1.0, double(g.pointCount) / room)));
    }
    return g;
}

// Turning away from facing (360 degrees) shows more of the depth, most at 270.
QPoint TChart::depthOffset(const QSize &available) const
{
    if (m_orthogonal)
        return {};
    const double turn = std::sin(qDegreesToRadians(360.0 - m_rotation));
    const double depth = m_depthPercent / 100.0 * 0.4 * std::min(available.width(), available.height());
    // With 300 x 200 available and 15 percent, the depth is 12: at 270 degrees the offset is (12,
    // -7), at 315 it is (8, -5), at 360 nothing. Negative y points up.
    return {qRound(depth * turn), -qRound(0.6 * depth * turn)};
}

// The series in whole pixel columns: a step per point, or, with more points
// than columns, a step per column spanning the extremes of its points.
QList<TChart::Step> TChart::steps(const Geometry &g) const
{
    const qint64 points = count();
    const qint64 columns = std::min<qint64>(points, g.plot.width());
    const int zero = g.yOf(0);
    QList<Step> result;
    for (qint64 c = 0; c < columns; ++c) {
        // The end of one column's range is the start of the next, so each point falls in exactly
        // one: 10 points in 4 columns start at 0, 2, 5 and 7. There are never more columns than
        // points, so no range is empty.
        const auto first = m_values.begin() + c * points / columns;
        const auto last = m_values.begin() + (c + 1) * points / columns;
        double high = 0;
        double low = 0;
        for (auto v = first; v != last; ++v) {
            high = std::max(high, finiteOrZero(*v));
            low = std::min(low, finiteOrZero(*v));
        }
        const Step step{g.plot.left() + int(c * g.plot.width() / columns),
                        g.plot.left() + int((c + 1) * g.plot.width() / columns),
                        std::min(g.yOf(high), zero), std::max(g.yOf(low), zero)};
        // Neighbours of equal height become one run, which saves faces and points in drawSeries().
        if (!result.isEmpty() && result.last().top == step.top && result.last().bottom == step.bottom)
            result.last().x1 = step.x1;
        else
            result << step;
    }
    return result;
}

void TChart::render(QPainter &painter, const QSize &size) const
{
    // Text is measured on the device it is drawn on, so the layout fits both screen and image.
    const Geometry g = geometry(size, painter.device());
    painter.fillRect(QRect(QPoint(), size), m_chartColor);
    drawWalls(painter, g);
    drawSeries(painter, g);
    drawAxes(painter, g);
    drawTitles(painter, g);
    drawLegend(painter, g);
    drawFrame(painter, size);
}

void TChart::drawFrame(QPainter &painter, const QSize &size) const
{
    if (!m_bevelAndBorder)
        return;
    const QRect outer(QPoint(), size);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(outer.adjusted(0, 0, -1, -1));
    const QRect bevel = outer.adjusted(1, 1, -1, -1);
    painter.setPen(m_chartColor.lighter(150));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(m_chartColor.darker(150));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());
}

void TChart::drawWalls(QPainter &painter, const Geometry &g) const
{
    const QRect &p = g.plot;
    const QPoint d = g.depth;
    const QRect back = p.translated(d);
    painter.setPen(wallEdgeColor);
    if (!d.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(sideWallColor);
        // bottomLeft() is the last pixel inside the rectangle; one more row down is where yOf()
        // puts scale.min.
        painter.drawConvexPolygon(quad(p.topLeft(), p.bottomLeft() + QPoint(0, 1), d));
        painter.setBrush(floorColor);
        painter.drawConvexPolygon(quad(p.bottomLeft() + QPoint(0, 1), p.bottomRight() + QPoint(1, 1), d));
        painter.restore();
    }
    painter.setBrush(backWallColor);
    painter.drawRect(back);

    if (m_values.isEmpty())
        return;
    painter.setPen(gridColor);
    for (const double tick : g.scale.ticks()) {
        const QPoint left(p.left(), g.yOf(tick));
        painter.drawLine(left + d + QPoint(1, 0), QPoint(back.right() - 1, left.y() + d.y()));
        if (!d.isNull())
            painter.drawLine(left + QPoint(1, -1), left + d);
    }
}

void TChart::drawSeries(QPainter &painter, const Geometry &g) const
{
    const QList<Step> runs = steps(g);
    if (runs.isEmpty())
        return;
    const QPoint d = g.depth;
    const int zero = g.yOf(0);

    // The extrusion, left to right: each later face lies nearer the viewer.
    if (!d.isNull()) {
        const QColor top = seriesColor.darker(112);
        const QColor side = seriesColor.darker(160);
        // Smooth slanted edges; each face's own-coloured outline closes the
        // hairline gaps that smoothing leaves between neighbouring faces.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const auto face = [&](const QColor &color, QPoint a, QPoint b) {
            painter.setPen(QPen(color, 1));
            painter.setBrush(color);
            painter.drawConvexPolygon(quad(a, b, d));
        };
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const Step &s = runs.at(i);
            // Behind the last step stands an empty one on the zero line, so that the last step
            // gets its closing side face too.
            const Step next = i + 1 < runs.size() ? runs.at(i + 1) : Step{s.x1, s.x1, zero, zero};
            if (s.top != s.bottom)
                face(top, {s.x0, s.top}, {s.x1, s.top});
            // A side shows only where the next step is lower: tops at rows 50 and 80 leave rows 50
            // to 80 open. The test below does the same for steps under zero.
            if (next.top > s.top)
                face(side, {s.x1, s.top}, {s.x1, next.top});
            if (next.bottom < s.bottom)
                face(side, {s.x1, next.bottom}, {s.x1, s.bottom});
        }
        painter.restore();
    }

    QPolygon upper;
    for (const Step &s : runs)
        upper << QPoint(s.x0, s.top) << QPoint(s.x1, s.top);
    // Copied before the outline gets its final drop to zero, because the front goes back along the
    // bottoms instead, from right to left, so that its edge does not cross itself.
    QPolygon front = upper;
    upper << QPoint(runs.last().x1, zero);
    for (auto s = runs.crbegin(); s != runs.crend(); ++s)
        front << QPoint(s->x1, s->bottom) << QPoint(s->x0, s->bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(seriesColor);
    painter.drawPolygon(front);
    painter.setPen(seriesColor.darker(135));
    painter.drawPolyline(upper);
}

void TChart::drawAxes(QPainter &painter, const Geometry &g) const
{
    const QRect &p = g.plot;
    const QFontMetrics metrics(g.labelFont, painter.device());
    painter.setFont(g.labelFont);
    painter.setPen(axisColor);
    painter.drawLine(p.bottomLeft() + QPoint(0, 1), p.bottomRight() + QPoint(1, 1));
    painter.drawLine(p.topLeft(), p.bottomLeft() + QPoint(0, 1));
    if (m_values.isEmpty())
        return;

    // The label boxes start at the widget's left edge and end here, just short of the tick marks.
    const int labelRight = p.left() - tickLength - spacing / 2;
    for (const double tick : g.scale.ticks()) {
        const int y = g.yOf(tick);
        painter.drawLine(p.left() - tickLength, y, p.left(), y);
        const QRect box(0, y - metrics.height() / 2, labelRight, metrics.height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, formatGeneral(tick));
    }
    const int labelTop = p.bottom() + 1 + tickLength;
    for (int index = 0; index < g.pointCount; index += g.labelStep) {
        const int x = g.xOf(index + 0.5);
        painter.drawLine(x, p.bottom() + 1, x, labelTop);
        const QString text = QString::number(index);
        const QRect box(x - metrics.horizontalAdvance(text), labelTop, 2 * metrics.horizontalAdvance(text),
                        metrics.height());
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void TChart::drawTitles(QPainter &painter, const Geometry &g) const
{
    painter.setPen(Qt::black);
    if (!m_title.isEmpty()) {
        painter.setFont(g.titleFont);
        painter.drawText(g.titleRect, Qt::AlignCenter, m_title);
    }
    if (!m_leftAxisTitle.isEmpty()) {
        painter.setFont(g.labelFont);
        painter.save();
        // The origin moves to the title's centre before the turn, so a square around it centres
        // the text, which reads upwards. Restoring afterwards keeps the turn away from the legend
        // and the frame.
        painter.translate(g.axisTitleX, g.plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRect(-g.plot.height(), -g.plot.height(), 2 * g.plot.height(), 2 * g.plot.height()),
                         Qt::AlignCenter, m_leftAxisTitle);
        painter.restore();
    }
}

void TChart::drawLegend(QPainter &painter, const Geometry &g) const
{
    if (g.legendRect.isNull())
        return;
    painter.setPen(wallEdgeColor);
    painter.setBrush(backWallColor);
    painter.drawRect(g.legendRect);
    // This gives back the label height from which geometry() worked out the legend's width, so
    // square and text fit.
    const int swatch = g.legendRect.height() - 2 * spacing;
    const QRect mark(g.legendRect.left() + spacing, g.legendRect.top() + spacing, swatch, swatch);
    painter.setPen(seriesColor.darker(160));
    painter.setBrush(seriesColor);
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.setFont(g.labelFont);
    painter.drawText(g.legendRect.adjusted(mark.right() + spacing - g.legendRect.left(), 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, m_leftAxisTitle);
}
