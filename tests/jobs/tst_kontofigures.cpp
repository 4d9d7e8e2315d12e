#include "jobs/KontoFigures.h"

#include <QTest>

// The figures of an account that the account window and the reports show, on
// records made here (no database).

namespace {

TPaperSize paper(double breite, double hoehe)
{
    TPaperSize p;
    p.breite = breite;
    p.hoehe = hoehe;
    return p;
}

const TPaperSize a4 = paper(210, 297);
const double a4Area = 0.21 * 0.297;
// The day the figures are shown (a function: the date codec's own constants
// may not be set up yet while globals are made).
TDateTime now()
{
    return encodeDateTime(2024, 6, 15, 10, 0, 0);
}

// An account counted since `start` with its costs, clicks, printed area and
// covered black and colour areas.
TKonto konto(TDateTime start, double kosten, int seiten, double flaeche, double black = 0, double farbe = 0)
{
    TKonto k;
    k.startDatum = start;
    k.kosten = kosten;
    k.seiten = seiten;
    k.flaeche = flaeche;
    k.blackFlaeche = black;
    k.farbFlaeche = farbe;
    return k;
}

} // namespace

Q_DECLARE_METATYPE(TKonto)
Q_DECLARE_METATYPE(TPaperSize)

class TestKontoFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void perMonth_data();
    void perMonth();
    void sheetsAndPagePrice_data();
    void sheetsAndPagePrice();
    void coverage_data();
    void coverage();
};

void TestKontoFigures::perMonth_data()
{
    QTest::addColumn<TDateTime>("start");
    QTest::addColumn<int>("seiten");
    QTest::addColumn<int>("monate");
    QTest::addColumn<double>("kostenProMonat");
    QTest::addColumn<int>("seitenProMonat");
    // Within the first month the whole amounts count.
    QTest::newRow("this month") << encodeDate(2024, 6, 1) << 10 << 0 << 12.0 << 10;
    // Days do not count: 15.03. to 15.06. and 31.03. to 15.06. are three months.
    QTest::newRow("three months") << encodeDate(2024, 3, 15) << 9 << 3 << 4.0 << 3;
    QTest::newRow("days ignored") << encodeDate(2024, 3, 31) << 9 << 3 << 4.0 << 3;
    // A half goes to the even number.
    QTest::newRow("half down to even") << encodeDate(2024, 2, 1) << 10 << 4 << 3.0 << 2;
    QTest::newRow("half up to even") << encodeDate(2024, 2, 1) << 14 << 4 << 3.0 << 4;
}

void TestKontoFigures::perMonth()
{
    QFETCH(TDateTime, start);
    QFETCH(int, seiten);
    QFETCH(int, monate);
    QFETCH(double, kostenProMonat);
    QFETCH(int, seitenProMonat);
    const KontoFigures f = kontoFigures(konto(start, 12, seiten, 0), a4, now());
    QCOMPARE(f.monate, monate);
    QCOMPARE(f.kostenProMonat, kostenProMonat);
    QCOMPARE(f.seitenProMonat, seitenProMonat);
}

void TestKontoFigures::sheetsAndPagePrice_data()
{
    QTest::addColumn<double>("flaeche");
    QTest::addColumn<TPaperSize>("size");
    QTest::addColumn<int>("blaetter");
    QTest::addColumn<double>("seitenPreis");
    QTest::newRow("100 sheets of A4") << 100 * a4Area << a4 << 100 << 0.12;
    QTest::newRow("counted in A3") << 100 * a4Area << paper(297, 420) << 50 << 0.24;
    QTest::newRow("no whole sheet") << 0.4 * a4Area << a4 << 0 << 0.0;
    QTest::newRow("nothing printed") << 0.0 << a4 << 0 << 0.0;
    QTest::newRow("size without area") << 100 * a4Area << paper(0, 0) << 0 << 0.0;
}

void TestKontoFigures::sheetsAndPagePrice()
{
    QFETCH(double, flaeche);
    QFETCH(TPaperSize, size);
    QFETCH(int, blaetter);
    QFETCH(double, seitenPreis);
    const KontoFigures f = kontoFigures(konto(now(), 12, 0, flaeche), size, now());
    QCOMPARE(f.blaetter, blaetter);
    QCOMPARE(f.seitenPreis, seitenPreis);
}

void TestKontoFigures::coverage_data()
{
    QTest::addColumn<double>("flaeche");
    QTest::addColumn<TPaperSize>("size");
    QTest::addColumn<double>("schwarz");
    QTest::addColumn<double>("farbe");
    // The covered areas hold sheet area times percent for each sheet printed.
    QTest::newRow("5 % black, 2.5 % colour") << 10 * a4Area << a4 << 5.0 << 2.5;
    QTest::newRow("nothing printed") << 0.0 << a4 << 0.0 << 0.0;
    QTest::newRow("size without area") << 10 * a4Area << paper(0, 0) << 0.0 << 0.0;
    QTest::newRow("area below zero") << -10 * a4Area << a4 << 0.0 << 0.0;
}

void TestKontoFigures::coverage()
{
    QFETCH(double, flaeche);
    QFETCH(TPaperSize, size);
    QFETCH(double, schwarz);
    QFETCH(double, farbe);
    const double perSheet = 10 * a4Area * a4Area;
    const KontoFigures f = kontoFigures(konto(now(), 0, 0, flaeche, 5 * perSheet, 2.5 * perSheet), size, now());
    QCOMPARE(f.schwarzDeckung, schwarz);
    QCOMPARE(f.farbDeckung, farbe);
}

QTEST_APPLESS_MAIN(TestKontoFigures)
#include "tst_kontofigures.moc"
