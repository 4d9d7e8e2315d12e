// The outputs tab: the analysis of an element's outputs with its totals,
// tally and charts, the period, cancel, the save to the element's account,
// and the charts' turn and click.

#include "MainWindowFixture.h"

#include "DatabaseBuilder.h"
#include "EventWait.h"
#include "mainwindow/OutputsTab.h"
#include "jobs/OutputsAnalysis.h"
#include "settings/INIUnit.h"
#include "data/SQLZAMUnit.h"
#include "widgets/TChart.h"
#include "data/UnitVariables.h"
#include "base/Errors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <cmath>

namespace {

OutputsTab &outputsTab(MainWindowFixture &f)
{
    return *f.control<OutputsTab>("OutputsTabSheet");
}

// Beside the fixture's colour job on Laser 1 (15 A4 pages at 32 % black and
// 37 % colour) and the direct job on the virtual Ink 2 (3 A4 pages), Laser 1
// printed 10 A3 pages at 5 % black from PC08 in room 2 and bob's 4 blank A4
// pages. Laser 1's black toner prices 15 A4 sheets at 32 % with 9,60.
struct Jobs
{
    Organisation o;
    qint64 a3 = 0, blank = 0;
    int pc08 = 0;
};

// Every test runs this before f.start(). The figures expected in analysis_data() and period_data()
// are worked out from these rows, so a changed page count, coverage, price or time here changes
// them too.
Jobs prepare(MainWindowFixture &f)
{
    // addOrganisation() has to come first, because the rows added below refer to its printer,
    // rooms, user and computer.
    Jobs j;
    j.o = f.addOrganisation();
    f.withDatabase([&j](TQuery &q) {
        DatabaseBuilder rows(q);
        // A page costs price / capacity * coverage / swGrad. The colour job comes to 15 * 32 / 5 =
        // 96 nominal pages, and 96 * 100 / 1000 = 9.6. Ten A3 pages at 5 % count as 20 A4 pages at
        // the nominal coverage, which gives 2.
        const int toner = rows.consumableType(roles::tonerBlack, {}, [](TVBM &v) {
            v.preis = 100;
            v.swGrad = 5;
            v.seitenKapazitaet = 1000;
        });
        // The experienced capacity equals the toner type's page capacity, so the expected costs
        // are the same whichever of the two the calculation takes.
        rows.install(j.o.laser, toner, [](TPrinterVBM &m) { m.erfahrungsKapazitaet = 1000; });
        j.pc08 = rows.computer(j.o.room2, j.o.sales, "PC08");
        const int bob = rows.user(1, "bob");

        // All outputs made here are on Laser 1. They differ in computer, user, time, pages, paper
        // size id (8 is A3, 9 is A4), black coverage and stored page price.
        const auto output = [&](int computer, int user, TDateTime start, TDateTime end, int pages, int paper,
                                double black, double pagePrice) {
            return rows
                .output(j.o.laser, user, computer, start, end, pages,
                        [&](TOutput &out) {
                            out.paperSizeId = paper;
                            out.blackProzent = black;
                            out.seitenPreis = pagePrice;
                        })
                .id;
        };
        // The job starts before midnight and ends after it. period() depends on this: the job
        // falls inside or outside a period ending on 5 March depending on which of the two times
        // is compared.
        j.a3 = output(j.pc08, j.o.alice, encodeDateTime(2026, 3, 4, 23, 30, 0), encodeDateTime(2026, 3, 5, 0, 10, 0),
                      10, 8, 5, 0.25);
        // With no coverage and no page price this output costs 0 on either basis, yet it still
        // adds 4 pages and keeps its own place in the charts.
        j.blank = output(j.o.pc07, bob, encodeDateTime(2026, 3, 5, 8, 0, 0), encodeDateTime(2026, 3, 5, 8, 1, 0), 4,
                         9, 0, 0);
    });
    // The three colour coverages 10, 15 and 12 add up to the 37 % the tests expect, O22 is the 32
    // % black, and O23 is the stored page price: 15 * 0.5 = 7.5 when costs are taken from stored
    // prices.
    f.exec(QStringLiteral("UPDATE O SET O15 = 1, O19 = 10, O20 = 15, O21 = 12, O22 = 32, O23 = 0.5 WHERE O1 = %1")
               .arg(j.o.colourJob));
    return j;
}

// Captions of output nodes in the tree: the output's number, start and end, then the printed
// pages. The last figure is the plain page count, so the A3 job shows 10 although an analysis
// counts it as 20 A4 pages.
const QString colourJob = QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15");
const QString directJob = QStringLiteral("2: (2026.03.03 00:00:00 - 2026.03.03 00:00:00) :3");
const QString a3Job = QStringLiteral("3: (2026.03.04 23:30:00 - 2026.03.05 00:10:00) :10");

QString text(MainWindowFixture &f, const char *label)
{
    return f.control<QLabel>(label)->text();
}

// The page is made current before the click because isVisible() is false for widgets on a tab page
// that is not shown, and several tests ask it of the charts and the cancel button. The analysis
// runs inside the click, so its result can be read as soon as this returns.
void refresh(MainWindowFixture &f)
{
    auto *tabs = f.control<QTabWidget>("DetORVerwPageControl");
    tabs->setCurrentWidget(f.control<QWidget>("OutputsTabSheet"));
    QTest::mouseClick(f.control<QPushButton>("RefreshOutputsDatenBitBtn"), Qt::LeftButton);
}

// The tree in the printers shape, Laser 1 analysed.
void analyseLaser(MainWindowFixture &f)
{
    f.showTree(0, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    refresh(f);
}

// The chart's values to nine decimals, so that sums compare with the figures worked out by hand.
QList<double> values(const TChart *chart)
{
    // Dividing the rounded whole number by 1e9 gives the double nearest to the decimal figure, the
    // same one a literal such as 9.6 stands for. The lists can therefore be compared for equality
    // although the chart holds computed sums.
    QList<double> result;
    for (int i = 0; i < chart->count(); ++i)
        result << std::round(chart->value(i) * 1e9) / 1e9;
    return result;
}

// The plot is split into equal slots, one for each value, and the middle of the slot is returned.
// With 3 values on a plot 300 wide, index 1 gives 1.5 * 300 / 3 = 150 from the left edge. The
// height is the middle of the plot, which need not lie on a drawn bar. The chart must hold at
// least one value, as its count is the divisor.
QPoint pointCentre(const TChart *chart, int index)
{
    const QRect plot = chart->plotArea();
    return {plot.left() + int((index + 0.5) * plot.width() / chart->count()), plot.center().y()};
}

// A division by a zero page count or sheet area would yield infinity or not-a-number, and this is
// how such a value is told from a real figure.
bool allFinite(const QVariantList &row)
{
    return std::all_of(row.begin(), row.end(), [](const QVariant &v) { return std::isfinite(v.toDouble()); });
}

// A click on Show as the application runs it: an error that leaves the click
// is shown, a silent abort ends it without a word.
void showAsTheApplicationDoes(MainWindowFixture &f)
{
    try {
        // The slot is called directly instead of through a mouse click, so that an exception
        // reaches the handlers below without passing through Qt's event delivery, which does not
        // support exceptions.
        outputsTab(f).RefreshOutputsDatenBitBtnClick();
    } catch (const ZamError &error) {
        f.dialogs.showMessage(error.message());
    } catch (const SilentAbort &) {
    }
}

// How an analysis is ended while it walks its second output.
enum class AnalysisEnd { cancel, engineError, lostConnection, windowClosed };

// %1 takes the pages printed on that paper size, not converted to A4: the A3 line reads 10 where
// the page total counts 20.
const QString a4Line = QStringLiteral("Clicks:%1 Paper size:A4 210 x 297 mm");
const QString a3Line = QStringLiteral("Clicks:%1 Paper size:A3 297 x 420 mm");

} // namespace

// addColumn() and QFETCH carry the value through Qt's meta-type system, which this makes the enum
// known to. The macro has to stand at global scope, hence after the unnamed namespace has been
// closed.
Q_DECLARE_METATYPE(AnalysisEnd)

class TestOutputsAnalysisWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test function; a slot with the suffix _data is not a
    // test itself but fills the table of rows for the slot it is named after.
    void analysis_data();
    void analysis();
    void period_data();
    void period();
    void longValuesStayBesideTheirCaptions();
    void emptyAnalysisForgetsTheEarlierOne();
    void withoutReferenceSizeNoCoverage();
    void cancelAndNoOtherInputMeanwhile();
    void whateverEndsAnAnalysisLeavesTheTabAtRest_data();
    void whateverEndsAnAnalysisLeavesTheTabAtRest();
    void saveToTheAnalysedElementsAccount();
    void chartsTurnAndFlatten();
    void chartClickFindsTheOutput();
};

void TestOutputsAnalysisWindow::analysis_data()
{
    // top and devices go to showTree() and choose the tree's shape. In the rows below, top 0 puts
    // devices at the first level, 1 rooms and 3 user groups; devices 1 stands for printers and 2
    // for computers.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("node");
    // True prices the outputs from the toner, false from the page price stored with each output.
    QTest::addColumn<bool>("basis");
    QTest::addColumn<QStringList>("labels"); // pages, cost, page price, count, black, colour
    QTest::addColumn<QStringList>("tally");
    QTest::addColumn<QList<double>>("costs");
    // Whether the result may be saved to an account: it may for a printer, a room or a user group,
    // but not for a single output or a computer.
    QTest::addColumn<bool>("saveEnabled");

    // Pages are A4 equivalents: 15 + 10 * 2 + 4 = 39, against 29 clicks. The page price is 11.6 /
    // 39. Black is weighted by pages, and 5 % on an A3 sheet counts as 10 %: (15 * 32 + 20 * 10) /
    // 39 = 17.435897. Colour is 15 * 37 / 39 = 14.230769.
    QTest::newRow("printer") << 0 << 1 << "2:Laser 1" << true
                             << QStringList{"39", "EUR 11,6", "EUR 0,297435897435897",
                                            "Number of outputs : 3   Clicks: 29", "17,435897 % BLACK",
                                            "14,230769 % Colour"}
                             << QStringList{a4Line.arg(19), a3Line.arg(10)} << QList<double>{9.6, 2, 0} << true;
    // Stored prices are multiplied by printed pages, not by A4 equivalents: 15 * 0.5 = 7.5 and 10
    // * 0.25 = 2.5. The price per page still divides the total by the equivalents, 10 / 39.
    QTest::newRow("printer, stored page prices")
        << 0 << 1 << "2:Laser 1" << false
        << QStringList{"39", "EUR 10", "EUR 0,256410256410256", "Number of outputs : 3   Clicks: 29",
                       "17,435897 % BLACK", "14,230769 % Colour"}
        << QStringList{a4Line.arg(19), a3Line.arg(10)} << QList<double>{7.5, 2.5, 0} << true;
    // Room 1 reached through its printers takes in Ink 2 as well, so 3 pages without cost or
    // coverage join Laser 1's 39. The same sums are now divided by 42, and the second cost value
    // is the 0 of the direct job, since the outputs come in order of time.
    QTest::newRow("room through printers")
        << 1 << 1 << "2:Room 1" << true
        << QStringList{"42", "EUR 11,6", "EUR 0,276190476190476", "Number of outputs : 4   Clicks: 32",
                       "16,190476 % BLACK", "13,214286 % Colour"}
        << QStringList{a4Line.arg(22), a3Line.arg(10)} << QList<double>{9.6, 0, 2, 0} << true;
    // Seen through its computers, Room 1 leaves out the A3 job, which came from PC08 in Room 2
    // although Laser 1 printed it. There remain 15 + 3 + 4 = 22 pages, all of them A4.
    QTest::newRow("room through computers")
        << 1 << 2 << "2:Room 1" << true
        << QStringList{"22", "EUR 9,6", "EUR 0,436363636363636", "Number of outputs : 3   Clicks: 22",
                       "21,818182 % BLACK", "25,227273 % Colour"}
        << QStringList{a4Line.arg(22)} << QList<double>{9.6, 0, 0} << true;
    // The counterpart of the row above: Room 2 holds PC08, so the A3 job is its whole result, 20
    // A4 equivalents from 10 clicks.
    QTest::newRow("other room through computers")
        << 1 << 2 << "3:Room 2" << true
        << QStringList{"20", "EUR 2", "EUR 0,1", "Number of outputs : 1   Clicks: 10", "10,000000 % BLACK",
                       "0,000000 % Colour"}
        << QStringList{a3Line.arg(10)} << QList<double>{2} << true;
    // The group's result lacks the 4 blank pages, which bob printed: 15 + 3 + 20 = 38 pages and 28
    // clicks. The total cost stays 11.6 because those pages cost nothing.
    QTest::newRow("user group")
        << 3 << 0 << "2:Staff" << true
        << QStringList{"38", "EUR 11,6", "EUR 0,305263157894737", "Number of outputs : 3   Clicks: 28",
                       "17,894737 % BLACK", "14,605263 % Colour"}
        << QStringList{a4Line.arg(18), a3Line.arg(10)} << QList<double>{9.6, 0, 2} << true;
    // The node is a single output, so the charts hold one value.
    QTest::newRow("one output") << 0 << 1 << a3Job << true
                                << QStringList{"20", "EUR 2", "EUR 0,1", "Number of outputs : 1   Clicks: 10",
                                               "10,000000 % BLACK", "0,000000 % Colour"}
                                << QStringList{a3Line.arg(10)} << QList<double>{2} << false;
    QTest::newRow("computer") << 0 << 2 << "3:PC08" << true
                              << QStringList{"20", "EUR 2", "EUR 0,1", "Number of outputs : 1   Clicks: 10",
                                             "10,000000 % BLACK", "0,000000 % Colour"}
                              << QStringList{a3Line.arg(10)} << QList<double>{2} << false;
}

void TestOutputsAnalysisWindow::analysis()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QString, node);
    QFETCH(bool, basis);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, tally);
    QFETCH(QList<double>, costs);
    QFETCH(bool, saveEnabled);
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.showTree(top, devices);
    f.clickNode(node);
    // The basis is set before the analysis, as a change afterwards does not recalculate the result
    // but bars it from being saved.
    f.control<QCheckBox>("CheckBox1")->setChecked(basis);
    refresh(f);

    const char *const names[] = {"GesamtOutputsSeitenWerteLabel", "GesamtOutputsKostenWerteLabel",
                                 "GesamtOutputsSeitenPreisWertLabel", "AnzOutputsLabel", "Label4", "Label6"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        QCOMPARE(text(f, names[i]), labels.at(i));
    auto *combo = f.control<QComboBox>("ComboBox1");
    QCOMPARE(comboItems(combo), tally);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(values(f.control<TChart>("KostenChart")), costs);
    // Both charts hold one value for each output, including those that cost nothing, so that a
    // place in either chart identifies the same output.
    QCOMPARE(f.control<TChart>("SeitenChart")->count(), costs.size());
    QCOMPARE(f.control<QPushButton>("BitBtn1")->isEnabled(), saveEnabled);
    for (const char *report : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        QVERIFY(f.control<QToolButton>(report)->isEnabled());
    // The cancel button is visible while an analysis runs and is hidden again at its end, when the
    // progress bar also returns to 0.
    QVERIFY(!f.control<QPushButton>("BitBtn2")->isVisible());
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->value(), 0);

    // A change of the basis makes the result unfit for the account.
    f.control<QCheckBox>("CheckBox1")->setChecked(!basis);
    // In the rows with saveEnabled false the button was disabled already, so this check says
    // something just for the other rows.
    QVERIFY(!f.control<QPushButton>("BitBtn1")->isEnabled());
}

void TestOutputsAnalysisWindow::period_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<bool>("today");
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QList<double>>("pages");
    // Access ends the period with the end time at midnight of the last day,
    // MS SQL Server with the start time.
    QTest::newRow("Access") << DatabaseKind::Access << false << "Number of outputs : 1   Clicks: 15"
                            << QList<double>{15};
    QTest::newRow("MS SQL Server") << DatabaseKind::MSSQLServer << false << "Number of outputs : 2   Clicks: 25"
                                   << QList<double>{15, 20};
    // The period starts on 4 March, which drops the colour job of 2 March. What is left is the A3
    // job, and again just MS SQL Server counts it, as 10 clicks or 20 A4 pages.
    QTest::newRow("Access, today") << DatabaseKind::Access << true << "Number of outputs : 0   Clicks: 0"
                                   << QList<double>{};
    QTest::newRow("MS SQL Server, today") << DatabaseKind::MSSQLServer << true << "Number of outputs : 1   Clicks: 10"
                                          << QList<double>{20};
}

void TestOutputsAnalysisWindow::period()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(bool, today);
    QFETCH(QString, counted);
    QFETCH(QList<double>, pages);
    MainWindowFixture f(kind);
    prepare(f);
    f.start();
    f.showTree(0, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    auto *von = f.control<QLineEdit>("vonMaskEdit");
    auto *bis = f.control<QLineEdit>("bisMaskEdit");
    // The date fields are locked as long as all outputs are to be analysed, which is the state
    // after the start.
    QVERIFY(!von->isEnabled());

    if (today) {
        // The clock is held at noon on 4 March for the click, so that the button's dates can be
        // foretold: today and the following day. The button also unchecks the box for all outputs
        // and runs the analysis itself, which is why refresh() is not called in this branch.
        ScopedClock clock(encodeDateTime(2026, 3, 4, 12, 0, 0));
        QTest::mouseClick(f.control<QPushButton>("TodayBitBtn"), Qt::LeftButton);
        QCOMPARE(von->text(), QStringLiteral("04.03.26"));
        QCOMPARE(bis->text(), QStringLiteral("05.03.26"));
    } else {
        f.control<QCheckBox>("AlleOutputsCheckBox")->setChecked(false);
        // The day is entered with a single digit, which has to be understood as 02.03.26.
        von->setText(QStringLiteral("2.03.26"));
        bis->setText(QStringLiteral("05.03.26"));
        refresh(f);
    }
    QVERIFY(!f.control<QCheckBox>("AlleOutputsCheckBox")->isChecked());
    QVERIFY(von->isEnabled() && bis->isEnabled());
    QCOMPARE(text(f, "AnzOutputsLabel"), counted);
    QCOMPARE(values(f.control<TChart>("SeitenChart")), pages);
}

void TestOutputsAnalysisWindow::longValuesStayBesideTheirCaptions()
{
    MainWindowFixture f;
    const Jobs j = prepare(f);
    f.writeSettings(databaseKindName(f.kind), 2);
    // The long stored price yields a long total: 15 * 12.34567890123456 + 10 * 0.25 =
    // 187.685183518518. It counts because the check box for the basis is cleared below.
    f.exec(QStringLiteral("UPDATE O SET O23 = 12.34567890123456 WHERE O1 = %1").arg(j.o.colourJob));
    f.start();
    f.control<QCheckBox>("CheckBox1")->setChecked(false);
    analyseLaser(f);
    QCOMPARE(text(f, "GesamtOutputsKostenWerteLabel"), QStringLiteral("EUR 187,685183518518"));
    const std::pair<const char *, const char *> rows[] = {
        {"GesamtOutputsSeitenLabel", "GesamtOutputsSeitenWerteLabel"},
        {"GesamtOutputsKostenLabel", "GesamtOutputsKostenWerteLabel"},
        {"GesamtOutputsSeitenPreisLabel", "GesamtOutputsSeitenPreisWertLabel"}};
    for (const auto &[captionName, valueName] : rows) {
        const QLabel *caption = f.control<QLabel>(captionName);
        const QLabel *value = f.control<QLabel>(valueName);
        // The two texts are measured in their own fonts, and together they must be narrower than
        // the value label. If they were not, the value would run into its caption.
        const int used = QFontMetrics(caption->font()).horizontalAdvance(caption->text())
            + QFontMetrics(value->font()).horizontalAdvance(value->text());
        QVERIFY2(used < value->width(), valueName);
        QVERIFY(value->font().bold());
        // A shrunken font would also make the text fit, so its size has a lower bound to keep it
        // readable.
        QVERIFY(value->font().pointSizeF() >= 6);
    }
}

void TestOutputsAnalysisWindow::emptyAnalysisForgetsTheEarlierOne()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    analyseLaser(f);
    // A first analysis with a known date makes the empty dates at the end meaningful: they must
    // have been reset, not merely never set.
    QCOMPARE(outputsTab(f).lastOutputsAnalysis()->ersterOutputDatum(), QStringLiteral("02.03.2026 10:00:00"));

    // Plain 3 has no outputs, so the analysis runs to its end with nothing to sum up.
    f.clickNode(QStringLiteral("4:Plain 3"));
    refresh(f);
    QCOMPARE(text(f, "GesamtOutputsSeitenWerteLabel"), QStringLiteral("0"));
    QCOMPARE(text(f, "GesamtOutputsKostenWerteLabel"), QStringLiteral("EUR 0"));
    // With no pages there is nothing to divide by, and the price is shown as a fixed zero.
    QCOMPARE(text(f, "GesamtOutputsSeitenPreisWertLabel"), QStringLiteral("EUR 0,00"));
    QCOMPARE(text(f, "AnzOutputsLabel"), QStringLiteral("Number of outputs : 0   Clicks: 0"));
    QCOMPARE(text(f, "Label4"), QStringLiteral("0 % BLACK"));
    QCOMPARE(text(f, "Label6"), QStringLiteral("0 % Colour"));
    QCOMPARE(f.control<QComboBox>("ComboBox1")->count(), 0);
    QCOMPARE(f.control<QComboBox>("ComboBox1")->currentIndex(), -1);
    for (const char *chart : {"SeitenChart", "KostenChart"}) {
        QVERIFY(f.control<TChart>(chart)->isVisible());
        QCOMPARE(f.control<TChart>(chart)->count(), 0);
    }
    // An empty result can still be reported, unlike a cancelled one, but it cannot be saved to an
    // account.
    QVERIFY(f.control<QToolButton>("SpeedButton5")->isEnabled());
    QVERIFY(!f.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(outputsTab(f).lastOutputsAnalysis()->ersterOutputDatum().isEmpty());
    QVERIFY(outputsTab(f).lastOutputsAnalysis()->letzterOutputDatum().isEmpty());
}

void TestOutputsAnalysisWindow::withoutReferenceSizeNoCoverage()
{
    MainWindowFixture f;
    const Jobs j = prepare(f);
    // Paper size 0 has no row: the reference sheet has no area.
    f.writeSettings(databaseKindName(f.kind), 1, 0);
    f.start();
    analyseLaser(f);
    // Page counts are areas relative to the reference sheet. Without such a sheet the three
    // outputs count as 0 pages, and the price and coverages, which divide by pages, must come out
    // as 0 too.
    QCOMPARE(text(f, "GesamtOutputsSeitenWerteLabel"), QStringLiteral("0"));
    QCOMPARE(text(f, "GesamtOutputsSeitenPreisWertLabel"), QStringLiteral("EUR 0,00"));
    QCOMPARE(text(f, "Label4"), QStringLiteral("0,000000 % BLACK"));
    QCOMPARE(text(f, "Label6"), QStringLiteral("0,000000 % Colour"));

    // Saving asks two questions, and both are answered with yes.
    f.dialogs.defaultAnswer = true;
    QTest::mouseClick(f.control<QPushButton>("BitBtn1"), Qt::LeftButton);
    QSqlQuery row(f.window().query().database().connection());
    // A3 = 2 together with the element's number in A2 picks the account row that the save writes.
    // The figures derived from pages must be real numbers there, too, not just in the labels.
    QVERIFY(row.exec(QStringLiteral("SELECT A6, A8, A9 FROM A WHERE A3 = 2 AND A2 = %1").arg(j.o.laser)));
    QVERIFY(row.next());
    QVERIFY(allFinite({row.value(0), row.value(1), row.value(2)}));
    QCOMPARE(row.value(0).toDouble(), 0.0);
}

void TestOutputsAnalysisWindow::cancelAndNoOtherInputMeanwhile()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    analyseLaser(f);
    // Kept to show later that the cancelled run leaves this label as it was.
    const QString pages = text(f, "GesamtOutputsSeitenWerteLabel");
    // Outside an analysis the account's shortcut opens its window.
    f.window().activateWindow();
    // Qt delivers a shortcut to the active window, so without this wait the key press could go
    // nowhere and the check below would fail for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&f.window(), eventWaitMs));
    f.modalWindows.clear();
    QTest::keyClick(&f.window(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(f.modalWindows, QStringList{"TKontoInfoForm"});
    f.modalWindows.clear();

    // Once the second output is under way, everything but the cancel button
    // refuses input; then cancel.
    bool checked = false;
    auto *progress = f.control<QProgressBar>("ProgressBar1");
    // The signal arrives while refresh() is still inside the analysis, which makes this the place
    // to look at the window in mid-run. The value 1 means that one output is finished and the
    // second is under way.
    connect(progress, &QProgressBar::valueChanged, &f.window(), [&](int value) {
        if (value != 1)
            return;
        // Set before the checks because a failing QVERIFY leaves just this lambda; the test
        // function then still learns that the handler was reached.
        checked = true;
        QVERIFY(!f.tree()->isEnabled());
        QVERIFY(!f.window().menuBar()->isEnabled());
        QVERIFY(!f.control<QTabWidget>("DetORVerwPageControl")->findChild<QTabBar *>()->isEnabled());
        for (const char *name : {"RefreshOutputsDatenBitBtn", "TodayBitBtn", "Button1"})
            QVERIFY(!f.control<QPushButton>(name)->isEnabled());
        QVERIFY(!f.control<QCheckBox>("CheckBox1")->isEnabled());
        // Neither a click in the tree nor the shortcut may get through: a changed selection or
        // another window would interfere with the running analysis.
        f.clickNode(QStringLiteral("3:Ink 2"));
        QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
        QTest::keyClick(&f.window(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(f.modalWindows.isEmpty());
        auto *cancel = f.control<QPushButton>("BitBtn2");
        QVERIFY(cancel->isVisible() && cancel->isEnabled());
        // The cancel click comes last, since the state checked above is that of an analysis still
        // running.
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    refresh(f);
    QVERIFY(checked);

    // The second of the three outputs was already under way and is counted; the third is not
    // reached.
    QCOMPARE(outputsTab(f).lastOutputsAnalysis()->outputs(), 2);
    // The totals keep the text of the earlier analysis, while the coverages and the charts are
    // reset.
    QCOMPARE(text(f, "GesamtOutputsSeitenWerteLabel"), pages);
    QCOMPARE(text(f, "Label4"), QStringLiteral("0 % BLACK"));
    QCOMPARE(f.control<QComboBox>("ComboBox1")->count(), 2);
    for (const char *chart : {"SeitenChart", "KostenChart"}) {
        QVERIFY(f.control<TChart>(chart)->isVisible());
        QCOMPARE(f.control<TChart>(chart)->count(), 0);
    }
    QVERIFY(!f.control<QPushButton>("BitBtn2")->isVisible());
    QVERIFY(!f.control<QPushButton>("BitBtn1")->isEnabled());
    QVERIFY(!f.control<QToolButton>("SpeedButton4")->isEnabled());
    QCOMPARE(progress->value(), 0);
    // Input is back, and what was disabled before stays so.
    QVERIFY(f.tree()->isEnabled());
    QVERIFY(f.window().menuBar()->isEnabled());
    QVERIFY(f.control<QPushButton>("RefreshOutputsDatenBitBtn")->isEnabled());
    // Releasing the input must restore the earlier state instead of enabling everything: the date
    // field was locked before the analysis because all outputs were being analysed.
    QVERIFY(!f.control<QLineEdit>("vonMaskEdit")->isEnabled());
}

void TestOutputsAnalysisWindow::whateverEndsAnAnalysisLeavesTheTabAtRest_data()
{
    QTest::addColumn<AnalysisEnd>("end");
    // Whether the database still answers afterwards, so that Show analyses again.
    QTest::addColumn<bool>("answers");
    QTest::newRow("cancel") << AnalysisEnd::cancel << true;
    QTest::newRow("error of the database") << AnalysisEnd::engineError << true;
    // The closed connection is not opened again, so a second analysis has to fail as well.
    QTest::newRow("connection lost") << AnalysisEnd::lostConnection << false;
    QTest::newRow("window closed") << AnalysisEnd::windowClosed << true;
}

void TestOutputsAnalysisWindow::whateverEndsAnAnalysisLeavesTheTabAtRest()
{
    QFETCH(AnalysisEnd, end);
    QFETCH(bool, answers);
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.showTree(0, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    // The same page change as in refresh(), but without its click, because the analysis is started
    // by showAsTheApplicationDoes() here.
    f.control<QTabWidget>("DetORVerwPageControl")->setCurrentWidget(f.control<QWidget>("OutputsTabSheet"));
    auto *progress = f.control<QProgressBar>("ProgressBar1");
    // The second output is the first on A3, whose paper size is read then.
    const QMetaObject::Connection ending = connect(progress, &QProgressBar::valueChanged, &f.window(), [&](int value) {
        if (value != 1)
            return;
        switch (end) {
        case AnalysisEnd::cancel:
            QTest::mouseClick(f.control<QPushButton>("BitBtn2"), Qt::LeftButton);
            break;
        case AnalysisEnd::engineError:
            // With the table renamed, reading the A3 size fails in the middle of the analysis,
            // while the connection itself stays usable.
            f.exec(QStringLiteral("ALTER TABLE Z RENAME TO Z_gone"));
            break;
        case AnalysisEnd::lostConnection:
            f.window().query().database().connection().close();
            break;
        case AnalysisEnd::windowClosed:
            f.window().close();
            break;
        }
    });
    showAsTheApplicationDoes(f);
    // Otherwise the second analysis further down would be ended at its second output in the same
    // way.
    disconnect(ending);
    // The table gets its name back before the tab is examined, so that the next analysis finds it.
    if (end == AnalysisEnd::engineError)
        f.exec(QStringLiteral("ALTER TABLE Z_gone RENAME TO Z"));

    // The state in which each of the endings must leave the tab: no cancel button, no progress,
    // empty charts, nothing to report or save, and input enabled.
    const auto atRest = [&f, progress] {
        // isHidden() asks whether the widget itself was hidden. isVisible() would also be false
        // once the window is closed, and could not tell the two apart.
        QVERIFY(f.control<QPushButton>("BitBtn2")->isHidden());
        QCOMPARE(progress->value(), 0);
        for (const char *chart : {"SeitenChart", "KostenChart"}) {
            QVERIFY(!f.control<TChart>(chart)->isHidden());
            QCOMPARE(f.control<TChart>(chart)->count(), 0);
        }
        QVERIFY(!f.control<QToolButton>("SpeedButton5")->isEnabled());
        QVERIFY(!f.control<QPushButton>("BitBtn1")->isEnabled());
        QVERIFY(f.tree()->isEnabled());
        QVERIFY(f.control<QPushButton>("RefreshOutputsDatenBitBtn")->isEnabled());
    };
    atRest();
    // A failed check inside atRest returns from the lambda alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;

    // Show works again: a new analysis runs to its end, or ends at rest when
    // the database no longer answers.
    if (end == AnalysisEnd::windowClosed)
        f.window().show();
    // Messages from the first, interrupted analysis are dropped, so that the empty list below
    // speaks for the second one.
    f.dialogs.messages.clear();
    if (!answers) {
        showAsTheApplicationDoes(f);
        atRest();
        return;
    }
    refresh(f);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(text(f, "AnzOutputsLabel"), QStringLiteral("Number of outputs : 3   Clicks: 29"));
    QCOMPARE(f.control<TChart>("SeitenChart")->count(), 3);
    QVERIFY(f.control<QPushButton>("BitBtn2")->isHidden());
    QVERIFY(f.control<QToolButton>("SpeedButton5")->isEnabled());
}

void TestOutputsAnalysisWindow::saveToTheAnalysedElementsAccount()
{
    MainWindowFixture f;
    const Jobs j = prepare(f);
    f.start();
    analyseLaser(f);
    // Joins the saved columns into one string: the date of the first output, the total cost, the
    // clicks and the tally by paper size.
    const auto account = [&f](int element) {
        return f.scalar(QStringLiteral("SELECT A4 || ' ' || A5 || ' ' || A7 || ' ' || A10 FROM A "
                                       "WHERE A3 = 2 AND A2 = %1")
                            .arg(element))
            .toString();
    };
    const QString inkBefore = account(j.o.ink);
    const QString laserBefore = account(j.o.laser);

    f.dialogs.questions.clear();
    f.dialogs.warnings.clear();
    // The first question is refused. The second must then not be asked, and the account must stay
    // as it was.
    f.dialogs.answers = {false};
    QTest::mouseClick(f.control<QPushButton>("BitBtn1"), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions,
             QStringList{MSG_WARNOLDACCOVERWRITWTHVALS + u'\n' + MSG_NINDICVALSREFERTOACTINSSUPS + u'\n' + MSG_CONTINUE});
    QCOMPARE(f.dialogs.warnings, f.dialogs.questions);
    QCOMPARE(account(j.o.laser), laserBefore);

    // The selection moves without a click; the result still belongs to Laser 1.
    f.tree()->setCurrentIndex(f.tree()->model()->index(2, 0));
    QCOMPARE(f.selectedNodeText(), QStringLiteral("3:Ink 2"));
    // The second pass saves over the first. It must ask the same questions and leave the same
    // values, without adding a second row to the account.
    for (int run = 0; run < 2; ++run) {
        f.dialogs.questions.clear();
        f.dialogs.warnings.clear();
        f.dialogs.answers = {true, true};
        QTest::mouseClick(f.control<QPushButton>("BitBtn1"), Qt::LeftButton);
        QCOMPARE(f.dialogs.questions.size(), 2);
        QCOMPARE(f.dialogs.questions.at(1), MSG_AREYOUSURE);
        // Of the two questions just the first is put as a warning.
        QCOMPARE(f.dialogs.warnings, f.dialogs.questions.mid(0, 1));
        // The tally is written as pairs of paper size id and clicks: 19 on size 9, which is A4,
        // and 10 on size 8, which is A3; together they make the 29 clicks.
        QCOMPARE(account(j.o.laser), QStringLiteral("2026-03-02 10:00:00 11.6 29 ;9:19;8:10;"));
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 2 AND A2 = %1").arg(j.o.laser)).toInt(), 1);
    // The selected printer's account must be untouched, as the save goes to the element that was
    // analysed.
    QCOMPARE(account(j.o.ink), inkBefore);
}

void TestOutputsAnalysisWindow::chartsTurnAndFlatten()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    iniAnimation = true;
    analyseLaser(f);
    auto *seiten = f.control<TChart>("SeitenChart");
    auto *kosten = f.control<TChart>("KostenChart");
    auto *timer = f.window().findChild<QTimer *>(QStringLiteral("AnimateChartTimer"));
    // The chart shows A4 equivalents, so the 10 A3 pages appear as 20.
    QCOMPARE(values(seiten), (QList<double>{15, 20, 4}));
    QCOMPARE(timer->interval(), 15);
    QVERIFY(timer->isActive());
    for (TChart *chart : {seiten, kosten}) {
        QCOMPARE(chart->rotation(), 270);
        QVERIFY(!chart->isOrthogonal());
        QCOMPARE(chart->depthPercent(), 60);
    }
    // The timer is stopped so that its own ticks cannot mix with the ones counted here.
    timer->stop();
    // Each tick turns the charts by one degree, so 90 ticks lead from 270 to 360. The view is
    // still three-dimensional then; it takes one more tick to flatten the charts and stop the
    // timer.
    for (int tick = 0; tick < 90; ++tick)
        outputsTab(f).AnimateChartTimerTimer();
    QCOMPARE(kosten->rotation(), 360);
    QVERIFY(!kosten->isOrthogonal());
    outputsTab(f).AnimateChartTimerTimer();
    QVERIFY(seiten->isOrthogonal() && kosten->isOrthogonal());
    QVERIFY(!timer->isActive());

    // The timer itself runs the turn to its end; the scroll bar stays.
    refresh(f);
    // At 15 ms a tick, the 91 ticks take about 1.4 seconds, and the event loop has to run
    // meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(kosten->isOrthogonal() && !timer->isActive(), eventWaitMs);
    QCOMPARE(f.control<QScrollBar>("ScrollBar1")->value(), 360);

    // Moving the bar away from 360 leaves the flat view. It also makes the return to 360 below a
    // real change, since a scroll bar does not signal a value it already has.
    f.control<QScrollBar>("ScrollBar1")->setValue(300);
    for (TChart *chart : {seiten, kosten}) {
        QCOMPARE(chart->rotation(), 300);
        QVERIFY(!chart->isOrthogonal());
    }
    f.control<QScrollBar>("ScrollBar1")->setValue(360);
    QVERIFY(seiten->isOrthogonal() && kosten->isOrthogonal());
    // The second bar sets the depth of both charts and takes over from the 60 they start with.
    f.control<QScrollBar>("ScrollBar2")->setValue(40);
    QCOMPARE(seiten->depthPercent(), 40);
    QCOMPARE(kosten->depthPercent(), 40);

    // Without the setting the charts keep their view.
    iniAnimation = false;
    refresh(f);
    QVERIFY(!timer->isActive());
    // The flat view left by the scroll bar must survive a new analysis, which with the animation
    // on would have started again at 270.
    QVERIFY(seiten->isOrthogonal());
}

void TestOutputsAnalysisWindow::chartClickFindsTheOutput()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    analyseLaser(f);
    auto *kosten = f.control<TChart>("KostenChart");
    auto *select = f.control<QCheckBox>("ChartOutputSelectCheckBox");
    QVERIFY(!select->isChecked());
    // While the check box is off, a click on a value must leave the selection in the tree alone.
    QTest::mouseClick(kosten, Qt::LeftButton, {}, pointCentre(kosten, 1));
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));

    select->setChecked(true);
    // Index 1 is the second output in order of time, the A3 job. The same click as before now
    // moves the tree to that output's node.
    QTest::mouseClick(kosten, Qt::LeftButton, {}, pointCentre(kosten, 1));
    QCOMPARE(f.selectedNodeText(), a3Job);
    // The output's own page shows the printed pages, 10, and not the 20 of the analysis.
    QCOMPARE(f.control<QLabel>("OutputWLabel4")->text(), QStringLiteral("10"));

    // A virtual output is found too.
    f.clickNode(QStringLiteral("3:Ink 2"));
    // The charts have to be filled anew for Ink 2, because a click finds outputs of the last
    // analysis. That printer has one output, so index 0 is the direct job.
    refresh(f);
    auto *seiten = f.control<TChart>("SeitenChart");
    QTest::mouseClick(seiten, Qt::LeftButton, {}, pointCentre(seiten, 0));
    QCOMPARE(f.selectedNodeText(), directJob);
    // isVisibleTo() asks whether the label would show if the group box did, so the answer does not
    // depend on which tab page is in front.
    QVERIFY(f.control<QLabel>("Label5")->isVisibleTo(f.control<QWidget>("OutputGroupBox")));
}

QTEST_MAIN(TestOutputsAnalysisWindow)
#include "tst_outputsanalysis_window.moc"
