// The chart widget: its settings, its picture and clicks on its points.
#include "EventWait.h"
#include "widgets/TChart.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QSize reportSize(470, 220);

// A chart as the outputs report copies it: white, without bevel and border.
void makeReportChart(TChart &chart, const QList<double> &values)
{
    chart.setTitle(QStringLiteral("Gedruckte Seiten"));
    chart.setLeftAxisTitle(QStringLiteral("Seiten"));
    // White is what isWhite() looks for, so with this background any pixel of another colour must
    // have been drawn.
    chart.setChartColor(Qt::white);
    chart.setBevelAndBorder(false);
    for (const double v : values)
        chart.addValue(v);
}

bool isWhite(const QImage &image, QPoint p)
{
    return image.pixelColor(p) == QColor(Qt::white);
}

} // namespace

// Every test builds its own chart, so settings and values do not carry over from one to the next.
// The click tests also show the widget, while the others read settings or pictures without a
// window.
class TestChart : public QObject
{
    Q_OBJECT

private slots:
    void settingsAreKeptWithinTheirRanges_data();
    void settingsAreKeptWithinTheirRanges();
    void valuesAreKeptInOrder();
    void depthShowsWhenTurnedAway();
    void imageHasTheAskedSizeOnItsBackground();
    void stairsFillUpToEachValue_data();
    void stairsFillUpToEachValue();
    void emptyChartShowsItsAxes();
    void clickOnAPointGivesItsIndex_data();
    void clickOnAPointGivesItsIndex();
    void clickOutsideThePlotGivesNothing_data();
    void clickOutsideThePlotGivesNothing();
};

void TestChart::settingsAreKeptWithinTheirRanges_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("keptRotation");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("keptDepth");

    QTest::newRow("inside") << 300 << 300 << 60 << 60;
    QTest::newRow("lower limits") << 270 << 270 << 1 << 1;
    QTest::newRow("upper limits") << 360 << 360 << 100 << 100;
    // Values outside 270 to 360 degrees and 1 to 100 percent are moved to the nearest limit, not
    // refused: 0 degrees becomes 270, and a depth of 150 becomes 100.
    QTest::newRow("below") << 0 << 270 << 0 << 1;
    QTest::newRow("above") << 720 << 360 << 150 << 100;
}

void TestChart::settingsAreKeptWithinTheirRanges()
{
    QFETCH(int, rotation);
    QFETCH(int, keptRotation);
    QFETCH(int, depth);
    QFETCH(int, keptDepth);

    TChart chart;
    // The defaults come first, because the setters below overwrite them.
    QCOMPARE(chart.rotation(), 360);
    QVERIFY(chart.isOrthogonal());
    QCOMPARE(chart.depthPercent(), 15);

    chart.setRotation(rotation);
    chart.setDepthPercent(depth);
    chart.setOrthogonal(false);
    QCOMPARE(chart.rotation(), keptRotation);
    QCOMPARE(chart.depthPercent(), keptDepth);
    QVERIFY(!chart.isOrthogonal());
    chart.setOrthogonal(true);
    QVERIFY(chart.isOrthogonal());
    QCOMPARE(chart.rotation(), keptRotation); // the flat view keeps the rotation
}

void TestChart::valuesAreKeptInOrder()
{
    TChart chart;
    QCOMPARE(chart.count(), 0);
    // Unsorted values with a negative and a very large one show that the chart neither sorts,
    // rounds nor clamps what it stores.
    for (const double v : {3.0, 0.25, -2.0, 1e9})
        chart.addValue(v);
    QCOMPARE(chart.count(), 4);
    QCOMPARE(chart.value(0), 3.0);
    QCOMPARE(chart.value(1), 0.25);
    QCOMPARE(chart.value(2), -2.0);
    QCOMPARE(chart.value(3), 1e9);
    chart.clear();
    QCOMPARE(chart.count(), 0);
}

void TestChart::depthShowsWhenTurnedAway()
{
    TChart chart;
    chart.resize(300, 200);
    chart.setDepthPercent(60);
    const QRect flat = chart.plotArea();

    // At the default rotation of 360 the chart faces the viewer, so leaving the flat view changes
    // nothing yet. From there 315 and then 270 turn it further away, and each step must shrink the
    // plot area.
    chart.setOrthogonal(false);
    QCOMPARE(chart.plotArea(), flat); // facing: nothing of the depth shows
    chart.setRotation(315);
    const QRect turned = chart.plotArea();
    chart.setRotation(270);
    const QRect mostTurned = chart.plotArea();
    chart.setDepthPercent(100);
    const QRect deepest = chart.plotArea();

    // The back plane takes room to the right of and above the front face.
    QVERIFY(turned.width() < flat.width() && turned.top() > flat.top());
    QVERIFY(mostTurned.width() < turned.width() && mostTurned.top() > turned.top());
    QVERIFY(deepest.width() < mostTurned.width() && deepest.top() > mostTurned.top());
    // Depth takes room only at the right and at the top. The left and bottom edges, where the axes
    // lie, stay where they were.
    QCOMPARE(deepest.left(), flat.left());
    QCOMPARE(deepest.bottom(), flat.bottom());

    chart.setOrthogonal(true);
    QCOMPARE(chart.plotArea(), flat);
}

void TestChart::imageHasTheAskedSizeOnItsBackground()
{
    TChart chart;
    chart.resize(300, 200);
    makeReportChart(chart, {4, 8, 15, 16, 23, 42});

    // The picture is laid out for the size asked for, which differs here from the widget's own 300
    // by 200.
    const QImage image = chart.toImage(reportSize);
    QCOMPARE(image.size(), reportSize);
    QCOMPARE(chart.size(), QSize(300, 200)); // the widget keeps its own size
    for (const QPoint corner : {QPoint(0, 0), QPoint(469, 0), QPoint(0, 219), QPoint(469, 219)})
        QVERIFY(isWhite(image, corner));
    // Counts the pixels that are not white, each comparison adding 0 or 1. At 470 by 220 there are
    // 103400 pixels, so more than 10340 must be drawn.
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += !isWhite(image, {x, y});
    }
    QVERIFY2(drawn > image.width() * image.height() / 10, "the series, axes and texts are drawn");

    // Grey lies between white and black, so both the lighter and the darker edge of the bevel can
    // be told from the background.
    chart.setChartColor(QColor(192, 192, 192));
    chart.setBevelAndBorder(true);
    const QImage framed = chart.toImage(reportSize);
    QCOMPARE(framed.pixelColor(0, 0), QColor(Qt::black));       // border
    QVERIFY(framed.pixelColor(1, 100).lightness() > 192); // raised bevel: light left edge,
    QVERIFY(framed.pixelColor(468, 100).lightness() < 192); // dark right edge
    // Five pixels in, the border and the bevel have ended and the plain chart colour begins.
    QCOMPARE(framed.pixelColor(5, 100), QColor(192, 192, 192));
}

void TestChart::stairsFillUpToEachValue_data()
{
    QTest::addColumn<bool>("turned");
    QTest::newRow("flat") << false;
    QTest::newRow("turned") << true;
}

void TestChart::stairsFillUpToEachValue()
{
    QFETCH(bool, turned);

    TChart chart;
    // The widget gets the same size as the picture, so that plotArea(), which is asked of the
    // widget, also holds for pixels of the image.
    chart.resize(reportSize);
    makeReportChart(chart, {10, 0, 5, 10});
    chart.setOrthogonal(!turned);
    // The rotation is set in both rows but shows only in the turned one, because the flat view
    // ignores it.
    chart.setRotation(300);
    const QImage image = chart.toImage(reportSize);
    const QRect plot = chart.plotArea();

    // Each point covers a quarter of the plot; the scale runs from 0 to 10.
    const auto at = [&](int point, double height) {
        return QPoint(plot.left() + (2 * point + 1) * plot.width() / 8,
                      plot.bottom() - int(height * plot.height()));
    };
    QVERIFY(!isWhite(image, at(0, 0.7)));
    QVERIFY(!isWhite(image, at(0, 0.97)));
    // Point 2 has the value 5, half of the scale: a height of 0.45 lies inside its step, and 0.7,
    // checked further down, lies above it.
    QVERIFY(!isWhite(image, at(2, 0.45)));
    QVERIFY(!isWhite(image, at(3, 0.9)));
    QVERIFY(isWhite(image, at(1, 0.3))); // between grid lines
    QVERIFY(isWhite(image, at(2, 0.7)));
    // Turned, the top face of the highest point rises above the front face.
    QCOMPARE(!isWhite(image, at(0, 0) + QPoint(4, -plot.height() - 2)), turned);
}

void TestChart::emptyChartShowsItsAxes()
{
    TChart chart;
    chart.resize(reportSize);
    // No values at all, so whatever the picture shows comes from the axes, the grid and the texts.
    makeReportChart(chart, {});
    const QImage image = chart.toImage(reportSize);
    const QRect plot = chart.plotArea();
    QVERIFY(plot.width() > reportSize.width() / 2 && plot.height() > reportSize.height() / 2);
    QVERIFY(!isWhite(image, {plot.left(), plot.center().y()}));       // value axis
    // QRect::bottom() is the last row inside the plot, so the index axis is looked for one pixel
    // below it.
    QVERIFY(!isWhite(image, {plot.center().x(), plot.bottom() + 1})); // index axis
    QVERIFY(isWhite(image, plot.center()));
}

void TestChart::clickOnAPointGivesItsIndex_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("turned");

    QTest::newRow("few") << 5 << false;
    QTest::newRow("few turned") << 5 << true;
    QTest::newRow("about a pixel each") << 200 << false;
    QTest::newRow("more than pixels") << 3000 << true;
}

void TestChart::clickOnAPointGivesItsIndex()
{
    QFETCH(int, points);
    QFETCH(bool, turned);

    TChart chart;
    chart.resize(300, 200);
    // The heights repeat from 0 to 6, so the clicks meet steps of different height, among them
    // points of height 0.
    for (int i = 0; i < points; ++i)
        chart.addValue(i % 7);
    chart.setOrthogonal(!turned);
    chart.setRotation(290);
    chart.show();
    // The window must be on screen before the clicks, as its layout and the delivery of mouse
    // events depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&chart, eventWaitMs));
    QSignalSpy clicked(&chart, &TChart::pointClicked);

    // With more points than pixel columns, a column stands for several points.
    const QRect plot = chart.plotArea();
    // Whole-number division gives 0 for five points, so there the index must be exact. With 3000
    // points on a plot narrower than 300 pixels it is at least 10, and the reported index may be
    // off by that much.
    const int pointsPerColumn = points / plot.width();
    // Passes only if the click gave exactly one signal. takeFirst() also empties the spy, so the
    // next click is counted from zero again.
    const auto clickGives = [&](QPoint pos, int point) {
        QTest::mouseClick(&chart, Qt::LeftButton, {}, pos);
        return clicked.count() == 1 && qAbs(clicked.takeFirst().at(0).toInt() - point) <= pointsPerColumn;
    };
    for (const int k : {0, points / 3, points - 1}) {
        // Aims at the middle of the point's share of the width: with five points, point 0 is
        // clicked at a tenth of the plot.
        const int x = plot.left() + int((k + 0.5) * plot.width() / points);
        QVERIFY2(clickGives({x, plot.top() + 2}, k), "above the point"); // above the point's own height
        QVERIFY2(clickGives({x, plot.bottom()}, k), "on the point");
    }
    // The corner pixels still belong to the plot and must give the first and the last point, not a
    // position outside.
    QVERIFY(clickGives(plot.topLeft(), 0));
    QVERIFY(clickGives(plot.bottomRight(), points - 1));
    // Only the left button counts, so a right click in the middle of the plot stays without a
    // signal.
    QTest::mouseClick(&chart, Qt::RightButton, {}, plot.center());
    QCOMPARE(clicked.count(), 0);
}

void TestChart::clickOutsideThePlotGivesNothing_data()
{
    QTest::addColumn<QPoint>("offset"); // from the plot's nearest corner
    QTest::addColumn<int>("corner");    // 0 top left, 1 bottom right

    QTest::newRow("title") << QPoint(10, -30) << 0;
    QTest::newRow("value labels") << QPoint(-8, 20) << 0;
    QTest::newRow("index labels") << QPoint(-20, 8) << 1;
    // Two pixels past the right edge are already outside, so the last point does not reach beyond
    // the plot.
    QTest::newRow("right of the plot") << QPoint(2, -20) << 1;
}

void TestChart::clickOutsideThePlotGivesNothing()
{
    QFETCH(QPoint, offset);
    QFETCH(int, corner);

    TChart chart;
    // The title gives the click above the plot some text to land on.
    chart.setTitle(QStringLiteral("Output Kosten"));
    chart.resize(300, 200);
    for (const double v : {1.5, 2.25, 0.75})
        chart.addValue(v);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart, eventWaitMs));
    QSignalSpy clicked(&chart, &TChart::pointClicked);

    const QRect plot = chart.plotArea();
    const QPoint pos = (corner == 0 ? plot.topLeft() : plot.bottomRight()) + offset;
    // indexAt() answers -1 for a position without a point, and the click at the same place must
    // then send no signal.
    QCOMPARE(chart.indexAt(pos), -1);
    QTest::mouseClick(&chart, Qt::LeftButton, {}, pos);
    QCOMPARE(clicked.count(), 0);

    chart.clear(); // without points the plot has nothing to click
    // The plot area is asked for again, since the chart may lay itself out differently once its
    // values are gone.
    QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.plotArea().center());
    QCOMPARE(clicked.count(), 0);
}

// Widgets need a QApplication, which this main creates, unlike the one for tests without a GUI.
QTEST_MAIN(TestChart)
#include "tst_chart.moc"
