/*
 * Checks what a print job costs in consumables, and the percentages and flags that feed into it.
 * Most tests build a JobsFixture database, add a printer, install units on it and hand an output
 * to berechneOutputKosten. That function reads the units through the query, so they must be
 * installed or saved before it is called. Besides returning a price, it can alter a stored unit
 * when told to take the price over. The remaining tests compare OutputCostCalculator with that
 * function, derive average coverage from accumulated areas, and strip flags from a list item.
 */
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "JobsFixture.h"

// Qt Test runs the slot with _data appended first and then the test once per row, so the two names
// must stay paired.
class TestCostModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pricesAnOutput_data();
    void pricesAnOutput();
    void pagesOnly();
    void pendingCarryOver_data();
    void pendingCarryOver();
    void calculatorMatchesTheModel();
    void averageCoverage_data();
    void averageCoverage();
    void flags_data();
    void flags();
};

void TestCostModel::pricesAnOutput_data()
{
    // Every unit type has a rated coverage of 5 %; a unit's capacity is in reference pages.
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QList<int>>("unitRoles");
    QTest::addColumn<QList<double>>("prices");
    QTest::addColumn<QList<int>>("capacities");
    QTest::addColumn<QList<double>>("coverage"); // black, cyan, yellow, magenta
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("refSeiten");
    QTest::addColumn<double>("kosten");

    using Roles = QList<int>;
    using Prices = QList<double>;
    using Capacities = QList<int>;
    const QList<double> job = {32, 10, 15, 12};
    // Both database kinds must give the same prices, so the expected values do not depend on the
    // kind.
    for (DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        const QByteArray k = kind == DatabaseKind::Access ? "access " : "mssql ";
        QTest::newRow(k + "black toner on A4") << kind << Roles{roles::tonerBlack} << Prices{100} << Capacities{1000}
                                               << job << 9 << 15 << 9.6;
        // The same 15 sheets count as 30 reference pages on the larger paper, which doubles 9.6 to
        // 19.2.
        QTest::newRow(k + "black toner on A3") << kind << Roles{roles::tonerBlack} << Prices{100} << Capacities{1000}
                                               << job << 8 << 30 << 19.2;
        // Unit costs add up. The drum ignores coverage and adds 150 / 30000 * 15 = 0.075 to the
        // toner's 9.6.
        QTest::newRow(k + "black toner and drum") << kind << Roles{roles::tonerBlack, roles::drum} << Prices{100, 150}
                                                  << Capacities{1000, 30000} << job << 9 << 15 << 9.675;
    }
    const auto a = DatabaseKind::Access;
    QTest::newRow("cyan toner alone") << a << Roles{roles::tonerCyan} << Prices{100} << Capacities{1000} << job << 9
                                      << 15 << 3.0;
    // A four-colour unit is charged by its single largest coverage, here black's 32, not by the
    // sum of the four.
    QTest::newRow("four colours, black largest") << a << Roles{roles::tonerCmyk} << Prices{100} << Capacities{1000}
                                                 << job << 9 << 15 << 9.6;
    // Black and cyan share the top value of 20, so no colour is strictly largest and the unit
    // costs nothing.
    QTest::newRow("four colours, tie") << a << Roles{roles::tonerCmyk} << Prices{100} << Capacities{1000}
                                       << QList<double>{20, 20, 10, 5} << 9 << 15 << 0.0;
    QTest::newRow("four colours, nothing printed") << a << Roles{roles::tonerCmyk} << Prices{100} << Capacities{1000}
                                                   << QList<double>{0, 0, 0, 0} << 9 << 15 << 0.0;
    // Black's 32 does not count for a three-colour unit; yellow's 15 leads, giving 0.1 * 15 / 5 *
    // 15 = 4.5.
    QTest::newRow("three colours, yellow largest") << a << Roles{roles::tonerCmy} << Prices{100} << Capacities{1000}
                                                   << job << 9 << 15 << 4.5;
    QTest::newRow("three colours, tie") << a << Roles{roles::tonerCmy} << Prices{100} << Capacities{1000}
                                        << QList<double>{50, 15, 15, 12} << 9 << 15 << 0.0;
    QTest::newRow("fuser per page") << a << Roles{roles::fuser} << Prices{200} << Capacities{100000} << job << 9 << 15
                                    << 0.03;
    QTest::newRow("other unit per page") << a << Roles{roles::other} << Prices{200} << Capacities{100000} << job << 9
                                         << 15 << 0.03;
    // A capacity of 0 must yield a cost of 0, not a division by zero, for units priced by coverage
    // and by page alike.
    QTest::newRow("capacity 0") << a << Roles{roles::tonerBlack, roles::drum} << Prices{100, 150} << Capacities{0, 0}
                                << job << 9 << 15 << 0.0;
    QTest::newRow("no units") << a << Roles{} << Prices{} << Capacities{} << job << 9 << 15 << 0.0;
}

void TestCostModel::pricesAnOutput()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QList<int>, unitRoles);
    QFETCH(QList<double>, prices);
    QFETCH(QList<int>, capacities);
    QFETCH(QList<double>, coverage);
    QFETCH(int, paper);
    QFETCH(int, refSeiten);
    QFETCH(double, kosten);

    JobsFixture f(kind);
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    // The three lists are read in parallel, so a row needs equally many roles, prices and
    // capacities. An empty row installs nothing.
    for (int i = 0; i < unitRoles.size(); ++i)
        f.install(printer, f.addVBM(unitRoles[i], prices[i], 5, capacities[i]), capacities[i]);
    const TOutput output = f.addOutput(printer, 15, coverage[0], coverage[1], coverage[2], coverage[3], paper);

    const OutputKosten preis = berechneOutputKosten(f.q(), output, false, false);
    QCOMPARE(preis.refSeiten, refSeiten);
    // An absolute tolerance is used because some rows expect 0, where QCOMPARE's relative
    // comparison of doubles would leave no slack.
    QVERIFY2(qAbs(preis.kosten - kosten) < 1e-9, qPrintable(QString::number(preis.kosten, 'g', 17)));
    // The page price divides by the 15 printed pages, not by the reference pages: the A3 row gives
    // 19.2 / 15 = 1.28.
    QVERIFY(qAbs(preis.seitenPreis - kosten / 15) < 1e-12);
    QCOMPARE(preis.alterSeitenPreis, 0.0);
}

void TestCostModel::pagesOnly()
{
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    TPrinterVBM unit = f.install(printer, f.addVBM(roles::tonerBlack, 100, 5, 1000), 1000);
    // This changes the stored row only. The local unit is stale from here on and serves just for
    // its id.
    f.db.exec(QStringLiteral("UPDATE M SET M12 = 1, M10 = -5"));
    TOutput output = f.addOutput(printer, 15, 32);
    output.seitenPreis = 0.5;

    // Both switches are on: counting pages only must win over taking the price over, so the cost
    // is 0 and the pending carry-over stays.
    const OutputKosten preis = berechneOutputKosten(f.q(), output, true, true);
    QCOMPARE(preis.kosten, 0.0);
    QCOMPARE(preis.seitenPreis, 0.0);
    QCOMPARE(preis.refSeiten, 15);
    // The price the output already carried is handed back even though no new one is calculated.
    QCOMPARE(preis.alterSeitenPreis, 0.5);
    QCOMPARE(getPrinterVBM(f.q(), unit.id)->uebertragAnstehend, true); // nothing taken over
}

void TestCostModel::pendingCarryOver_data()
{
    QTest::addColumn<bool>("preisUebernehmen");
    QTest::newRow("priced only") << false;
    QTest::newRow("taken over") << true;
}

// A carry-over is a percentage on the unit's cost: 10 turns 9.6 into 10.56. Taking the price over
// moves wertKonto into uebertrag, clears both wertKonto and the pending mark, and so affects only
// the next job.
void TestCostModel::pendingCarryOver()
{
    QFETCH(bool, preisUebernehmen);
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    TPrinterVBM unit = f.install(printer, f.addVBM(roles::tonerBlack, 100, 5, 1000), 1000);
    unit.uebertrag = 10;
    unit.wertKonto = -20;
    unit.uebertragAnstehend = true;
    savePrinterVBM(f.q(), unit, false);
    const TOutput output = f.addOutput(printer, 15, 32);

    const double k = berechneOutputKosten(f.q(), output, false, preisUebernehmen).kosten;
    QVERIFY(qAbs(k - 9.6 * 1.1) < 1e-9); // this job still pays the old carry-over of 10

    const auto stored = getPrinterVBM(f.q(), unit.id);
    QCOMPARE(stored->uebertrag, preisUebernehmen ? -20.0 : 10.0);
    QCOMPARE(stored->wertKonto, preisUebernehmen ? 0.0 : -20.0);
    QCOMPARE(stored->uebertragAnstehend, !preisUebernehmen);

    const double next = berechneOutputKosten(f.q(), output, false, preisUebernehmen).kosten;
    // After the take-over, -20 gives 9.6 * 0.8 = 7.68. Without it the second call repeats 10.56,
    // as nothing was stored.
    QVERIFY(qAbs(next - 9.6 * (preisUebernehmen ? 0.8 : 1.1)) < 1e-9);
}

void TestCostModel::calculatorMatchesTheModel()
{
    JobsFixture f;
    const int laser = f.addPrinter(QStringLiteral("Laser"));
    const int colour = f.addPrinter(QStringLiteral("Colour"));
    f.install(laser, f.addVBM(roles::tonerBlack, 100, 5, 1000), 1000);
    f.install(colour, f.addVBM(roles::tonerCmyk, 300, 20, 5000), 5000);
    f.install(colour, f.addVBM(roles::drum, 150, 0, 30000), 30000);
    QList<TOutput> outputs = {f.addOutput(laser, 15, 32), f.addOutput(colour, 3, 10, 40, 5, 5, 8),
                              f.addOutput(laser, 7, 60, 0, 0, 0, 11), f.addOutput(colour, 1, 5, 5, 5, 5)};
    // This job brings its own height and width, so the page conversion cannot rest on a listed
    // paper size alone.
    TOutput custom = f.addOutput(colour, 2, 20, 0, 0, 0, 0);
    custom.papierHoehe = 150;
    custom.papierBreite = 100;
    outputs << custom;

    // One calculator, created after the units are installed, serves both printers and both modes,
    // so nothing may leak from one job into the next.
    OutputCostCalculator calculator(f.q());
    for (bool nurSeiten : {false, true}) {
        for (const TOutput &o : outputs) {
            // The take-over switch stays off so that the model leaves the units as the calculator
            // finds them.
            const OutputKosten model = berechneOutputKosten(f.q(), o, nurSeiten, false);
            const OutputKosten calculated = calculator.berechne(o, nurSeiten);
            QCOMPARE(calculated.kosten, model.kosten);
            QCOMPARE(calculated.seitenPreis, model.seitenPreis);
            QCOMPARE(calculated.refSeiten, model.refSeiten);
            QCOMPARE(calculated.alterSeitenPreis, model.alterSeitenPreis);
        }
    }
}

void TestCostModel::averageCoverage_data()
{
    QTest::addColumn<int>("rolle");
    QTest::addColumn<QList<double>>("areas"); // M3, black, cyan, yellow, magenta
    QTest::addColumn<double>("expected");
    // With no printed area there is nothing to divide by, and the rated coverage of 5 is returned.
    QTest::newRow("nothing measured") << roles::tonerBlack << QList<double>{0, 0, 0, 0, 0} << 5.0;
    QTest::newRow("black") << roles::tonerBlack << QList<double>{100, 8, 0, 0, 0} << 8.0;
    QTest::newRow("four colours, cyan largest") << roles::tonerCmyk << QList<double>{100, 8, 12, 3, 4} << 12.0;
    // Black and cyan tie at 12, so neither is chosen and the result is magenta's 4. Pricing treats
    // a tie differently and charges nothing.
    QTest::newRow("four colours, tie keeps the last positive") << roles::tonerCmyk
                                                                << QList<double>{100, 12, 12, 3, 4} << 4.0;
    // Cyan and yellow tie, and black's area is 0, so the result is the rated 5.
    QTest::newRow("three colours, tie keeps black") << roles::tonerCmy << QList<double>{100, 0, 6, 6, 2} << 5.0;
    QTest::newRow("drum is not measured") << roles::drum << QList<double>{100, 8, 0, 0, 0} << 5.0;
}

void TestCostModel::averageCoverage()
{
    QFETCH(int, rolle);
    QFETCH(QList<double>, areas);
    QFETCH(double, expected);
    JobsFixture f;
    TVBM vbm;
    vbm.swGrad = 5;
    TPrinterVBM unit;
    unit.druckFlaeche = areas[0];
    unit.blackFlaeche = areas[1];
    unit.cyanFlaeche = areas[2];
    unit.yellowFlaeche = areas[3];
    unit.magentaFlaeche = areas[4];
    QCOMPARE(getDurchschnittSWGrad(vbm, unit, *getVBMRolle(f.q(), rolle)), expected);
}

void TestCostModel::flags_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("rest");
    QTest::newRow("ready, not virtual") << "7:Laser 1[1][0]" << false << true << "7:Laser 1";
    QTest::newRow("virtual") << "3:Pdf[0][1]" << true << false << "3:Pdf";
}

// Each call reads the last bracketed flag and cuts it off the item, so flags come out from right
// to left: "7:Laser 1[1][0]" gives false, then true, and leaves "7:Laser 1".
void TestCostModel::flags()
{
    QFETCH(QString, item);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QFETCH(QString, rest);
    QCOMPARE(hatFlagEins(item), first);
    QCOMPARE(hatFlagEins(item), second);
    QCOMPARE(item, rest);
}

// The tests need no GUI. The moc include has to stay because a Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(TestCostModel)
#include "tst_costmodel.moc"
