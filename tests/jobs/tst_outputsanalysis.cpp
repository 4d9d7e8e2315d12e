/*
 * Checks the running sums that OutputsAnalysis builds from stored outputs: cost, pages, clicks,
 * areas, coverage, dates and paper sizes. AnalysedPrinter fills a fresh fixture database with one
 * laser and three outputs, and the tests feed the ids of those outputs to an analysis one after
 * the other. Further tests write the sums to the printer's account, change the global reference
 * size, and compare reading by id with reading through OutputBatches. Where a global matters, it
 * is set before the step that depends on it.
 */
#include "JobsFixture.h"
#include "data/Conversions.h"
#include "jobs/OutputsAnalysis.h"

#include <cmath>

namespace {

bool near(double a, double b)
{
    // Absolute tolerance, so an expected 0.0 still allows rounding noise. QCOMPARE on doubles is
    // relative and accepts nothing but zero against zero.
    return std::abs(a - b) < 1e-9;
}

// A laser with a black toner and three outputs: 15 A4 pages in colour, 10 A3
// pages at 5 % black, 4 blank A4 pages.
struct AnalysedPrinter
{
    // Each TOutput here is a local value: what is changed after addOutput reaches the database
    // only through saveOutput.
    explicit AnalysedPrinter(JobsFixture &f)
    {
        printer = f.addPrinter(QStringLiteral("Laser 1"));
        f.install(printer, f.addVBM(roles::tonerBlack, 100, 5, 1000), 1000);
        // 32 % black and 10 + 15 + 12 = 37 % colour; sums() derives its expected coverage from
        // these numbers.
        TOutput colour = f.addOutput(printer, 15, 32, 10, 15, 12);
        colour.farbDruck = true;
        colour.startZeit = encodeDateTime(2026, 3, 2, 8, 15, 0);
        colour.seitenPreis = 0.5;
        saveOutput(f.q(), colour, false);
        // The last argument is the paper id of A3; the outputs made without it come out as A4. No
        // start time is set, so the one from addOutput must not fall outside those of the other
        // two, or the dates expected in sums() change.
        TOutput a3 = f.addOutput(printer, 10, 5, 0, 0, 0, 8);
        a3.seitenPreis = 0.25;
        saveOutput(f.q(), a3, false);
        TOutput blank = f.addOutput(printer, 4, 0);
        blank.startZeit = encodeDateTime(2026, 3, 3, 17, 0, 0);
        saveOutput(f.q(), blank, false);
        // Same order as the costs and refPages lists in sums(), which are read with the same
        // index.
        ids = {colour.id, a3.id, blank.id};
    }
    int printer = 0;
    QList<qint64> ids;
};

} // namespace

class TestOutputsAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sums_data();
    void sums();
    void nothingToAnalyse();
    void savedTotalsReplaceTheAccount();
    void referenceSizeOfTheStart();
    void batchesGiveWhatReadingOneByOneGives_data();
    void batchesGiveWhatReadingOneByOneGives();
};

void TestOutputsAnalysis::sums_data()
{
    QTest::addColumn<bool>("nurSeiten");
    QTest::addColumn<QList<double>>("costs");
    // The toner costs 100 for 1000 pages at 5 %, so 0.1 a page. 32 % makes that 0.64, times 15 is
    // 9.6; ten A3 pages count as 20 reference pages, 20 x 0.1 = 2.0.
    QTest::newRow("consumables installed now") << false << QList<double>{9.6, 2.0, 0.0};
    // The stored price is multiplied by the printed pages, not the reference pages: 15 x 0.5 = 7.5
    // and 10 x 0.25 = 2.5.
    QTest::newRow("stored page prices") << true << QList<double>{7.5, 2.5, 0.0};
}

void TestOutputsAnalysis::sums()
{
    QFETCH(bool, nurSeiten);
    QFETCH(QList<double>, costs);
    JobsFixture f;
    // These two globals are the labels in the paper size lines compared at the end of this test.
    MSG_COUNTCLICK = QStringLiteral("Pages");
    MSG_PAPERSIZE = QStringLiteral("Size");
    AnalysedPrinter p(f);

    OutputsAnalysis analysis(f.q(), nurSeiten);
    // An A3 sheet has twice the area of the A4 reference, so 10 pages become 20.
    const QList<int> refPages = {15, 20, 4};
    for (int i = 0; i < p.ids.size(); ++i) {
        const OutputsAnalysis::Point point = analysis.addOutput(p.ids[i]);
        QCOMPARE(point.refSeiten, refPages[i]);
        QVERIFY2(near(point.kosten, costs[i]), qPrintable(QString::number(point.kosten)));
    }
    QCOMPARE(analysis.outputs(), 3);
    QCOMPARE(analysis.gesamtSeiten(), 39);
    QVERIFY(near(analysis.gesamtKosten(), costs[0] + costs[1]));
    // Clicks count sheets as printed, 15 + 10 + 4, while the colour and black page sums count
    // reference pages: 15, and 20 + 4 = 24.
    QCOMPARE(analysis.klicksGesamt(), 29);
    QCOMPARE(analysis.farbSeiten(), 15);
    QCOMPARE(analysis.swSeiten(), 24);
    const double a4 = 0.21 * 0.297;
    QVERIFY(near(analysis.referenzFlaeche(), 39 * a4));
    QVERIFY(near(analysis.gedruckteFlaeche(), 39 * a4));
    // black: A4 sheet x 32 % x area of 15 reference pages + A3 sheet x 5 % x area of 20
    const double black = a4 * 32 * 15 * a4 + 2 * a4 * 5 * 20 * a4;
    QVERIFY(near(analysis.schwaerzungSchwarz(), black / (39 * a4)));
    QVERIFY(near(analysis.schwaerzungFarbe(), a4 * 37 * 15 * a4 / (39 * a4)));
    // In percent of a reference sheet.
    QVERIFY(near(analysis.schwarzProzent(), 680.0 / 39));
    // 555 is 37 x 15. The 680 above is 32 x 15 + 2 x 5 x 20, the 2 being the double sheet area of
    // A3.
    QVERIFY(near(analysis.farbProzent(), 555.0 / 39));
    QCOMPARE(analysis.ersterOutputDatum(), QStringLiteral("02.03.2026 08:15:00"));
    QCOMPARE(analysis.letzterOutputDatum(), QStringLiteral("03.03.2026 17:00:00"));
    // Printed pages again: 15 + 4 = 19 for A4, and A3 stays at 10 instead of 20.
    QCOMPARE(analysis.papierformatStatistik().lines(),
             QStringList({QStringLiteral("Pages:19 Size:A4 210 x 297 mm"),
                          QStringLiteral("Pages:10 Size:A3 297 x 420 mm")}));
}

void TestOutputsAnalysis::nothingToAnalyse()
{
    JobsFixture f;
    OutputsAnalysis analysis(f.q(), false);
    // With no output the printed area is zero, so a plain division would give NaN, which fails
    // against 0.0.
    QCOMPARE(analysis.schwaerzungSchwarz(), 0.0);
    QCOMPARE(analysis.schwaerzungFarbe(), 0.0);
    QCOMPARE(analysis.gedruckteFlaeche(), 0.0);
    QCOMPARE(analysis.schwarzProzent(), 0.0);
    QVERIFY(analysis.ersterOutputDatum().isEmpty());
    QVERIFY(analysis.papierformatStatistik().lines().isEmpty());
}

void TestOutputsAnalysis::savedTotalsReplaceTheAccount()
{
    JobsFixture f;
    AnalysedPrinter p(f);
    // With the account row gone, the first run below has to create it and the second has to
    // replace its values. Adding instead of replacing would double the cost of 11.6, and a second
    // insert would break the count at the end.
    f.db.exec(QStringLiteral("DELETE FROM A WHERE A3 = 2 AND A2 = %1").arg(p.printer));
    OutputsAnalysis analysis(f.q(), false);
    for (qint64 id : p.ids)
        analysis.addOutput(id);

    for (int run = 0; run < 2; ++run) {
        saveAnalysisToKonto(f.q(), analysis, p.printer, eaPrinter);
        const auto konto = getKonto(f.q(), p.printer, eaPrinter);
        QVERIFY(konto->id > 0);
        QCOMPARE(konto->startDatum, encodeDateTime(2026, 3, 2, 8, 15, 0));
        QVERIFY(near(konto->kosten, 11.6));
        QCOMPARE(konto->seiten, 29);
        QVERIFY(near(konto->flaeche, analysis.gedruckteFlaeche()));
        // The account stores covered area, not coverage, hence the multiplication by the printed
        // area.
        QVERIFY(near(konto->blackFlaeche, analysis.gedruckteFlaeche() * analysis.schwaerzungSchwarz()));
        // Paper id and printed pages in pairs: 19 pages on id 9 (A4), 10 on id 8 (A3).
        QCOMPARE(konto->formatListe, QStringLiteral(";9:19;8:10;"));
    }
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 2 AND A2 = %1").arg(p.printer)).toInt(), 1);
}

void TestOutputsAnalysis::referenceSizeOfTheStart()
{
    JobsFixture f;
    AnalysedPrinter p(f);
    OutputsAnalysis analysis(f.q(), false);
    for (qint64 id : p.ids)
        analysis.addOutput(id);
    // Read before the global changes, to compare with the same getters afterwards.
    const double area = analysis.gedruckteFlaeche();
    const double black = analysis.schwarzProzent();
    // The sums keep the reference size of their start; one without area
    // gives no reference pages and no coverage.
    refPaperSize = std::make_unique<TPaperSize>();
    QCOMPARE(analysis.gedruckteFlaeche(), area);
    QCOMPARE(analysis.schwarzProzent(), black);
    // Made after the swap, so this analysis starts with the size without area.
    OutputsAnalysis withoutSize(f.q(), false);
    withoutSize.addOutput(p.ids[0]);
    QCOMPARE(withoutSize.gesamtSeiten(), 0);
    QCOMPARE(withoutSize.schwarzProzent(), 0.0);
    QCOMPARE(withoutSize.gedruckteFlaeche(), 0.0);
}

void TestOutputsAnalysis::batchesGiveWhatReadingOneByOneGives_data()
{
    QTest::addColumn<bool>("nurSeiten");
    QTest::newRow("consumables installed now") << false;
    QTest::newRow("stored page prices") << true;
}

void TestOutputsAnalysis::batchesGiveWhatReadingOneByOneGives()
{
    QFETCH(bool, nurSeiten);
    JobsFixture f;
    AnalysedPrinter laser(f);
    // A colour printer with a four-colour toner and a drum; outputs on A5, on
    // a custom size, in colour, virtual and stamped at different times.
    const int colour = f.addPrinter(QStringLiteral("Colour 1"));
    f.install(colour, f.addVBM(roles::tonerCmyk, 240, 20, 8000), 8000);
    f.install(colour, f.addVBM(roles::drum, 150, 0, 30000), 30000);
    // The callback runs after the defaults are set and before the save, so it can override any of
    // them.
    const auto add = [&](int pages, double black, double cyan, int paper, int day, const std::function<void(TOutput &)> &more) {
        TOutput o = f.addOutput(colour, pages, black, cyan, cyan / 2, cyan / 3, paper);
        o.startZeit = encodeDateTime(2026, 3, day, 9, 30, 0);
        o.farbDruck = cyan > 0;
        o.seitenPreis = 0.07 * day;
        more(o);
        saveOutput(f.q(), o, false);
    };
    // The days 4, 1, 5, 6 are not in the order of adding, so the first and last date cannot simply
    // come from the first and last output added.
    add(7, 12, 30, 11, 4, [](TOutput &) {});
    add(3, 0, 55, 0, 1, [](TOutput &o) {
        o.papierHoehe = 500;
        o.papierBreite = 330;
    });
    add(21, 40, 0, 9, 5, [](TOutput &o) { o.virtuell = true; });
    add(1, 3, 3, 8, 6, [](TOutput &) {});

    const QList<qint64> ids = getAlleOutputsIds(f.q(), true, false);
    // Three outputs of the laser and four of the colour printer; the virtual one is in the list
    // too.
    QCOMPARE(ids.size(), 7);
    // Another program removes an output after the list was read.
    f.db.exec(QStringLiteral("DELETE FROM O WHERE O1 = %1").arg(laser.ids[1]));

    OutputsAnalysis oneByOne(f.q(), nurSeiten);
    OutputsAnalysis batched(f.q(), nurSeiten);
    // Three is less than the seven ids, so the walk has to cross from one batch to the next.
    OutputBatches outputs(f.q(), ids, 3);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Both analyses get the same outputs in the same order, so each step can be compared as
        // well as the sums.
        const OutputsAnalysis::Point expected = oneByOne.addOutput(ids.at(i));
        const OutputsAnalysis::Point point = batched.addOutput(outputs.output(i));
        QCOMPARE(point.refSeiten, expected.refSeiten);
        QCOMPARE(point.kosten, expected.kosten);
    }
    QCOMPARE(batched.outputs(), oneByOne.outputs());
    QCOMPARE(batched.gesamtSeiten(), oneByOne.gesamtSeiten());
    QCOMPARE(batched.gesamtKosten(), oneByOne.gesamtKosten());
    QCOMPARE(batched.klicksGesamt(), oneByOne.klicksGesamt());
    QCOMPARE(batched.farbSeiten(), oneByOne.farbSeiten());
    QCOMPARE(batched.swSeiten(), oneByOne.swSeiten());
    QCOMPARE(batched.referenzFlaeche(), oneByOne.referenzFlaeche());
    QCOMPARE(batched.schwaerzungSchwarz(), oneByOne.schwaerzungSchwarz());
    QCOMPARE(batched.schwaerzungFarbe(), oneByOne.schwaerzungFarbe());
    QCOMPARE(batched.ersterOutputDatum(), oneByOne.ersterOutputDatum());
    QCOMPARE(batched.letzterOutputDatum(), oneByOne.letzterOutputDatum());
    QCOMPARE(batched.papierformatStatistik().lines(), oneByOne.papierformatStatistik().lines());
    // A4, A3, A5 and the custom size, under which the removed output counts
    // as the empty output it reads as.
    QCOMPARE(batched.papierformatStatistik().lines().size(), 4);
    // Two analyses that both summed nothing would also agree; this rules that out.
    QVERIFY(batched.gesamtKosten() > 0);
}

// The fixture works on a database, and Qt loads SQL drivers as plugins, which needs an application
// object but no GUI.
QTEST_GUILESS_MAIN(TestOutputsAnalysis)
#include "tst_outputsanalysis.moc"
