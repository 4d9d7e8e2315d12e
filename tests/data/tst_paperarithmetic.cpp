// Areas, sheets and reference pages, the price share of a covered area and
// the record of a used-up consumable unit.
#include "data/PaperArithmetic.h"
#include "data/UnitVariables.h"

#include <QtTest>

namespace {

// Width and height are in millimetres, while the areas in the tests are in square metres.
TPaperSize paper(double breite, double hoehe)
{
    TPaperSize size;
    size.breite = breite;
    size.hoehe = hoehe;
    return size;
}

// A4 covers 0.06237 m2 and A3 0.12474 m2, exactly twice as much. The scaling results below rest on
// that ratio.
const TPaperSize a4 = paper(210, 297);
const TPaperSize a3 = paper(297, 420);

} // namespace

class TestPaperArithmetic : public QObject
{
    Q_OBJECT

private slots:
    // The reference size is a shared object that some tests overwrite or remove. Setting it anew
    // before each data row keeps the rows independent of their order.
    void init() { refPaperSize = std::make_unique<TPaperSize>(a4); }

    void areaToSheetsRounds_data();
    void areaToSheetsRounds();
    void sheetsToAreaBySize_data();
    void sheetsToAreaBySize();
    void sheetsToAreaFollowsTheReference_data();
    void sheetsToAreaFollowsTheReference();
    void scaleToRefPaper_data();
    void scaleToRefPaper();
    void valuePerCoveredArea_data();
    void valuePerCoveredArea();
    void makeVBMVerbrauchtCopiesTypeAndUnit();
};

void TestPaperArithmetic::areaToSheetsRounds_data()
{
    QTest::addColumn<double>("flaeche");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("hoehe");
    QTest::addColumn<int>("sheets");

    // One sheet is 0.21 x 0.297 = 0.06237 m2, and 2 / 0.06237 is about 32.07, which rounds to 32.
    QTest::newRow("2 m2 of A4") << 2.0 << 210.0 << 297.0 << 32;
    // A sheet of one square metre makes the area equal to the number of sheets, so 2.5 is an exact
    // half. It goes to the even 2, while 3.5 goes to 4.
    QTest::newRow("half to even, down") << 2.5 << 1000.0 << 1000.0 << 2;
    QTest::newRow("half to even, up") << 3.5 << 1000.0 << 1000.0 << 4;
    QTest::newRow("negative half to even") << -2.5 << 1000.0 << 1000.0 << -2;
    // A side of zero or less gives no sheets, so there is no division by a zero area.
    QTest::newRow("no width") << 2.0 << 0.0 << 297.0 << 0;
    QTest::newRow("negative height") << 2.0 << 210.0 << -297.0 << 0;
}

void TestPaperArithmetic::areaToSheetsRounds()
{
    QFETCH(double, flaeche);
    QFETCH(double, breite);
    QFETCH(double, hoehe);
    QFETCH(int, sheets);
    QCOMPARE(areaToSheets(flaeche, breite, hoehe), sheets);
}

void TestPaperArithmetic::sheetsToAreaBySize_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("hoehe");
    QTest::addColumn<double>("area");

    QTest::newRow("1000 A4") << 1000 << 210.0 << 297.0 << 62.37;
    // 4 x 0.12474 m2 = 0.49896 m2.
    QTest::newRow("4 A3") << 4 << 297.0 << 420.0 << 0.49896;
    QTest::newRow("no height") << 1000 << 210.0 << 0.0 << 0.0;
    QTest::newRow("negative width") << 1000 << -210.0 << 297.0 << 0.0;
}

void TestPaperArithmetic::sheetsToAreaBySize()
{
    QFETCH(int, n);
    QFETCH(double, breite);
    QFETCH(double, hoehe);
    QFETCH(double, area);
    // The leading :: selects the tested function; without it the test method of the same name
    // would be found. The expected zeros must be met exactly, as the tolerance of QCOMPARE for
    // doubles is relative.
    QCOMPARE(::sheetsToAreaBySize(n, breite, hoehe), area);
}

void TestPaperArithmetic::sheetsToAreaFollowsTheReference_data()
{
    QTest::addColumn<bool>("hasReference");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("hoehe");
    QTest::addColumn<double>("area");

    QTest::newRow("A4") << true << 210.0 << 297.0 << 62.37;
    // Replacing the reference must take effect at the next call: 1000 x 0.12474 = 124.74. A size
    // remembered from before would still give 62.37.
    QTest::newRow("A3 after a reload") << true << 297.0 << 420.0 << 124.74;
    QTest::newRow("0 x 0") << true << 0.0 << 0.0 << 0.0;
    // Without a reference object the area is 0 and the null pointer is not followed.
    QTest::newRow("no reference object") << false << 0.0 << 0.0 << 0.0;
}

void TestPaperArithmetic::sheetsToAreaFollowsTheReference()
{
    QFETCH(bool, hasReference);
    QFETCH(double, breite);
    QFETCH(double, hoehe);
    QFETCH(double, area);
    refPaperSize = hasReference ? std::make_unique<TPaperSize>(paper(breite, hoehe)) : nullptr;
    QCOMPARE(sheetsToArea(1000), area);
}

void TestPaperArithmetic::scaleToRefPaper_data()
{
    QTest::addColumn<TPaperSize>("reference");
    QTest::addColumn<TPaperSize>("size");
    QTest::addColumn<double>("wert");
    QTest::addColumn<double>("scaled");

    // The value is multiplied by the reference area and divided by the paper's area: 5 x 0.06237 /
    // 0.12474 = 2.5. The next row swaps the sizes and doubles the value.
    QTest::newRow("A3 on an A4 reference") << a4 << a3 << 5.0 << 2.5;
    QTest::newRow("A4 on an A3 reference") << a3 << a4 << 5.0 << 10.0;
    QTest::newRow("same size") << a4 << a4 << 7.5 << 7.5;
    // If either size has no area there is no ratio, and the value comes back unchanged rather than
    // as 0.
    QTest::newRow("reference without area") << paper(0, 0) << a3 << 5.0 << 5.0;
    QTest::newRow("paper without area") << a4 << paper(0, 420) << 5.0 << 5.0;
}

void TestPaperArithmetic::scaleToRefPaper()
{
    QFETCH(TPaperSize, reference);
    QFETCH(TPaperSize, size);
    QFETCH(double, wert);
    QFETCH(double, scaled);
    *refPaperSize = reference;
    QCOMPARE(::scaleToRefPaper(size, wert), scaled);
}

void TestPaperArithmetic::valuePerCoveredArea_data()
{
    QTest::addColumn<int>("kapazitaet");
    QTest::addColumn<double>("swGrad");
    QTest::addColumn<double>("flaeche");
    QTest::addColumn<double>("value");

    // 1000 A4 pages at 5 % cover 3.1185 m2: that area uses up the whole price of 80.
    QTest::newRow("whole unit") << 1000 << 5.0 << 3.1185 << 80.0;
    // The price follows the area in proportion: 0.31185 / 3.1185 x 80 = 8.
    QTest::newRow("a tenth of it") << 1000 << 5.0 << 0.31185 << 8.0;
    // Without a capacity or a rated coverage the unit covers no area to divide by, and the result
    // is 0.
    QTest::newRow("no capacity") << 0 << 5.0 << 1.0 << 0.0;
    QTest::newRow("no rated coverage") << 1000 << 0.0 << 1.0 << 0.0;
}

void TestPaperArithmetic::valuePerCoveredArea()
{
    QFETCH(int, kapazitaet);
    QFETCH(double, swGrad);
    QFETCH(double, flaeche);
    QFETCH(double, value);
    // The price is fixed at 80. The expected values hold for A4 pages, the reference that init()
    // sets.
    QCOMPARE(::valuePerCoveredArea(kapazitaet, 80.0, swGrad, flaeche), value);
}

// The values differ from field to field, above all the four colour areas and the dates, so a
// mix-up of two fields shows up.
void TestPaperArithmetic::makeVBMVerbrauchtCopiesTypeAndUnit()
{
    TVBM vbm;
    vbm.id = 3;
    vbm.rolleId = 4;
    vbm.herstellerId = 5;
    vbm.seitenKapazitaet = 6000;
    vbm.bezeichnung = QString(40, QLatin1Char('B'));
    vbm.herstellerNr = QStringLiteral("HP-12A");
    vbm.preisDatum = encodeDate(2005, 1, 2);
    vbm.preis = 79.5;
    vbm.swGrad = 5;

    TPrinterVBM unit;
    unit.id = 8;
    unit.printerId = 9;
    unit.vbmId = 3;
    unit.klicks = 6100;
    unit.druckFlaeche = 380.5;
    unit.einbauDatum = encodeDate(2005, 2, 3);
    unit.blackFlaeche = 1.5;
    unit.cyanFlaeche = 2.5;
    unit.yellowFlaeche = 3.5;
    unit.magentaFlaeche = 4.5;
    unit.erfahrungsKapazitaet = 6500;
    unit.wertKonto = 11;
    unit.uebertrag = 12.25;

    TVBMVerbraucht t;
    t.id = 77;
    const TDateTime removed = encodeDate(2006, 3, 4);
    // 60 characters, with the last ten different, so the check below can tell that the first 50
    // are kept.
    const QString remark = QString(50, QLatin1Char('r')) + QString(10, QLatin1Char('x'));
    makeVBMVerbraucht(vbm, unit, t, removed, remark);

    QCOMPARE(t.id, 77); // the caller allocates the id
    QCOMPARE(t.printerId, 9);
    QCOMPARE(t.rolleId, 4);
    QCOMPARE(t.herstellerId, 5);
    QCOMPARE(t.seitenKapazitaet, 6000);
    QCOMPARE(t.bezeichnung.str(), vbm.bezeichnung.str());
    QCOMPARE(t.herstellerNr.str(), QStringLiteral("HP-12A"));
    QCOMPARE(t.preis, 79.5);
    QCOMPARE(t.swGrad, 5.0);
    QCOMPARE(t.preisDatum, encodeDate(2005, 1, 2));
    QCOMPARE(t.einbauDatum, encodeDate(2005, 2, 3));
    QCOMPARE(t.ausbauDatum, removed);
    QCOMPARE(t.klicks, 6100);
    QCOMPARE(t.druckFlaeche, 380.5);
    QCOMPARE(t.blackFlaeche, 1.5);
    QCOMPARE(t.cyanFlaeche, 2.5);
    QCOMPARE(t.yellowFlaeche, 3.5);
    QCOMPARE(t.magentaFlaeche, 4.5);
    QCOMPARE(t.bemerkung.str(), remark.left(50));
    // The calculated price is the type's price plus the unit's carry-over: 79.5 + 12.25 = 91.75.
    QCOMPARE(t.kalkPreis, 79.5 + 12.25);
    // Taken from the unit's erfahrungsKapazitaet, not from the type's page capacity of 6000, which
    // is copied separately.
    QCOMPARE(t.kalkKapazitaet, 6500);
}

QTEST_GUILESS_MAIN(TestPaperArithmetic)
#include "tst_paperarithmetic.moc"
