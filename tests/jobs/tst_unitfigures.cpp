/*
 * Checks the figures of installed units (pages, coverage, page price, remaining capacity), those
 * of used-up units, and the bars and price sum that the slot walk builds for a printer. unit() and
 * blackToner() make the records; the numbers are chosen so that areas divide into whole A4 sheets
 * or show a rounding on purpose. Each test starts with A4 as the global reference size. Prices and
 * coverages are compared as formatted text with a decimal comma, which hides floating-point noise.
 */
#include "base/NumberFormat.h"
#include "data/UnitVariables.h"
#include "jobs/UnitFigures.h"

#include <QTest>

// The figures of installed and used-up units and the slot walk of the
// printer details window, on records made here (no database).

namespace {

TPaperSize paper(int id, double breite, double hoehe)
{
    TPaperSize p;
    p.id = id;
    p.breite = breite;
    p.hoehe = hoehe;
    return p;
}

const TPaperSize a4 = paper(9, 210, 297);
const TPaperSize a3 = paper(8, 297, 420);

// One bit for each role, so that roles combine with | and rolle() can test them one by one.
enum Flag : unsigned {
    toner = 1, tinte = 2, black = 4, cyan = 8, yellow = 16, magenta = 32, drum = 64, heizung = 128, sonstige = 256
};

TVBMRolle rolle(unsigned flags)
{
    TVBMRolle r;
    r.toner = flags & toner;
    r.tinte = flags & tinte;
    r.black = flags & black;
    r.cyan = flags & cyan;
    r.yellow = flags & yellow;
    r.magenta = flags & magenta;
    r.drum = flags & drum;
    r.heizung = flags & heizung;
    r.sonstige = flags & sonstige;
    return r;
}

// A unit with price, rated coverage, capacity M9, clicks M2, printed area M3
// and covered areas black, cyan, yellow, magenta.
InstalledUnit unit(int id, unsigned flags, double preis, double swGrad, int kapazitaet, int klicks, double flaeche,
                   const QList<double> &covered = {0, 0, 0, 0})
{
    // The same number serves as catalogue id, unit id and vbmId, so a test that selects drum 4
    // gets the unit made with 4.
    InstalledUnit u;
    u.vbm.id = id;
    u.vbm.preis = preis;
    u.vbm.swGrad = swGrad;
    u.vbm.seitenKapazitaet = kapazitaet;
    u.rolle = rolle(flags);
    u.unit.id = id;
    u.unit.vbmId = id;
    u.unit.erfahrungsKapazitaet = kapazitaet;
    u.unit.klicks = klicks;
    u.unit.druckFlaeche = flaeche;
    // value() gives 0 beyond the end of the list, so a short list leaves the remaining colours
    // uncovered.
    u.unit.blackFlaeche = covered.value(0);
    u.unit.cyanFlaeche = covered.value(1);
    u.unit.yellowFlaeche = covered.value(2);
    u.unit.magentaFlaeche = covered.value(3);
    return u;
}

// The black toner of the worked examples: 100 EUR, 5 %, 10000 pages, 2000
// clicks on 2000 A4 sheets, black covering `share` percent of them.
InstalledUnit blackToner(double share, int id = 1)
{
    // 2000 sheets x 0.06237 square metres = 124.74. A share of 10 thus covers 12.474.
    return unit(id, toner | black, 100, 5, 10000, 2000, 124.74, {124.74 * share / 100, 0, 0, 0});
}

} // namespace

using Units = std::vector<InstalledUnit>;
using OkSlots = QList<int>;

// QTest carries column values in QVariant, which needs these types declared, outside any namespace
// and before their first use as a column.
Q_DECLARE_METATYPE(InstalledUnit)
Q_DECLARE_METATYPE(TPaperSize)
Q_DECLARE_METATYPE(BarLevel)
Q_DECLARE_METATYPE(Units)

namespace QTest {
// Lets QCOMPARE print a level when it fails. QTest frees the text with delete[], so it has to come
// from qstrdup.
template <>
char *toString(const BarLevel &level)
{
    // Printed position first, although the braces in the tests list the maximum first: {5000,
    // 3000} reads 3000 of 5000.
    return qstrdup(QByteArray::number(level.position) + " of " + QByteArray::number(level.maximum));
}
} // namespace QTest

class TestUnitFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each data row, so a changed reference size cannot carry over from
    // one test to the next.
    void init() { refPaperSize = std::make_unique<TPaperSize>(a4); }
    void installedUnit_data();
    void installedUnit();
    void usedUpUnit_data();
    void usedUpUnit();
    void manufacturerPagePrice();
    void multiColourBars();
    void slotWalk_data();
    void slotWalk();
    void walkKeepsMaximaOfUndrawnBars();
};

void TestUnitFigures::installedUnit_data()
{
    QTest::addColumn<InstalledUnit>("u");
    QTest::addColumn<TPaperSize>("show");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<QString>("pagePrice");
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("leftPercent");

    // 100 / 10000 is 0.01 a page at the rated 5 %. At 10 % the price doubles to 0.02 and the
    // capacity halves to 5000; 2000 pages are used, so 3000 or 60 % are left.
    QTest::newRow("black toner at 10 %") << blackToner(10) << a4 << 2000 << "10,000000" << "0,020000" << 3000 << 60;
    QTest::newRow("black toner at 5 %") << blackToner(5) << a4 << 2000 << "5,000000" << "0,010000" << 8000 << 80;
    // A3 has twice the area: half the pages, double the price, half the rest. The percentage left
    // does not depend on the size shown.
    QTest::newRow("shown in A3") << blackToner(10) << a3 << 1000 << "10,000000" << "0,040000" << 1500 << 60;
    // A drum has no covered area, so its rated 5 % counts: 150 / 30000 = 0.005 a page, and 30000 -
    // 12000 = 18000 are left.
    QTest::newRow("unmeasured drum") << unit(2, drum, 150, 5, 30000, 12000, 748.44) << a4 << 12000 << "5,000000"
                                     << "0,005000" << 18000 << 60;
    // No share is strictly the largest: priced like an unmeasured unit.
    QTest::newRow("three colours, tie") << unit(3, tinte | cyan | yellow | magenta, 60, 5, 1000, 400, 100, {0, 12, 12, 8})
                                        << a4 << 1603 << "5,000000" << "0,060000" << 600 << 60;
    // Black covers 19.9584 / 62.37 = 32 %, the largest share. Capacity is 10000 x 5 / 32 = 1562.5,
    // less 1000 sheets leaves 562.5, and the half goes to the even 562. 562.5 of 1562.5 is 36 %.
    // The clicks are 0, so the use comes from the printed area.
    QTest::newRow("four colours, black largest")
        << unit(4, toner | black | cyan | yellow | magenta, 100, 5, 10000, 0, 62.37, {19.9584, 6.237, 9.3555, 7.4844})
        << a4 << 1000 << "32,000000" << "0,064000" << 562 << 36;
    // Step 3 takes magenta, the last positive; no share is strictly the largest.
    QTest::newRow("four colours, tie")
        << unit(5, toner | black | cyan | yellow | magenta, 100, 5, 10000, 0, 62.37, {12.474, 12.474, 9.3555, 7.4844})
        << a4 << 1000 << "12,000000" << "0,024000" << 3167 << 76;
    // Covered area without printed area is no measurement.
    QTest::newRow("no printed area") << unit(6, toner | black, 100, 5, 10000, 50, 0, {3, 0, 0, 0}) << a4 << 0
                                     << "5,000000" << "0,010000" << 9950 << 100;
    // Without a capacity there is nothing to divide by: the price is 0 and nothing counts as used,
    // yet the rest still falls to 0 - 2000.
    QTest::newRow("no capacity") << unit(7, toner | black, 100, 5, 0, 2000, 124.74, {12.474, 0, 0, 0}) << a4 << 2000
                                 << "10,000000" << "0,000000" << -2000 << 100;
}

void TestUnitFigures::installedUnit()
{
    QFETCH(InstalledUnit, u);
    QFETCH(TPaperSize, show);
    const UnitFigures f = unitFigures(u, show);
    QTEST(f.printedPages, "pages");
    QTEST(formatFixed(f.coverage, 6), "coverage");
    QTEST(formatFixed(f.pagePrice, 6), "pagePrice");
    QTEST(roundToInt(f.rest), "rest");
    // usedPercent is a whole number: 50 clicks of 10000 are 0.5 %, which becomes 0, so the row
    // without printed area expects 100 left.
    QTEST(100 - f.usedPercent, "leftPercent");
}

void TestUnitFigures::usedUpUnit_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<QList<double>>("areas"); // printed, black, cyan, yellow, magenta
    QTest::addColumn<int>("klicks");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<QString>("averagePagePrice");

    // 249.48 / 0.06237 = 4000 pages, and 100 / 4000 = 0.025. Measured units are priced over the
    // pages from the area, not over the 3000 clicks.
    QTest::newRow("black toner") << unsigned(toner | black) << QList<double>{249.48, 12.474, 0, 0, 0} << 3000 << 4000
                                 << "5,000000" << "0,025000";
    // Without covered area the rated 6 % shows, and the price is spread over the clicks: 100 /
    // 3000 = 0.033333.
    QTest::newRow("nothing measured") << unsigned(toner | black) << QList<double>{249.48, 0, 0, 0, 0} << 3000 << 4000
                                      << "6,000000" << "0,033333";
    // Without the four-colour step: the last positive of cyan, yellow, magenta.
    QTest::newRow("four colours") << unsigned(toner | black | cyan | yellow | magenta)
                                  << QList<double>{100, 32, 10, 15, 12} << 3000 << 1603 << "12,000000" << "0,062383";
}

void TestUnitFigures::usedUpUnit()
{
    QFETCH(unsigned, flags);
    QFETCH(QList<double>, areas);
    TVBMVerbraucht t;
    // Price and rated coverage are the same for all rows; the rated 6 differs from every measured
    // value, so a fallback to it is visible.
    t.preis = 100;
    t.swGrad = 6;
    QFETCH(int, klicks);
    t.klicks = klicks;
    t.druckFlaeche = areas[0];
    t.blackFlaeche = areas[1];
    t.cyanFlaeche = areas[2];
    t.yellowFlaeche = areas[3];
    t.magentaFlaeche = areas[4];
    const UsedUpFigures f = usedUpFigures(t, rolle(flags), a4);
    QTEST(f.pages, "pages");
    QTEST(formatFixed(f.coverage, 6), "coverage");
    // The price is divided by the rounded page count: 100 / 1603 = 0.062383, whereas the unrounded
    // 1603.3 would give 0.062370.
    QTEST(formatFixed(f.averagePagePrice, 6), "averagePagePrice");
}

void TestUnitFigures::manufacturerPagePrice()
{
    // The test slot has the same name and would hide the free function, hence the leading colons.
    QCOMPARE(::manufacturerPagePrice(100, 5000), std::optional<double>(0.02));
    // No capacity gives an empty result instead of a division by zero.
    QCOMPARE(::manufacturerPagePrice(100, 0), std::nullopt);
}

void TestUnitFigures::multiColourBars()
{
    // The three-colour tie prices like an unmeasured unit, but its bars use
    // the shares 12, 12 and 8.
    const InstalledUnit u = unit(3, tinte | cyan | yellow | magenta, 60, 5, 1000, 400, 100, {0, 12, 12, 8});
    const SlotDisplay d = showEingebauteVBMRollen({u}, a4, 0, {});
    // 1000 pages at 5 % last 1000 x 5 / 12 = 417 pages at 12 %. The area of 100 makes 1603 sheets,
    // so the position is negative and is not cut off at 0.
    QCOMPARE(d.bars[slotCyan], (BarLevel{417, 417 - 1603}));
    QCOMPARE(d.bars[slotYellow], (BarLevel{417, 417 - 1603}));
    // Magenta covers only 8 %, so its maximum is higher: 1000 x 5 / 8 = 625.
    QCOMPARE(d.bars[slotMagenta], (BarLevel{625, 625 - 1603}));
    QCOMPARE(d.bars[slotBlack], BarLevel{});
    QVERIFY(d.ok[slotCyan] && d.ok[slotYellow] && d.ok[slotMagenta] && !d.ok[slotBlack]);
    // The unit is priced once for its three colours: 60 / 1000.
    QCOMPARE(formatFixed(d.summe, 6), QStringLiteral("0,060000"));
}

void TestUnitFigures::slotWalk_data()
{
    QTest::addColumn<Units>("units");
    QTest::addColumn<int>("selectedDrum");
    QTest::addColumn<OkSlots>("ok");
    QTest::addColumn<BarLevel>("blackBar");
    QTest::addColumn<BarLevel>("drumBar");
    QTest::addColumn<int>("drumNummer"); // 0: not set
    QTest::addColumn<double>("summe");

    const InstalledUnit cmyk =
        unit(1, toner | black | cyan | yellow | magenta, 100, 5, 10000, 0, 62.37, {19.9584, 6.237, 9.3555, 7.4844});
    const InstalledUnit k = blackToner(10, 2);
    const InstalledUnit kWithDrum = unit(3, toner | black | drum, 100, 5, 10000, 2000, 124.74, {12.474, 0, 0, 0});
    const InstalledUnit drumUnit = unit(4, drum, 150, 5, 30000, 12000, 748.44);
    const InstalledUnit secondDrum = unit(5, drum, 150, 5, 20000, 5000, 311.85);

    QTest::newRow("black toner") << Units{k} << 0 << OkSlots{slotBlack} << BarLevel{5000, 3000} << BarLevel{} << 0
                                 << 0.02;
    // The black toner lights its slot but keeps the four-colour unit's level and price.
    QTest::newRow("four colours before black") << Units{cmyk, k} << 0
                                               << OkSlots{slotBlack, slotCyan, slotYellow, slotMagenta}
                                               << BarLevel{1562, 562} << BarLevel{} << 0 << 100 / 1562.5;
    // The drum comes after a toner that has a drum of its own: the toner's level stays in the drum
    // bar and the drum's 0.005 is not added. The drum number still counts both.
    QTest::newRow("toner with drum before drum") << Units{kWithDrum, drumUnit} << 0 << OkSlots{slotBlack, slotDrum}
                                                 << BarLevel{5000, 3000} << BarLevel{5000, 3000} << 2 << 0.02;
    // In the other order the drum has already added its 0.005 when the toner adds 0.02, and the
    // toner then takes over the drum bar.
    QTest::newRow("drum before toner with drum") << Units{drumUnit, kWithDrum} << 0 << OkSlots{slotBlack, slotDrum}
                                                 << BarLevel{5000, 3000} << BarLevel{5000, 3000} << 2 << 0.025;
    // The later drum sets the bar, but both prices are summed: 0.005 + 150 / 20000 = 0.0125.
    QTest::newRow("two drums") << Units{drumUnit, secondDrum} << 0 << OkSlots{slotDrum} << BarLevel{}
                               << BarLevel{20000, 15000} << 2 << 0.0125;
    // A selected drum leaves the other one out of the bar, the number and the sum.
    QTest::newRow("the selected drum") << Units{drumUnit, secondDrum} << 4 << OkSlots{slotDrum} << BarLevel{}
                                       << BarLevel{30000, 18000} << 1 << 0.005;
    // With a selection that matches no unit, the drum slot stays dark although a drum is
    // installed.
    QTest::newRow("a selected drum of another printer") << Units{drumUnit} << 99 << OkSlots{} << BarLevel{}
                                                        << BarLevel{} << 0 << 0.0;
    // Three units for two slots, but all three prices count: 3 x 10 / 1000 = 0.03.
    QTest::newRow("three others") << Units{unit(6, sonstige, 10, 5, 1000, 100, 0), unit(7, sonstige, 10, 5, 1000, 200, 0),
                                           unit(8, sonstige, 10, 5, 1000, 300, 0)}
                                  << 0 << OkSlots{slotSonst1, slotSonst2} << BarLevel{} << BarLevel{} << 0 << 0.03;
    QTest::newRow("nothing installed") << Units{} << 0 << OkSlots{} << BarLevel{} << BarLevel{} << 0 << 0.0;
}

void TestUnitFigures::slotWalk()
{
    QFETCH(Units, units);
    QFETCH(int, selectedDrum);
    QFETCH(OkSlots, ok);
    const SlotDisplay d = showEingebauteVBMRollen(units, a4, selectedDrum, {});
    // Every slot is compared, so one lit by mistake fails just like one left dark.
    for (int slot = 0; slot < slotCount; ++slot)
        QCOMPARE(d.ok[slot], ok.contains(slot));
    QTEST(d.bars[slotBlack], "blackBar");
    QTEST(d.bars[slotDrum], "drumBar");
    QTEST(d.drumNummer.value_or(0), "drumNummer");
    QFETCH(double, summe);
    QCOMPARE(formatFixed(d.summe, 8), formatFixed(summe, 8));
    if (ok.contains(slotSonst2)) {
        QCOMPARE(d.bars[slotSonst1], (BarLevel{1000, 900}));
        // The third unit takes over the second slot: 1000 - 300 = 700, not the 800 of the second
        // unit.
        QCOMPARE(d.bars[slotSonst2], (BarLevel{1000, 700}));
    }
}

void TestUnitFigures::walkKeepsMaximaOfUndrawnBars()
{
    SlotBars before{};
    before[slotCyan] = {4000, 2500};
    const SlotDisplay d = showEingebauteVBMRollen({blackToner(10)}, a4, 0, before);
    // No unit draws cyan here: its position falls to 0, but the maximum of 4000 from before
    // remains.
    QCOMPARE(d.bars[slotCyan], (BarLevel{4000, 0}));
}

QTEST_APPLESS_MAIN(TestUnitFigures)
#include "tst_unitfigures.moc"
