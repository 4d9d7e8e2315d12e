// The Reports tab of the main window: a list report as PDF, as HTML pages or
// in the preview, the defaults check box, and what a failed run leaves.
#include "DatabaseBuilder.h"
#include "MainWindowFixture.h"
#include "ReportsFixture.h"

#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "reports/PreviewUnit.h"
#include "widgets/ReportPreview.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest>

namespace {

// Returns an empty array if the file cannot be opened, so an absent file looks the same as an
// empty one. Callers compare with content that is not empty.
QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test works the tab as a user would: choose the output with a radio button, click a report
// button, then compare the Reports folder, the files handed to the desktop and the modal windows.
// A list report draws its data from the database when its button is clicked, so a test may still
// change records after init().
class TestReportsTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pdfIsTheDefault();
    void htmlOpensPageOneWithEscapedNames();
    void previewShowsPageOneAndWritesNothing();
    void defaultsCheckBoxLeavesOutTheCatchAllElements();
    void missingFolderIsReportedAndOpensNothing();
    void longLinesReadWholeInThePdf();
    void reportWithoutProgramToOpenItSaysWhereItIs_data();
    void reportWithoutProgramToOpenItSaysWhereItIs();
    void failedRunKeepsTheOldFile_data();
    void failedRunKeepsTheOldFile();
    void previewFollowsItsWindow();
    void treeReferenceEnablesTheFittingButtons();

private:
    // Clicks a report button; the message of the error it raises, if any.
    QString click(const char *button);
    // Names sorted, without folders, so that the whole content of the Reports folder can be
    // compared with a list.
    QStringList reportFiles() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<FileOpener> m_desktop;
};

void TestReportsTab::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_fixture->addOrganisation();
    // A printer name that would be markup if it reached a page unescaped. It has to be in the
    // database before the window starts.
    m_fixture->withDatabase([](TQuery &q) { DatabaseBuilder(q).printer("<script>alert(1)</script>", 1, 1); });
    QVERIFY(QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zamlogo.bmp"), QStringLiteral("zamlogo.bmp")));
    QVERIFY(QDir().mkdir(QStringLiteral("Reports")));
    m_desktop = std::make_unique<FileOpener>();
    m_fixture->start();
    // Leaves the list with the windows of the test itself, as several tests compare it whole.
    m_fixture->modalWindows.clear();
}

void TestReportsTab::cleanup()
{
    m_desktop.reset();
    m_fixture.reset();
}

// An empty result means that the report ran without an error. The handler runs inside click(), so
// the error it raises arrives here; errors other than ZamError pass on and fail the test.
QString TestReportsTab::click(const char *button)
{
    try {
        m_fixture->control<QPushButton>(button)->click();
    } catch (const ZamError &error) {
        return error.message();
    }
    return {};
}

QStringList TestReportsTab::reportFiles() const
{
    return QDir(QStringLiteral("Reports")).entryList(QDir::Files, QDir::Name);
}

void TestReportsTab::pdfIsTheDefault()
{
    // Checked before anything is clicked, as the later checks would not show whether the PDF was
    // preselected.
    QVERIFY(m_fixture->control<QRadioButton>("pdfRDBtn")->isChecked());
    QCOMPARE(click("showAllPrntsBtn"), QString());
    QCOMPARE(reportFiles(), QStringList{QStringLiteral("printers.pdf")});
    QCOMPARE(m_desktop->opened, QStringList{QStringLiteral("Reports/printers.pdf")});
    const QString text = pdfText(QStringLiteral("Reports/printers.pdf"));
    QVERIFY2(text.contains(QStringLiteral("Zamolin Analyser report")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Printer:Laser 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Page 1")), qPrintable(text));
    QVERIFY(m_fixture->modalWindows.isEmpty());
}

void TestReportsTab::htmlOpensPageOneWithEscapedNames()
{
    m_fixture->control<QRadioButton>("htmlRDBtn")->click();
    QCOMPARE(click("showAllPrntsBtn"), QString());
    // HTML pages are numbered from 1 even when there is one page, and the first page is the one to
    // be opened.
    QVERIFY(reportFiles().contains(QStringLiteral("printers1.html")));
    QVERIFY(!reportFiles().contains(QStringLiteral("printers.html")));
    QCOMPARE(m_desktop->opened, QStringList{QStringLiteral("Reports/printers1.html")});
    QByteArray html;
    // The pages are joined because the printer may stand on any of them, and the raw tag must not
    // appear on a single one.
    for (const QString &page : reportFiles())
        html += readFile(QStringLiteral("Reports/") + page);
    QVERIFY(html.contains("Printer:&lt;script&gt;alert(1)&lt;/script&gt;"));
    QVERIFY(!html.contains("<script>"));
}

// The preview shows the same page a file would hold, so its content is checked in the view while
// the folder and the desktop stay untouched.
void TestReportsTab::previewShowsPageOneAndWritesNothing()
{
    m_fixture->control<QRadioButton>("PreviewRDBtn")->click();
    QCOMPARE(click("showAllCompsBtn"), QString());
    QCOMPARE(m_fixture->modalWindows, QStringList{QStringLiteral("TPreviewForm")});
    QVERIFY(reportFiles().isEmpty());
    QVERIFY(m_desktop->opened.isEmpty());
    const auto *view = qobject_cast<ReportPageView *>(m_fixture->windows.PreviewForm->ScrollBox1->widget());
    QVERIFY(view);
    QStringList texts;
    // Trimmed because the tree levels are drawn as leading blanks.
    for (const ReportText &text : view->page().texts)
        texts << text.text.trimmed();
    QVERIFY(texts.contains(QStringLiteral("Computer:PC07")));
    // The footer is printed when a page is closed, so it is the last text; its number shows that
    // the preview opens on the first page.
    QCOMPARE(texts.last(), QStringLiteral("Page 1"));
    // At 100 %: A4 at 96 pixels per inch.
    QCOMPARE(view->size(), QSize(794, 1122));
}

// Runs the same report with and without the catch-all elements and compares the first body line,
// where "No computer" stands when it is included.
void TestReportsTab::defaultsCheckBoxLeavesOutTheCatchAllElements()
{
    m_fixture->control<QRadioButton>("PreviewRDBtn")->click();
    auto *defaults = m_fixture->control<QCheckBox>("CheckBox2");
    // Looks the view up on each call, since every preview may put a new one into the scroll box.
    // Texts 0 and 1 are the date and title of the header, so index 2 is the first body line.
    const auto firstLine = [this] {
        const auto *view = qobject_cast<ReportPageView *>(m_fixture->windows.PreviewForm->ScrollBox1->widget());
        return view->page().texts.at(2).text.trimmed();
    };
    // The box starts out checked: the first click clears the global switch and the second sets it
    // again, which also leaves it for the other tests as it was found.
    defaults->click();
    QVERIFY(!defaultsEinbeziehen);
    click("showAllCompsBtn");
    QCOMPARE(firstLine(), QStringLiteral("Computer:PC07"));
    defaults->click();
    QVERIFY(defaultsEinbeziehen);
    click("showAllCompsBtn");
    QCOMPARE(firstLine(), QStringLiteral("Computer:No computer"));
}

void TestReportsTab::missingFolderIsReportedAndOpensNothing()
{
    QVERIFY(QDir(QStringLiteral("Reports")).removeRecursively());
    const QString message = click("showAllCostCntrsBtn");
    // The message has to show the full path in the notation of the platform, so that the user can
    // find the place although the program works with a relative one.
    QVERIFY2(message.contains(QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("Reports")))),
             qPrintable(message));
    QVERIFY(m_desktop->opened.isEmpty());
    // The preview needs no folder.
    m_fixture->control<QRadioButton>("PreviewRDBtn")->click();
    QCOMPARE(click("showAllCostCntrsBtn"), QString());
    QCOMPARE(m_fixture->modalWindows, QStringList{QStringLiteral("TPreviewForm")});
}

// Lines wider than the page must continue on the next line without losing a character.
void TestReportsTab::longLinesReadWholeInThePdf()
{
    // Connection and share as long as they may be.
    const QString connection = QStringLiteral("\\\\printserver-north.logistics.example.com\\Colour-Laser-Second-"
                                              "Floor-West-Wing-Room-2.14-Accounting-Invoices-Payroll-Travel-Expenses-"
                                              "Purchasing-Controlling-Marketing-Duplex-A4-Queue-Number-7")
                                   .left(200);
    const QString share = QStringLiteral("Colour Laser Second Floor West Wing Room 2.14 Accounting Invoices Payroll "
                                         "Travel Expenses Purchasing Controlling Marketing Sales Reception Archive "
                                         "Duplex A4 Queue Seven of the North Building")
                              .left(200);
    // Without a WHERE clause this changes all printers, so the long texts are in the report
    // whichever printer it lists first.
    m_fixture->exec(QStringLiteral("UPDATE P SET P2 = 'Colour laser printer on the second floor, west wing', "
                                   "P3 = '%1', P21 = '%2'")
                        .arg(connection, share));
    QCOMPARE(click("showAllCostCntrsBtn"), QString());
    // A line can be broken anywhere, and the extracted text has white space at each break. All of
    // it is removed before searching; the connection contains none itself, the share has its
    // blanks taken out to match.
    const QString text = pdfText(QStringLiteral("Reports/costcentres.pdf")).remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(text.contains(connection), qPrintable(text));
    QVERIFY2(text.contains(QString(share).remove(QLatin1Char(' '))), qPrintable(text));
}

void TestReportsTab::reportWithoutProgramToOpenItSaysWhereItIs_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("opened");
    QTest::newRow("pdf") << "pdfRDBtn" << "Reports/printers.pdf";
    QTest::newRow("html") << "htmlRDBtn" << "Reports/printers1.html";
}

// Finding no program is not an error of the report: the click raises nothing, the file stays in
// the folder, and a single message names its full path in quotes.
void TestReportsTab::reportWithoutProgramToOpenItSaysWhereItIs()
{
    QFETCH(QString, output);
    QFETCH(QString, opened);
    // A desktop without a program for the file type.
    m_desktop.reset();
    // Has to come before the click, so that the one message counted below is that of the report.
    m_fixture->forgetStartup();
    m_fixture->control<QRadioButton>(qPrintable(output))->click();
    QCOMPARE(click("showAllPrntsBtn"), QString());
    QVERIFY(QFile::exists(opened));
    const QString path = QDir::toNativeSeparators(QDir::current().absoluteFilePath(opened));
    QCOMPARE(m_fixture->dialogs.messages.size(), 1);
    QVERIFY2(m_fixture->dialogs.messages.first().contains(QLatin1Char('"') + path + QLatin1Char('"')),
             qPrintable(m_fixture->dialogs.messages.first()));
}

// An absent logo and a shortened one break off the run at different points of reading it; both
// must have the same effect.
void TestReportsTab::failedRunKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("cutLogo");
    QTest::newRow("logo missing") << false;
    QTest::newRow("logo cut in half") << true;
}

void TestReportsTab::failedRunKeepsTheOldFile()
{
    QFETCH(bool, cutLogo);
    // The content is no real PDF, so any rewriting of the file would show in the comparison.
    QVERIFY(writeFile(QStringLiteral("Reports/printers.pdf"), "the last report"));
    // Read before the removal, as the shortened logo is cut from these bytes.
    const QByteArray logo = readFile(QStringLiteral("zamlogo.bmp"));
    QVERIFY(QFile::remove(QStringLiteral("zamlogo.bmp")));
    if (cutLogo)
        QVERIFY(writeFile(QStringLiteral("zamlogo.bmp"), logo.left(logo.size() / 2)));
    QVERIFY(click("showAllPrntsBtn").contains(QStringLiteral("zamlogo.bmp")));
    QCOMPARE(readFile(QStringLiteral("Reports/printers.pdf")), QByteArray("the last report"));
    // The old report is the sole file, so the broken run has left no partial or temporary file
    // beside it.
    QCOMPARE(reportFiles(), QStringList{QStringLiteral("printers.pdf")});
    QVERIFY(m_desktop->opened.isEmpty());
}

// The scroll box must grow with the window and keep its margins.
void TestReportsTab::previewFollowsItsWindow()
{
    TPreviewForm &preview = *m_fixture->windows.PreviewForm;
    QCOMPARE(preview.ScrollBox1->pos(), QPoint(8, 8));
    // A hidden widget receives its resize event when it is shown, so the form has to be visible
    // for the layout to follow at once.
    preview.show();
    // 600 x 700 with the frame.
    preview.resize(592, 673);
    // From position 8, 8 this leaves 592 - 8 - 575 = 9 pixels on the right and 673 - 8 - 657 = 8
    // below.
    QCOMPARE(preview.ScrollBox1->size(), QSize(575, 657));
    preview.hide();
}

// With the tree as reference, only a report that fits the selected node makes sense: for a printer
// the printers' button stays usable and the computers' one does not.
void TestReportsTab::treeReferenceEnablesTheFittingButtons()
{
    // The printers of the tree's places.
    m_fixture->control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    m_fixture->clickNode(QStringLiteral("2:Laser 1"));
    // The node is selected before the box is checked, so the buttons are set by the check box
    // alone; unchecking it must bring the computers' button back.
    auto *treeReference = m_fixture->control<QCheckBox>("TreeRefRepsCheckBox");
    treeReference->setChecked(true);
    QVERIFY(m_fixture->control<QPushButton>("showAllPrntsBtn")->isEnabled());
    QVERIFY(!m_fixture->control<QPushButton>("showAllCompsBtn")->isEnabled());
    treeReference->setChecked(false);
    QVERIFY(m_fixture->control<QPushButton>("showAllCompsBtn")->isEnabled());
}

QTEST_MAIN(TestReportsTab)
#include "tst_reportstab.moc"
