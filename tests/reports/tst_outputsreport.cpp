// The outputs report of the outputs tab: the page it draws from the last
// analysis, its three buttons, and what it leaves of the charts and the
// clipboard.
#include "MainWindowFixture.h"
#include "ReportsFixture.h"

#include "base/MessageTexts.h"
#include "platform/ReportWriter.h"
#include "reports/PreviewUnit.h"
#include "settings/INIUnit.h"
#include "widgets/ReportPreview.h"
#include "widgets/TChart.h"
#include "widgets/TRadioGroup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The analysis lines are expected with this indentation of 22 blanks in front. The report places
// such lines at x 0 and indents them with blanks, while the title has a position of its own.
const QString b(22, QLatin1Char(' '));

} // namespace

// Each test function, and each data row of one, gets a fresh main window, database and Reports
// folder from init(). A test normally runs analyseLaser() first, because the report buttons stay
// disabled until there is an analysis, then clicks a button and looks at the recorded page, the
// written files or the state left behind in the window.
class TestOutputsReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageShowsTheAnalysis();
    void buttonsChooseTheOutput_data();
    void buttonsChooseTheOutput();
    void listReportBetweenAnalysisAndReport();
    void emptyLabelsLeaveBlankLines();
    void longCaptionsContinueOnTheNextLine();
    void chartsTurnFlatAndTheClipboardStays();
    void buttonsLookDisabledUntilAnAnalysis();

private:
    void analyseLaser();
    // The page in the preview after a click on the preview button.
    const ReportPage &previewPage();
    // Reads the label at the moment of the call, so an expected line built from it follows the
    // language and the figures the window shows just then.
    QString label(const char *name) { return m_fixture->control<QLabel>(name)->text(); }

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<FileOpener> m_desktop;
};

void TestOutputsReport::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    const Organisation o = m_fixture->addOrganisation();
    // Laser 1's job in colour: 15 colour pages, none in black and white.
    m_fixture->exec(QStringLiteral("UPDATE O SET O15 = 1 WHERE O1 = %1").arg(o.colourJob));
    // The report finds the logo and the Reports folder through paths relative to the current
    // directory, so both have to be in place before a button is clicked.
    QVERIFY(QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zamlogo.bmp"), QStringLiteral("zamlogo.bmp")));
    QVERIFY(QDir().mkdir(QStringLiteral("Reports")));
    m_desktop = std::make_unique<FileOpener>();
    m_fixture->start();
    // Modal windows recorded during the start would otherwise count in buttonsChooseTheOutput(),
    // which compares the whole list.
    m_fixture->modalWindows.clear();
}

void TestOutputsReport::cleanup()
{
    m_desktop.reset();
    m_fixture.reset();
}

// Runs the analysis the way a user does. The order matters: the radio group first has the tree
// show the printers, then the printer's node can be clicked, and the refresh button works on the
// node selected by then.
void TestOutputsReport::analyseLaser()
{
    m_fixture->control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    m_fixture->clickNode(QStringLiteral("2:Laser 1"));
    m_fixture->control<QTabWidget>("DetORVerwPageControl")
        ->setCurrentWidget(m_fixture->control<QWidget>("OutputsTabSheet"));
    m_fixture->control<QPushButton>("RefreshOutputsDatenBitBtn")->click();
}

// Clicks the preview button and hands out the page held by the view in the preview's scroll box.
// The reference belongs to that view, so take what you need from it before another preview is
// drawn.
const ReportPage &TestOutputsReport::previewPage()
{
    m_fixture->control<QToolButton>("SpeedButton6")->click();
    const auto *view = qobject_cast<ReportPageView *>(m_fixture->windows.PreviewForm->ScrollBox1->widget());
    // QVERIFY cannot stand here: on failure it executes a plain return, which does not compile in
    // a function that returns a reference.
    if (!view)
        qFatal("No page in the preview");
    return view->page();
}

void TestOutputsReport::pageShowsTheAnalysis()
{
    analyseLaser();
    const ReportPage &page = previewPage();
    QStringList lines;
    // Body lines are recorded at x 0, the title at x 1.0. The filter keeps the body lines in the
    // order they were drawn and drops the title, which is checked separately below.
    for (const ReportText &text : page.texts) {
        if (text.x == 0)
            lines << text.text;
    }
    // Most captions are compared with the labels on screen, because the report repeats them. The
    // counts 15 and 0 are written out: they come from the job that init() turned into a colour
    // job.
    QCOMPARE(lines, QStringList({
                        b + MSG_PRINTER + QStringLiteral(": Laser 1"),
                        b + QStringLiteral("OUTPUTS..."),
                        b + MSG_FROM + QStringLiteral(": 02.03.2026 10:00:00"),
                        b + MSG_TO + QStringLiteral(": 02.03.2026 10:00:00"),
                        b + label("AnzOutputsLabel"),
                        b + MSG_PAPERSIZE,
                        b + label("PapierFormatLabel"),
                        b + label("GesamtOutputsSeitenLabel") + QLatin1Char(':'),
                        b + label("GesamtOutputsSeitenWerteLabel") + QStringLiteral("  ") + MSG_OFITCOLOR
                            + QStringLiteral(":15  ") + MSG_OFITBLACKWHITE + QStringLiteral(":0"),
                        b + label("GesamtOutputsKostenLabel") + QLatin1Char(':'),
                        b + label("GesamtOutputsKostenWerteLabel"),
                        b + label("GesamtOutputsSeitenPreisLabel") + QLatin1Char(':'),
                        b + label("GesamtOutputsSeitenPreisWertLabel"),
                    }));
    // The title is the first text recorded and the printer line the second, so the indexes 0 and 1
    // also fix the drawing order.
    QVERIFY(page.texts.first().bold);
    QCOMPARE(page.texts.first().pointSize, 18.0);
    QCOMPARE(page.texts.first().text, QStringLiteral("Zamolin Analyser REPORT"));
    QCOMPARE(QPointF(page.texts.first().x, page.texts.first().y), QPointF(1.0, 1.32));
    QVERIFY(page.texts.at(1).bold);
    QCOMPARE(page.texts.at(1).pointSize, 12.0);
    // The last line ends above the first chart.
    QVERIFY(page.texts.last().y < 5.0 - 0.05);

    // The two charts come first and the logo last, at the same place as in the header of the list
    // reports.
    QCOMPARE(page.pictures.size(), 3);
    // A chart is 220 pixels high, which is 2.29 inches at 96 per inch. The first one therefore
    // ends at 7.29, before the second begins at 8.1, and the second ends at 10.39.
    for (const auto &[index, y] : {std::pair{0, 5.0}, {1, 8.1}}) {
        const ReportPicture &chart = page.pictures.at(index);
        QCOMPARE(QPointF(chart.x, chart.y), QPointF(1.0, y));
        QCOMPARE(chart.image.size(), QSize(470, 220));
        QCOMPARE(chart.width, 470 / 96.0);
        QCOMPARE(chart.height, 220 / 96.0);
        // On white, without the frame the chart has on screen.
        QCOMPARE(chart.image.pixelColor(1, 1), QColor(Qt::white));
    }
    QVERIFY(page.pictures.at(1).y + page.pictures.at(1).height < 11.0);
    QCOMPARE(QPointF(page.pictures.at(2).x, page.pictures.at(2).y), QPointF(6.5, 0.3));
}

// One row per button. The files are bare names as the folder lists them, whereas the opened
// entries carry the relative path handed to the desktop.
void TestOutputsReport::buttonsChooseTheOutput_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("modal");

    // HTML output has one file per page, hence the 1 in the name; the PDF holds its pages in a
    // single file without a number.
    QTest::newRow("HTML") << "SpeedButton4" << QStringList{"tempreport1.html"}
                          << QStringList{"Reports/tempreport1.html"} << QStringList();
    QTest::newRow("PDF") << "SpeedButton5" << QStringList{"tempreport.pdf"} << QStringList{"Reports/tempreport.pdf"}
                         << QStringList();
    // The preview is the reverse of the other two rows: one modal window, nothing written and
    // nothing opened.
    QTest::newRow("preview") << "SpeedButton6" << QStringList() << QStringList() << QStringList{"TPreviewForm"};
}

// Compares complete lists, so a leftover file, a second opened document or an unexpected window
// fails the row as much as an absent one.
void TestOutputsReport::buttonsChooseTheOutput()
{
    QFETCH(QString, button);
    QFETCH(QStringList, files);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, modal);

    analyseLaser();
    m_fixture->control<QToolButton>(qPrintable(button))->click();
    QCOMPARE(QDir(QStringLiteral("Reports")).entryList(QDir::Files), files);
    QCOMPARE(m_desktop->opened, opened);
    QCOMPARE(m_fixture->modalWindows, modal);
}

// Both kinds of report are drawn through the same window, so this checks that what one button
// draws does not carry over to the next.
void TestOutputsReport::listReportBetweenAnalysisAndReport()
{
    analyseLaser();
    // The list report draws itself, not the analysis...
    m_fixture->control<QPushButton>("showAllPrntsBtn")->click();
    const QString list = pdfText(QStringLiteral("Reports/printers.pdf"));
    QVERIFY2(list.contains(QStringLiteral("Printer:Laser 1")) && !list.contains(QStringLiteral("OUTPUTS...")),
             qPrintable(list));
    // ... and the outputs button then draws the analysis.
    m_fixture->control<QToolButton>("SpeedButton5")->click();
    const QString outputs = pdfText(QStringLiteral("Reports/tempreport.pdf"));
    QVERIFY2(outputs.contains(QStringLiteral("Zamolin Analyser REPORT")), qPrintable(outputs));
    QVERIFY2(outputs.contains(QStringLiteral("OUTPUTS...")), qPrintable(outputs));
    // The list writes the name directly after the colon, while the outputs page puts a blank
    // between them. This text therefore tells a leftover list line from the printer line of the
    // analysis.
    QVERIFY2(!outputs.contains(QStringLiteral("Printer:Laser 1")), qPrintable(outputs));
}

// The labels are cleared after the analysis and before the click, so the report meets empty
// captions at the moment it draws. Each must still take up its line, or everything below would
// move up.
void TestOutputsReport::emptyLabelsLeaveBlankLines()
{
    analyseLaser();
    for (const char *name : {"AnzOutputsLabel", "PapierFormatLabel", "GesamtOutputsSeitenLabel",
                             "GesamtOutputsSeitenWerteLabel", "GesamtOutputsKostenLabel",
                             "GesamtOutputsKostenWerteLabel", "GesamtOutputsSeitenPreisLabel",
                             "GesamtOutputsSeitenPreisWertLabel"})
        m_fixture->control<QLabel>(name)->clear();
    QStringList lines;
    for (const ReportText &text : previewPage().texts) {
        if (text.x == 0)
            lines << text.text;
    }
    // mid(4) skips the printer, the heading and the two dates, which do not depend on the cleared
    // labels. The colour counts 15 and 0 survive although their label is empty, so they are not
    // read from its text.
    QCOMPARE(lines.mid(4), QStringList({
                               b,
                               b + MSG_PAPERSIZE,
                               b,
                               b + QLatin1Char(':'),
                               b + QStringLiteral("  ") + MSG_OFITCOLOR + QStringLiteral(":15  ") + MSG_OFITBLACKWHITE
                                   + QStringLiteral(":0"),
                               b + QLatin1Char(':'),
                               b,
                               b + QLatin1Char(':'),
                               b,
                           }));
}

// Covers both ways a caption can be too wide: 70 letters without a blank have to be broken inside
// the word, the long sentence can be broken between words.
void TestOutputsReport::longCaptionsContinueOnTheNextLine()
{
    analyseLaser();
    // Captions as long as a language may make them, one without a blank.
    const QString wide(70, QLatin1Char('W'));
    const QString words = QStringLiteral("Average price of one page of the reference paper size in the account's currency");
    m_fixture->control<QLabel>("GesamtOutputsKostenLabel")->setText(wide);
    m_fixture->control<QLabel>("GesamtOutputsSeitenPreisLabel")->setText(words);
    const ReportPage &page = previewPage();
    // The page is wrapped in a recording of its own because unreadableTexts() works on a recording
    // with its page size.
    ReportRecording recording{ReportWriter::pageSize, {page}};
    QCOMPARE(unreadableTexts(recording), QStringList());

    QString all;
    for (const ReportText &text : page.texts)
        all += text.text;
    // A continued caption is spread over several texts with indentation between the parts. Joining
    // the texts and dropping the blanks brings it together again wherever the breaks fell; the
    // expected sentence loses its blanks for the same reason.
    all.remove(QLatin1Char(' '));
    QVERIFY2(all.contains(wide + QLatin1Char(':')), qPrintable(all));
    QVERIFY2(all.contains(QString(words).remove(QLatin1Char(' ')) + QLatin1Char(':')), qPrintable(all));
    // The text stands above the charts, which keep their distance and stay on the page.
    const ReportPicture &pagesChart = page.pictures.at(0);
    const ReportPicture &costChart = page.pictures.at(1);
    // Compared with the chart's actual position and not with 5.0, since longer text may push the
    // charts down.
    QVERIFY(page.texts.last().y < pagesChart.y - 0.05);
    // The charts move together: the distance between their tops stays 3.1 inches however far the
    // first one was pushed.
    QCOMPARE(costChart.y - pagesChart.y, 8.1 - 5.0);
    QVERIFY(costChart.y + costChart.height < recording.pageSize.height() - 0.25);
}

// Drawing the report needs the charts flat, larger and without their frame. The test starts from a
// chart in the middle of its animation and checks afterwards which changes remain and which are
// taken back.
void TestOutputsReport::chartsTurnFlatAndTheClipboardStays()
{
    // The setting is global and is needed just while the analysis starts the animation. It is
    // switched back before the first check, because a failing check leaves the function at once
    // and would carry the setting into later tests.
    iniAnimation = true;
    analyseLaser();
    iniAnimation = false;
    auto *timer = m_fixture->window().findChild<QTimer *>(QStringLiteral("AnimateChartTimer"));
    auto *chart = m_fixture->control<TChart>("SeitenChart");
    QVERIFY(timer->isActive());
    // A rotation below 360 shows that the chart is still turning, so the 360 found after the
    // preview is the work of the report.
    QVERIFY(chart->rotation() < 360);
    QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));

    // Called for its effect on the charts and the clipboard; the page itself is not needed.
    previewPage();
    QVERIFY(!timer->isActive());
    for (const char *name : {"SeitenChart", "KostenChart"}) {
        const auto *c = m_fixture->control<TChart>(name);
        QCOMPARE(c->rotation(), 360);
        QVERIFY(c->isOrthogonal());
        // Its own look on screen again.
        QCOMPARE(c->chartColor(), QColor(192, 192, 192));
        QVERIFY(c->hasBevelAndBorder());
        // The picture in the report measures 470 x 220 pixels, so the size on screen has to be
        // restored after drawing.
        QCOMPARE(c->size(), QSize(297, 112));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("what the user copied"));
}

// Compares the icons pixel by pixel, since a disabled button must also look disabled and the three
// normal icons must differ from each other.
void TestOutputsReport::buttonsLookDisabledUntilAnAnalysis()
{
    QList<QImage> pictures;
    for (const char *name : {"SpeedButton4", "SpeedButton5", "SpeedButton6"}) {
        const auto *button = m_fixture->control<QToolButton>(name);
        QVERIFY(!button->isEnabled());
        const QImage normal = button->icon().pixmap(16, QIcon::Normal).toImage();
        const QImage disabled = button->icon().pixmap(16, QIcon::Disabled).toImage();
        QVERIFY(normal != disabled);
        // Grey and faint.
        bool colour = false;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                const QColor n = normal.pixelColor(x, y), d = disabled.pixelColor(x, y);
                // Collects over all pixels whether the normal icon has any colour. Without that,
                // the grey check on the disabled icon would prove nothing.
                colour |= n.red() != n.green() || n.green() != n.blue();
                QVERIFY(d.red() == d.green() && d.green() == d.blue());
                // At most half as opaque as the normal icon, with 1 allowed for rounding: an alpha
                // of 255 permits 255 / 2 + 1 = 128.
                QVERIFY(d.alpha() <= n.alpha() / 2 + 1);
            }
        }
        QVERIFY2(colour, name);
        QVERIFY(!pictures.contains(normal));
        pictures << normal;
    }
    analyseLaser();
    for (const char *name : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        QVERIFY(m_fixture->control<QToolButton>(name)->isEnabled());
}

// The class is declared in a .cpp file, so the meta-object code generated for it has to be
// included after it.
QTEST_MAIN(TestOutputsReport)
#include "tst_outputsreport.moc"
