// The PDF and HTML renderers of recorded report pages.
#include "EventWait.h"
#include "base/Errors.h"
#include "platform/ReportHtml.h"
#include "platform/ReportPainter.h"
#include "platform/ReportPdf.h"
#include "platform/ReportWriter.h"
#include "TestFixture.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QtTest>
#include <sys/resource.h>

namespace {

// Two pages: a title, a body line with characters that mean something in
// HTML, a picture and a footer on each.
ReportRecording twoPages()
{
    ReportWriter writer;
    writer.onPrint = [](ReportWriter &report) {
        for (int page = 1; page <= 2; ++page) {
            // The break comes before every page but the first. Two pages thus need one newPage()
            // call, and no empty page follows the last.
            if (page > 1)
                report.newPage();
            report.setFont(QStringLiteral("Arial"), 18);
            report.setBold(true);
            report.adjustLine();
            report.printXY(1.0, 1.32, QStringLiteral("Zamolin Analyser report"));
            report.setFont(QStringLiteral("Arial"), 10);
            report.adjustLine();
            for (int i = 0; i < 8; ++i)
                report.newLine();
            // The markup is here so that the two renderers must treat it differently: the PDF test
            // looks for these very characters, the HTML test for their escaped form.
            report.println(QString(25, QLatin1Char(' ')) + QStringLiteral("Printer:<script>alert(1)</script> & Co"));
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(Qt::red);
            report.draw(0.7, 1.58, picture);
            report.setFont(QStringLiteral("Arial"), 8);
            report.adjustLine();
            report.printXY(4.0, 11.0, QStringLiteral("Page %1").arg(page));
        }
    };
    return writer.execute();
}

// Pages that say only which they are.
ReportRecording numberedPages(int count)
{
    ReportWriter writer;
    writer.onPrint = [count](ReportWriter &report) {
        for (int page = 1; page <= count; ++page) {
            if (page > 1)
                report.newPage();
            // The number is the only text on a page. A search for "Page 1" would also match "Page
            // 12", so the tests that use these pages look for the last one.
            report.printXY(4.0, 11.0, QStringLiteral("Page %1").arg(page));
        }
    };
    return writer.execute();
}

// Lowers the number of files the process may open while it lives.
class OpenFileLimit
{
public:
    // Only the soft limit goes down. The hard limit stays as it was, which is what lets the
    // destructor raise the soft one again without special rights.
    explicit OpenFileLimit(rlim_t files)
    {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        rlimit lower = m_previous;
        lower.rlim_cur = files;
        m_set = setrlimit(RLIMIT_NOFILE, &lower) == 0;
    }
    // Runs on every way out of the block that holds the object, also when a failed check returns
    // early, so later tests get the old limit back.
    ~OpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_previous); }
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    bool m_set = false;
};

// Gives the program's output, or a failure message in its place. Callers need no separate check:
// the message lacks the text they look for, and QVERIFY2 then prints it. A program that cannot be
// started or takes too long ends up in the same branch as one with a non-zero exit code.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(eventWaitMs) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A file that cannot be opened reads as empty text. Checks for some content then fail, but a check
// that something is absent passes, so it needs another check that the file exists.
QString readText(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestReportRenderers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pdfHoldsTheTextsOfEveryPage();
    void htmlWritesOneEscapedFilePerPage();
    void longTextsBreakIntoReadableLines_data();
    void longTextsBreakIntoReadableLines();
    void htmlLeavesOnlyThePagesOfItsRun();
    void htmlPagesAreWrittenOneAtATime();
    void missingFolderIsNamed_data();
    void missingFolderIsNamed();

private:
    std::unique_ptr<TemporaryWorkingFolder> m_folder;
};

void TestReportRenderers::init()
{
    m_folder = std::make_unique<TemporaryWorkingFolder>();
    QVERIFY(QDir().mkdir(QStringLiteral("Reports")));
}

void TestReportRenderers::cleanup()
{
    // Qt Test calls this after a failed test too, so no test finds the Reports folder of the one
    // before.
    m_folder.reset();
}

// Reads the file back with pdfinfo, pdffonts and pdftotext, which must be installed and on the
// PATH.
void TestReportRenderers::pdfHoldsTheTextsOfEveryPage()
{
    renderReportPdf(twoPages(), QStringLiteral("Reports/test.pdf"));
    QVERIFY(QFile::exists(QStringLiteral("Reports/test.pdf")));

    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("Reports/test.pdf")});
    // The line end in the pattern keeps a count such as 20 from passing as 2.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString fonts = run(QStringLiteral("pdffonts"), {QStringLiteral("Reports/test.pdf")});
    // The pages ask for Arial, yet the file is expected to hold Liberation Sans, so the test
    // depends on the fonts installed on the machine.
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));

    // pdftotext ends each page with a form feed, so two pages split into three parts, the last one
    // empty. The lone "-" sends the text to standard output.
    const QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("Reports/test.pdf"),
                                                               QStringLiteral("-")})
                                  .split(QLatin1Char('\f'));
    QVERIFY(pages.size() >= 2);
    for (int page = 1; page <= 2; ++page) {
        const QString text = pages.at(page - 1);
        QVERIFY2(text.contains(QStringLiteral("Zamolin Analyser report")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Printer:<script>alert(1)</script> & Co")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Page %1").arg(page)), qPrintable(text));
    }
}

void TestReportRenderers::htmlWritesOneEscapedFilePerPage()
{
    renderReportHtml(twoPages(), QStringLiteral("Reports/test.html"));
    // The page number goes between the base name and the suffix, giving test1.html and test2.html;
    // the name passed in is itself never written.
    QVERIFY(!QFile::exists(QStringLiteral("Reports/test.html")));
    for (int page = 1; page <= 2; ++page) {
        const QString html = readText(QStringLiteral("Reports/test%1.html").arg(page));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("Printer:&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co")));
        // Holds for the page as a whole: neither the printed text nor the page's own markup may
        // contain a script tag.
        QVERIFY(!html.contains(QStringLiteral("<script")));
        QVERIFY(html.contains(QStringLiteral("Page %1").arg(page)));
        QVERIFY(html.contains(QStringLiteral("data:image/png;base64,")));
        // The other page is one click away.
        QVERIFY(html.contains(QStringLiteral("href=\"test%1.html\"").arg(3 - page)));
    }
    QVERIFY(!QFile::exists(QStringLiteral("Reports/test3.html")));
}

void TestReportRenderers::longTextsBreakIntoReadableLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("breaks");
    // These 67 characters still fit on one line behind the indent; the next row joins three copies
    // to force breaks at blanks.
    const QString words = QStringLiteral("Colour Laser Second Floor West Wing Room 2.14 Accounting Department");
    QTest::newRow("fits") << words << false;
    QTest::newRow("words") << words + QLatin1Char(' ') + words + QLatin1Char(' ') + words << true;
    QTest::newRow("a path without a blank")
        << QStringLiteral("\\\\printserver.example.com\\") + QString(words).replace(QLatin1Char(' '), QLatin1Char('-')).repeated(3)
        << true;
    // Each of these letters takes two UTF-16 units. A break that counts units could cut a pair in
    // half, which the isValidUtf16() check would notice.
    QTest::newRow("letters outside the first plane")
        << QString::fromUtf8("\U0001D400\U0001D401\U0001D402").repeated(60) << true;
}

void TestReportRenderers::longTextsBreakIntoReadableLines()
{
    QFETCH(QString, text);
    QFETCH(bool, breaks);
    const QString indent(31, QLatin1Char(' '));
    const ReportText original{0, 1, indent + text, QStringLiteral("Arial"), 10, false};
    const QStringList broken = breakReportText(original, ReportWriter::pageSize.width());
    // Text that fits must come back as exactly one line, so needless breaks fail as well as
    // missing ones.
    QCOMPARE(broken.size() > 1, breaks);
    QString joined;
    for (const QString &line : broken) {
        // Every line repeats the indent of 31 blanks and goes on with a visible character: the
        // blank at a break is not carried over to the next line.
        QVERIFY2(line.startsWith(indent) && line.at(indent.size()) != QLatin1Char(' '), qPrintable(line));
        QVERIFY(QStringView(line).isValidUtf16());
        ReportText part = original;
        part.text = line;
        // Each piece is placed as a text of its own, as the limits below apply to the line as it
        // is finally drawn.
        const ReportTextPlacement placed = placeReportText(part, ReportWriter::pageSize.width());
        const double width = QFontMetricsF(reportFont(part)).horizontalAdvance(placed.text) / reportUnitsPerInch;
        // A line may be squeezed to fit, but to no less than 70 percent of its natural width.
        QVERIFY2(placed.scaleX >= 0.7, qPrintable(line));
        // The right edge is the start plus the squeezed width, in inches. The tiny allowance
        // absorbs floating-point rounding for a line that ends right at the margin.
        QVERIFY2(placed.x + width * placed.scaleX <= ReportWriter::pageSize.width() - reportRightMargin + 1e-6,
                 qPrintable(line));
        joined += line.mid(indent.size());
    }
    // Blanks are left out on both sides because breaks swallow some of them; every other character
    // must survive, in order. remove() changes its string, hence the copy of the text.
    QCOMPARE(joined.remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
}

void TestReportRenderers::htmlLeavesOnlyThePagesOfItsRun()
{
    // Files of other reports and of the user, some with names much like the pages.
    const QStringList others = {QStringLiteral("test.pdf"),    QStringLiteral("test3.htm"),
                                QStringLiteral("tests3.html"), QStringLiteral("test3a.html"),
                                QStringLiteral("test03.html"), QStringLiteral("notes.txt")};
    // None of these is a page name: they differ in suffix, in base name, by a letter after the
    // number or by a leading zero. Clearing up by a loose pattern such as test*.html would delete
    // some of them.
    for (const QString &other : others)
        QVERIFY(writeFile(QStringLiteral("Reports/") + other, "kept"));
    // The longer run comes first, so that the second has a stale test13.html to remove.
    renderReportHtml(numberedPages(13), QStringLiteral("Reports/test.html"));
    renderReportHtml(numberedPages(12), QStringLiteral("Reports/test.html"));

    QStringList expected = others;
    for (int page = 1; page <= 12; ++page)
        expected << QStringLiteral("test%1.html").arg(page);
    // Both lists are in plain character order, where test10.html comes before test2.html; the
    // order in which the names were added would not match.
    expected.sort();
    QCOMPARE(QDir(QStringLiteral("Reports")).entryList(QDir::Files, QDir::Name), expected);
    QVERIFY(readText(QStringLiteral("Reports/test12.html")).contains(QStringLiteral("Page 12")));
    QVERIFY(!readText(QStringLiteral("Reports/test1.html")).contains(QStringLiteral("test13.html")));
    for (const QString &other : others)
        QCOMPARE(readText(QStringLiteral("Reports/") + other), QStringLiteral("kept"));
}

void TestReportRenderers::htmlPagesAreWrittenOneAtATime()
{
    const int pages = 60;
    {
        // Room for the files the process has open and a few more, far fewer than the pages.
        const auto open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
        // With 20 descriptors open the limit becomes 30, so a renderer that kept all 60 pages open
        // would run out. QDir::System makes the count include pipes and sockets.
        const OpenFileLimit limit(rlim_t(open) + 10);
        // If the limit could not be lowered, the rendering would succeed without proving anything.
        QVERIFY(limit.isSet());
        try {
            renderReportHtml(numberedPages(pages), QStringLiteral("Reports/test.html"));
        } catch (const ZamError &error) {
            QFAIL(qPrintable(error.message()));
        }
    }
    // The limit ended with the block above, so it cannot disturb this listing. Counting every file
    // also shows that no helper file stays behind.
    QCOMPARE(QDir(QStringLiteral("Reports")).entryList(QDir::Files).size(), pages);
    QVERIFY(readText(QStringLiteral("Reports/test%1.html").arg(pages)).contains(QStringLiteral("Page %1").arg(pages)));
}

void TestReportRenderers::missingFolderIsNamed_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("plainFile");
    QTest::newRow("pdf") << true << false;
    QTest::newRow("html") << false << false;
    QTest::newRow("pdf, a file in the folder's place") << true << true;
    QTest::newRow("html, a file in the folder's place") << false << true;
}

void TestReportRenderers::missingFolderIsNamed()
{
    QFETCH(bool, pdf);
    QFETCH(bool, plainFile);
    QVERIFY(QDir(QStringLiteral("Reports")).removeRecursively());
    if (plainFile)
        QVERIFY(writeFile(QStringLiteral("Reports"), "a file"));
    try {
        if (pdf)
            renderReportPdf(twoPages(), QStringLiteral("Reports/test.pdf"));
        else
            renderReportHtml(twoPages(), QStringLiteral("Reports/test.html"));
        // Reached only if the renderer threw nothing.
        QFAIL("no error");
    } catch (const ZamError &error) {
        // The message must give the full path in quotes, although the renderer was called with a
        // relative one.
        const QString folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("Reports")));
        QVERIFY2(error.message().contains(QLatin1Char('"') + folder + QLatin1Char('"')), qPrintable(error.message()));
        const QString says = plainFile ? QStringLiteral("is not a folder") : QStringLiteral("does not exist");
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }
    // The failed run must neither create the folder nor remove the file that lies in its place.
    QCOMPARE(QFileInfo(QStringLiteral("Reports")).isFile(), plainFile);
    QVERIFY(!QDir(QStringLiteral("Reports")).exists());
}

// Fonts and font metrics need a GUI application object, so the guiless main would not do here.
QTEST_MAIN(TestReportRenderers)
#include "tst_reportrenderers.moc"
