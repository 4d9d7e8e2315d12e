#include "data/Conversions.h"
#include "jobs/ConsumableChange.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "JobsFixture.h"

// The change of an installed unit: the archived used-up row, the carry-over
// of the value left unused, the corrected capacity and the restarted counters.

class TestConsumableChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void change_data();
    void change();
    void nextJobPaysTheCarryOver();
    void changesTheUnitAsStoredWhenItRuns();
};

namespace {

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

// Books `sheets` A4 sheets at 10 % black on the unit, in memory.
void printAtTenPercent(TPrinterVBM &m, int sheets)
{
    m.klicks += sheets;
    m.druckFlaeche += sheetsToArea(sheets);
    m.blackFlaeche = m.druckFlaeche / 10;
}

} // namespace

void TestConsumableChange::change_data()
{
    // Reference size A4; a black toner of 100 EUR rated at 5 % and 10000 pages.
    QTest::addColumn<double>("swGrad");
    QTest::addColumn<double>("preis");
    QTest::addColumn<int>("klicks");
    QTest::addColumn<int>("sheets");   // printed area in A4 sheets
    QTest::addColumn<double>("coverage");
    QTest::addColumn<double>("wertKonto");
    QTest::addColumn<double>("uebertrag");
    QTest::addColumn<int>("kapazitaet");

    QTest::newRow("changed early at 10 %") << 5.0 << 100.0 << 2000 << 2000 << 10.0 << -40.0 << 20.0 << 4000;
    QTest::newRow("5000 sheets at 5 %") << 5.0 << 100.0 << 5000 << 5000 << 5.0 << 0.0 << 50.0 << 5000;
    QTest::newRow("12000 sheets at 5 %") << 5.0 << 100.0 << 12000 << 12000 << 5.0 << 0.0 << 0.0 << 12000;
    // Without a rated coverage the yield counts in pages, measured or not.
    QTest::newRow("drum without rated coverage") << 0.0 << 150.0 << 12000 << 0 << 0.0 << 0.0 << 90.0 << 12000;
    QTest::newRow("measured, no rated coverage") << 0.0 << 150.0 << 12000 << 12000 << 5.0 << 0.0 << 90.0 << 12000;
}

void TestConsumableChange::change()
{
    QFETCH(double, swGrad);
    QFETCH(double, preis);
    QFETCH(int, klicks);
    QFETCH(int, sheets);
    QFETCH(double, coverage);
    QFETCH(double, wertKonto);
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int type = f.addVBM(roles::tonerBlack, preis, swGrad, swGrad > 0 ? 10000 : 30000, QStringLiteral("Toner"));
    TPrinterVBM m = f.install(printer, type, swGrad > 0 ? 10000 : 30000);
    m.klicks = klicks;
    m.druckFlaeche = sheetsToArea(sheets);
    m.blackFlaeche = m.druckFlaeche * coverage / 100;
    m.wertKonto = wertKonto;
    savePrinterVBM(f.q(), m, false);

    m = vbmWechseln(f.q(), m.id, encodeDate(2026, 4, 1), QStringLiteral("changed"));

    const auto stored = getPrinterVBM(f.q(), m.id);
    QFETCH(double, uebertrag);
    QVERIFY2(near(stored->uebertrag, uebertrag), qPrintable(QString::number(stored->uebertrag)));
    QTEST(stored->erfahrungsKapazitaet, "kapazitaet");
    QCOMPARE(stored->wertKonto, 0.0);
    QCOMPARE(stored->klicks, 0);
    QCOMPARE(stored->druckFlaeche, 0.0);
    QCOMPARE(stored->blackFlaeche, 0.0);
    QCOMPARE(m.erfahrungsKapazitaet, stored->erfahrungsKapazitaet);

    const QStringList used = getVBMVerbrauchtListe(f.q(), printer);
    QCOMPARE(used.size(), 1);
    const auto t = getVBMVerbraucht(f.q(), getIDFromString(used.first()));
    QCOMPARE(t->kalkPreis, preis);
    QCOMPARE(t->kalkKapazitaet, swGrad > 0 ? 10000 : 30000);
    QCOMPARE(t->klicks, klicks);
    QCOMPARE(t->ausbauDatum, encodeDate(2026, 4, 1));
    QCOMPARE(t->bemerkung.str(), QStringLiteral("changed"));
}

void TestConsumableChange::nextJobPaysTheCarryOver()
{
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int type = f.addVBM(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    TPrinterVBM m = f.install(printer, type, 10000);
    printAtTenPercent(m, 2000);
    m.wertKonto = -40;
    savePrinterVBM(f.q(), m, false);
    const TOutput job = f.addOutput(printer, 100, 5);
    const double before = berechneOutputKosten(f.q(), job, false, false).kosten;

    vbmWechseln(f.q(), m.id, nowDateTime(), QStringLiteral("changed"));
    // 100 sheets at 5 % of a unit now worth 120 EUR over 4000 sheets.
    const double after = berechneOutputKosten(f.q(), job, false, false).kosten;
    QVERIFY2(near(after, 120.0 * 100 / 4000), qPrintable(QString::number(after)));
    QVERIFY2(near(before, 100.0 * 100 / 10000), qPrintable(QString::number(before)));
}

void TestConsumableChange::changesTheUnitAsStoredWhenItRuns()
{
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int type = f.addVBM(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    TPrinterVBM m = f.install(printer, type, 10000);
    printAtTenPercent(m, 2000);
    savePrinterVBM(f.q(), m, false);
    const TPrinterVBM shown = m;

    // Jobs booked after the unit was read: 500 sheets and their value.
    printAtTenPercent(m, 500);
    m.wertKonto = -40;
    m.uebertragAnstehend = true;
    savePrinterVBM(f.q(), m, false);

    const TPrinterVBM changed = vbmWechseln(f.q(), shown.id, nowDateTime(), QStringLiteral("changed"));

    // The unit went out with all its pages; its value account became the carry-over.
    const auto t = getVBMVerbraucht(f.q(), getIDFromString(getVBMVerbrauchtListe(f.q(), printer).first()));
    QCOMPARE(t->klicks, 2500);
    const auto stored = getPrinterVBM(f.q(), m.id);
    // 2500 sheets at 10 %: 2500 of the 5000 sheets it should have printed are worth 50.
    QVERIFY2(near(stored->uebertrag, -40 + 50), qPrintable(QString::number(stored->uebertrag)));
    QCOMPARE(stored->erfahrungsKapazitaet, 5000);
    QVERIFY(stored->uebertragAnstehend);
    QCOMPARE(stored->klicks, 0);
    QCOMPARE(changed.uebertrag, stored->uebertrag);
}

QTEST_APPLESS_MAIN(TestConsumableChange)
#include "tst_consumablechange.moc"
