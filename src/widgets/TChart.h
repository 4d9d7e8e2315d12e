#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

// A chart of one area series drawn as stairs: point i (x = i) covers the
// x range [i, i + 1) up to its value. Seen flat, or turned (rotation 270 to
// 360 degrees, 360 = facing) into an extruded pseudo-3D area whose depth is a
// percentage of the plot size. A click inside the plot reports the point
// under the mouse.
class TChart : public QWidget
{
    Q_OBJECT

public:
    explicit TChart(QWidget *parent = nullptr);

    void clear();
    void addValue(double y);
    int count() const { return int(m_values.size()); }
    double value(int index) const { return m_values.at(index); }

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setLeftAxisTitle(const QString &title);
    QString leftAxisTitle() const { return m_leftAxisTitle; }
    void setLegendVisible(bool visible);
    bool isLegendVisible() const { return m_legendVisible; }

    // Clamped to 1..100.
    void setDepthPercent(int percent);
    int depthPercent() const { return m_depthPercent; }
    // Clamped to 270..360.
    void setRotation(int degrees);
    int rotation() const { return m_rotation; }
    // The orthogonal view is flat whatever the rotation.
    void setOrthogonal(bool orthogonal);
    bool isOrthogonal() const { return m_orthogonal; }

    // The background around the plot.
    void setChartColor(const QColor &color);
    QColor chartColor() const { return m_chartColor; }
    // Raised outer bevel inside a single-line border.
    void setBevelAndBorder(bool on);
    bool hasBevelAndBorder() const { return m_bevelAndBorder; }

    // The chart drawn at `size`, whatever the widget's own size is.
    QImage toImage(const QSize &size) const;

    // The front face of the plot in widget coordinates.
    QRect plotArea() const;
    // The point under `pos` inside the plot; -1 outside it or without points.
    int indexAt(const QPoint &pos) const;

    QSize sizeHint() const override { return {300, 200}; }

Q_SIGNALS:
    void pointClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct Geometry;
    struct Step;

    Geometry geometry(const QSize &size, QPaintDevice *device) const;
    QPoint depthOffset(const QSize &available) const;
    QList<Step> steps(const Geometry &g) const;
    void render(QPainter &painter, const QSize &size) const;
    void drawFrame(QPainter &painter, const QSize &size) const;
    void drawWalls(QPainter &painter, const Geometry &g) const;
    void drawSeries(QPainter &painter, const Geometry &g) const;
    void drawAxes(QPainter &painter, const Geometry &g) const;
    void drawTitles(QPainter &painter, const Geometry &g) const;
    void drawLegend(QPainter &painter, const Geometry &g) const;

    QList<double> m_values;
    QString m_title;
    QString m_leftAxisTitle;
    bool m_legendVisible = false;
    int m_depthPercent = 15;
    int m_rotation = 360;
    bool m_orthogonal = true;
    QColor m_chartColor = QColor(192, 192, 192);
    bool m_bevelAndBorder = true;
};
