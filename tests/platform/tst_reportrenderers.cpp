// The PDF and HTML renderers of recorded report pages.
#include "base/Errors.h"
#include "platform/ReportHtml.h"
#include "platform/ReportPdf.h"
#include "platform/ReportWriter.h"
#include "TestFixture.h"

#include <QProcess>
#include <QtTest>

namespace {

// Two pages: a title, a body line with characters that mean something in
// HTML, a picture and a footer on each.
ReportRecording twoPages()
{
    ReportWriter writer;
    writer.onPrint = [](ReportWriter &report) {
        for (int page = 1; page <= 2; ++page) {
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

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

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
    m_folder.reset();
}

void TestReportRenderers::pdfHoldsTheTextsOfEveryPage()
{
    renderReportPdf(twoPages(), QStringLiteral("Reports/test.pdf"));
    QVERIFY(QFile::exists(QStringLiteral("Reports/test.pdf")));

    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("Reports/test.pdf")});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const QString fonts = run(QStringLiteral("pdffonts"), {QStringLiteral("Reports/test.pdf")});
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSans")), qPrintable(fonts));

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
    QVERIFY(!QFile::exists(QStringLiteral("Reports/test.html")));
    for (int page = 1; page <= 2; ++page) {
        const QString html = readText(QStringLiteral("Reports/test%1.html").arg(page));
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("Printer:&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co")));
        QVERIFY(!html.contains(QStringLiteral("<script")));
        QVERIFY(html.contains(QStringLiteral("Page %1").arg(page)));
        QVERIFY(html.contains(QStringLiteral("data:image/png;base64,")));
        // The other page is one click away.
        QVERIFY(html.contains(QStringLiteral("href=\"test%1.html\"").arg(3 - page)));
    }
    QVERIFY(!QFile::exists(QStringLiteral("Reports/test3.html")));
}

void TestReportRenderers::missingFolderIsNamed_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::newRow("pdf") << true;
    QTest::newRow("html") << false;
}

void TestReportRenderers::missingFolderIsNamed()
{
    QFETCH(bool, pdf);
    QVERIFY(QDir(QStringLiteral("Reports")).removeRecursively());
    try {
        if (pdf)
            renderReportPdf(twoPages(), QStringLiteral("Reports/test.pdf"));
        else
            renderReportHtml(twoPages(), QStringLiteral("Reports/test.html"));
        QFAIL("no error");
    } catch (const ZamError &error) {
        const QString folder = QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("Reports")));
        QVERIFY2(error.message().contains(QLatin1Char('"') + folder + QLatin1Char('"')), qPrintable(error.message()));
    }
    QVERIFY(!QDir(QStringLiteral("Reports")).exists());
}

QTEST_MAIN(TestReportRenderers)
#include "tst_reportrenderers.moc"
