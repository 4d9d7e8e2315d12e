// The page frame of the list reports: header, line advance with its page
// breaks, images on the grid and the account block.
#include "ReportsFixture.h"

#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "data/PaperArithmetic.h"
#include "data/UnitVariables.h"
#include "reports/ReportFrame.h"

#include <QtTest>

class TestReportFrame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerShowsLogoDateAndTitle();
    void headerLeavesOutMidnight();
    void headerWithoutReadableLogoFails_data();
    void headerWithoutReadableLogoFails();
    void linesStandBesideTheirImages();
    void lineAdvanceBreaksThePage_data();
    void lineAdvanceBreaksThePage();
    void imageNumberOutsideTheListDrawsNothing();
    void kontoBlockPrintsItsLines();
    void kontoBlockPerMonth_data();
    void kontoBlockPerMonth();
    void emptyKontoBlock();

private:
    // Sets the clock and the logo file the header depends on, so it must exist before anything is
    // recorded.
    std::unique_ptr<ReportsFixture> m_fixture;
};

void TestReportFrame::init()
{
    m_fixture = std::make_unique<ReportsFixture>();
}

void TestReportFrame::cleanup()
{
    m_fixture.reset();
}

void TestReportFrame::headerShowsLogoDateAndTitle()
{
    const ReportRecording recording = ReportsFixture::record([](ReportWriter &report) { printReportKopf(report); });
    QCOMPARE(recording.pages.size(), 1);
    const ReportPage &page = recording.pages.first();

    QCOMPARE(page.pictures.size(), 1);
    const ReportPicture &logo = page.pictures.first();
    QCOMPARE(logo.x, 6.5);
    QCOMPARE(logo.y, 0.3);
    // At its own size: its pixels at 96 per inch.
    QCOMPARE(logo.width, logo.image.width() / 96.0);
    // With 96 pixels to the inch a 96 pixel wide logo would take exactly one inch; the check after
    // it makes sure that the width fits to the right of 6.5.
    QCOMPARE(logo.height, logo.image.height() / 96.0);
    QVERIFY(logo.x + logo.width <= recording.pageSize.width());

    // The header records the date before the title. Other tests rely on these being texts 0 and 1,
    // with the body starting at index 2.
    QCOMPARE(page.texts.size(), 2);
    const ReportText &date = page.texts.at(0);
    QCOMPARE(date.text, QStringLiteral("15.06.2024 10:00:00"));
    QCOMPARE(QPointF(date.x, date.y), QPointF(1.0, 1.0));
    QCOMPARE(date.pointSize, 8.0);
    QVERIFY(date.bold);
    const ReportText &title = page.texts.at(1);
    QCOMPARE(title.text, QStringLiteral("Zamolin Analyser report"));
    QCOMPARE(QPointF(title.x, title.y), QPointF(1.0, 1.32));
    QCOMPARE(title.fontName, QStringLiteral("Arial"));
    QCOMPARE(title.pointSize, 18.0);
    QVERIFY(title.bold);
    // The logo ends above the date.
    QVERIFY(logo.y + logo.height < date.y - 0.15);
}

void TestReportFrame::headerLeavesOutMidnight()
{
    // A date without a time of day is midnight, and then the header prints the date alone instead
    // of adding 00:00:00.
    m_fixture->clock.set(encodeDate(2024, 6, 15));
    const ReportRecording recording = ReportsFixture::record([](ReportWriter &report) { printReportKopf(report); });
    QCOMPARE(recording.pages.first().texts.first().text, QStringLiteral("15.06.2024"));
}

// The rows go from no file at all to a file short of a single byte, so a reader that accepts a
// partly loaded picture fails as well.
void TestReportFrame::headerWithoutReadableLogoFails_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("missing") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no picture") << "text";
    QTest::newRow("cut after its header") << "header";
    QTest::newRow("cut in half") << "half";
    QTest::newRow("last byte missing") << "last byte";
}

// A report must not appear with a damaged logo: the header has to raise an error that names the
// file.
void TestReportFrame::headerWithoutReadableLogoFails()
{
    QFETCH(QString, damage);
    QFile logo(QStringLiteral("zamlogo.bmp"));
    QVERIFY(logo.open(QIODevice::ReadOnly));
    // The bitmap is read before the file is removed, because the damaged versions are cut from
    // these bytes.
    const QByteArray bitmap = logo.readAll();
    logo.close();
    QVERIFY(logo.remove());
    // The header of a Windows bitmap: 14 bytes of the file, 40 of the picture.
    const qsizetype header = 54;
    // "missing" has no branch, as the file is already gone. "header" keeps 55 bytes, the complete
    // header plus one byte of pixel data, so the size fields are intact and just the pixels are
    // lacking.
    if (damage == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(logo.fileName()));
    else if (damage == QLatin1String("text"))
        QVERIFY(writeFile(logo.fileName(), "no picture"));
    else if (damage == QLatin1String("header"))
        QVERIFY(writeFile(logo.fileName(), bitmap.left(header + 1)));
    else if (damage == QLatin1String("half"))
        QVERIFY(writeFile(logo.fileName(), bitmap.left(bitmap.size() / 2)));
    else if (damage == QLatin1String("last byte"))
        QVERIFY(writeFile(logo.fileName(), bitmap.chopped(1)));
    try {
        ReportsFixture::record([](ReportWriter &report) { printReportKopf(report); });
        // Reached if the header was drawn in spite of the damage. Errors of another type are not
        // caught here and fail the test too.
        QFAIL("no error");
    } catch (const ZamError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("zamlogo.bmp")), qPrintable(error.message()));
    }
}

// Fills one page to the last line with a text and an image each, to check that the spacing of the
// text and the grid of the images do not drift apart on the way down.
void TestReportFrame::linesStandBesideTheirImages()
{
    const ReportRecording recording = ReportsFixture::record([](ReportWriter &report) {
        int line = 0, page = 1;
        printReportKopf(report);
        // printZeile() advances the counter before printTreeIcon() uses it, so the image lands on
        // the line just printed. A full page is not closed until a further line is asked for,
        // which is why the footer is printed by hand.
        for (int i = 1; i <= zeilenProSeite; ++i) {
            printZeile(report, line, page, einzug(2) + QStringLiteral("line %1").arg(i));
            printTreeIcon(report, line, 2, 4);
        }
        printSeitenFuss(report, page);
    });
    QCOMPARE(recording.pages.size(), 1);
    const ReportPage &page = recording.pages.first();
    QCOMPARE(page.pictures.size(), 1 + zeilenProSeite);
    const ReportPicture &first = page.pictures.at(1);
    const ReportPicture &last = page.pictures.last();
    QCOMPARE(first.x, 1.16);
    QCOMPARE(first.y, 1.58);
    // The grid step follows from the two ends: (10.652 - 1.58) / 54 = 0.168 inches per line, for
    // 55 lines with 54 steps between them.
    QCOMPARE(last.y, 10.652);
    QVERIFY(page.texts.at(2).text.startsWith(QString(37, QLatin1Char(' ')) + QStringLiteral("line 1")));
    // Each line's baseline lies in the lower part of its image's box.
    for (int i = 0; i < zeilenProSeite; ++i) {
        // The offsets differ because the header contributes one picture but two texts.
        const ReportPicture &image = page.pictures.at(i + 1);
        const ReportText &text = page.texts.at(i + 2);
        QVERIFY2(text.y > image.y + image.height / 2 && text.y < image.y + image.height,
                 qPrintable(QStringLiteral("line %1 at %2, its image at %3").arg(i + 1).arg(text.y).arg(image.y)));
    }
    // The footer stands below the last line.
    const ReportText &footer = page.texts.last();
    QCOMPARE(footer.text, QStringLiteral("Page 1"));
    QCOMPARE(QPointF(footer.x, footer.y), QPointF(4.0, 11.0));
    QVERIFY(last.y + last.height < footer.y - 0.1);
}

// The column line is the number of lines already on the page, and reserve is how many more must
// still fit below the next one. A break is due when line + 1 + reserve exceeds 55: 43 + 1 + 11 =
// 55 stays, 44 + 1 + 11 = 56 moves to the next page.
void TestReportFrame::lineAdvanceBreaksThePage_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("reserve");
    QTest::addColumn<int>("expectedLine");
    QTest::addColumn<int>("expectedPage");

    QTest::newRow("line 55 fits") << 54 << 0 << 55 << 1;
    QTest::newRow("after line 55") << 55 << 0 << 1 << 2;
    QTest::newRow("reserve 11 on line 44") << 43 << 11 << 44 << 1;
    QTest::newRow("reserve 11 on line 45") << 44 << 11 << 1 << 2;
    // The rule holds on a fresh page as well: 0 + 1 + 55 = 56, so the page is closed without any
    // body line.
    QTest::newRow("reserve 55 before line 1") << 0 << 55 << 1 << 2;
}

void TestReportFrame::lineAdvanceBreaksThePage()
{
    QFETCH(int, line);
    QFETCH(int, reserve);
    QFETCH(int, expectedLine);
    QFETCH(int, expectedPage);

    int page = 1;
    const ReportRecording recording = ReportsFixture::record([&](ReportWriter &report) {
        printReportKopf(report);
        // The report has to stand where the counter says. The wanted number is put aside, the
        // counter restarts at 0 and that many real lines are printed, none of which breaks the
        // page since the rows go no higher than 55.
        const int before = line;
        line = 0;
        while (line < before)
            printZeile(report, line, page, QStringLiteral("before"));
        // zeileWeiter() makes the advance and, if due, the page break; the text of the line is
        // printed by the caller afterwards.
        zeileWeiter(report, line, page, reserve);
        report.println(QStringLiteral("the line"));
    });
    QCOMPARE(line, expectedLine);
    QCOMPARE(page, expectedPage);
    QCOMPARE(recording.pages.size(), expectedPage);
    // The body lines are listed as page/line and text, so after a break the last one reads "2/1
    // the line".
    QCOMPARE(bodyLines(recording).last(), QStringLiteral("%1/%2 the line").arg(expectedPage).arg(expectedLine));
    if (expectedPage == 2) {
        // The closed page has its footer, the new one its own header.
        QCOMPARE(placedTexts(recording).mid(2),
                 QStringList({QStringLiteral("1 Page 1"), QStringLiteral("2 15.06.2024 10:00:00"),
                              QStringLiteral("2 Zamolin Analyser report")}));
        QCOMPARE(recording.pages.at(1).pictures.size(), 1);
    }
}

// Tries a number beyond each end of the image list. The call must leave the page empty and not
// fail.
void TestReportFrame::imageNumberOutsideTheListDrawsNothing()
{
    const ReportRecording recording = ReportsFixture::record([](ReportWriter &report) {
        printTreeIcon(report, 1, 0, 15);
        printTreeIcon(report, 1, 0, -1);
    });
    QVERIFY(recording.pages.first().pictures.isEmpty());
}

namespace {

// An account of the fixture's clock with pages on A4 and A3.
std::unique_ptr<TKonto> kontoWithSizes()
{
    // Made anew for each call and returned as a unique_ptr, because printKontoBlock() takes over
    // the account it prints.
    auto konto = std::make_unique<TKonto>();
    konto->startDatum = encodeDateTime(2024, 6, 3, 8, 30, 0);
    konto->kosten = 1.2;
    konto->seiten = 12;
    konto->flaeche = sheetsToArea(12);
    // An A4 sheet in square metres, 0.06237. Multiplying the area by it and by 5 or 2.5 gives the
    // inked areas that the block prints as densities of 5 and 2.5 percent.
    const double sheet = 0.21 * 0.297;
    konto->blackFlaeche = konto->flaeche * sheet * 5;
    konto->farbFlaeche = konto->flaeche * sheet * 2.5;
    // The paper sizes start at index 1. The clicks per size, 4 and 8, add up to the 12 pages of
    // the account.
    konto->formatIds[1] = 9;
    konto->formatNamen[1] = QStringLiteral("A4 210 x 297 mm");
    konto->formatSeiten[1] = 4;
    konto->formatIds[2] = 8;
    konto->formatNamen[2] = QStringLiteral("A3 297 x 420 mm");
    konto->formatSeiten[2] = 8;
    return konto;
}

} // namespace

// The account began in the month of the fixture's clock, so the monthly figures equal the totals:
// 12 clicks and 1.2. The average page price is 1.2 / 12 = 0.1, printed with a decimal comma and
// four places.
void TestReportFrame::kontoBlockPrintsItsLines()
{
    int line = 0, page = 1;
    const ReportRecording recording = ReportsFixture::record([&](ReportWriter &report) {
        printReportKopf(report);
        printKontoBlock(kontoWithSizes(), 1, report, line, page);
    });
    // The heading of the paper sizes and the lines under it are indented by 12 more blanks than
    // the rest of the block.
    const QString q = QString(12, QLatin1Char(' '));
    const QString eur = QStringLiteral(" EUR");
    QCOMPARE(bodyLines(recording),
             QStringList({
                 zeile(1, 1, 1, MSG_COUNTSTARTDATE + QStringLiteral(":03.06.2024 08:30:00")),
                 zeile(1, 2, 1, MSG_MONTHLYCLICKS + QStringLiteral(":12")),
                 zeile(1, 3, 1, MSG_COUNTCLICK + QStringLiteral(":12")),
                 zeile(1, 4, 1, MSG_COUNTSITE + QStringLiteral(":12  ") + MSG_CALCULATINGBASIS + QStringLiteral(": ")
                                    + refPaperSize->anzeigeName),
                 zeile(1, 5, 1, MSG_AVERAGEDENSITY + QStringLiteral(":5,000000 % BLACK  2,500000 % ") + MSG_COLOR),
                 zeile(1, 6, 1, MSG_MONTHLYCOSTS + QStringLiteral(":1,2000") + eur),
                 zeile(1, 7, 1, MSG_TOTALCOSTS + QStringLiteral(":1,2000") + eur),
                 zeile(1, 8, 1, MSG_AVERAGEPAGEPRICE + QStringLiteral(":0,1000") + eur),
                 zeile(1, 9, 1, q + MSG_COUNTERSPAPERSIZE + QStringLiteral(":")),
                 zeile(1, 10, 1, q + QStringLiteral("4 ") + MSG_CLICKS + QStringLiteral(" A4 210 x 297 mm")),
                 zeile(1, 11, 1, q + QStringLiteral("8 ") + MSG_CLICKS + QStringLiteral(" A3 297 x 420 mm")),
             }));
    // Just the first line of the block carries an image.
    QCOMPARE(treeIcons(recording), QStringList{icon(1, 1, 1, 9)});
    // The empty line that ends the block.
    QCOMPARE(line, 12);
}

// With the clock at 15 June 2024, months are counted by the calendar and not by days: 28 March
// gives 3, and both 1 April and 30 April give 2. A start in the current month counts as 1, so
// nothing is divided by zero.
void TestReportFrame::kontoBlockPerMonth_data()
{
    QTest::addColumn<TDateTime>("start");
    QTest::addColumn<int>("seiten");
    QTest::addColumn<double>("kosten");
    QTest::addColumn<QString>("proMonat");
    QTest::addColumn<QString>("kostenProMonat");

    QTest::newRow("started this month") << encodeDate(2024, 6, 1) << 100 << 12.5 << "100" << "12,5000";
    QTest::newRow("three months") << encodeDate(2024, 3, 28) << 100 << 30.0 << "33" << "10,0000";
    // Halves are rounded to the even number: 5 / 2 = 2.5 becomes 2, while 7 / 2 = 3.5 in the next
    // row becomes 4. Rounding halves up would give 3 in this row.
    QTest::newRow("2.5 a month") << encodeDate(2024, 4, 30) << 5 << 1.0 << "2" << "0,5000";
    QTest::newRow("3.5 a month") << encodeDate(2024, 4, 1) << 7 << 1.0 << "4" << "0,5000";
}

void TestReportFrame::kontoBlockPerMonth()
{
    QFETCH(TDateTime, start);
    QFETCH(int, seiten);
    QFETCH(double, kosten);
    QFETCH(QString, proMonat);
    QFETCH(QString, kostenProMonat);

    auto konto = std::make_unique<TKonto>();
    konto->startDatum = start;
    konto->seiten = seiten;
    konto->kosten = kosten;
    int line = 0, page = 1;
    const QStringList lines = bodyLines(ReportsFixture::record([&](ReportWriter &report) {
        printReportKopf(report);
        // The lambda captures the account by reference and gives it away here, so konto is empty
        // afterwards and the drawing can run just once.
        printKontoBlock(std::move(konto), 0, report, line, page);
    }));
    QCOMPARE(lines.at(1), zeile(1, 2, 0, MSG_MONTHLYCLICKS + QLatin1Char(':') + proMonat));
    QCOMPARE(lines.at(5), zeile(1, 6, 0, MSG_MONTHLYCOSTS + QLatin1Char(':') + kostenProMonat + QStringLiteral(" EUR")));
}

// An account without start date, pages or area must still print, with zeros in place of densities
// and prices that would otherwise be divided by zero.
void TestReportFrame::emptyKontoBlock()
{
    int line = 0, page = 1;
    const QStringList lines = bodyLines(ReportsFixture::record([&](ReportWriter &report) {
        printReportKopf(report);
        printKontoBlock(std::make_unique<TKonto>(), 0, report, line, page);
    }));
    // The two lines per paper size of the filled account are absent, which leaves 11 - 2 = 9; the
    // heading of the sizes is printed even without sizes.
    QCOMPARE(lines.size(), 9);
    // A start date of zero is day 0 of TDateTime, 30 December 1899.
    QCOMPARE(lines.at(0), zeile(1, 1, 0, MSG_COUNTSTARTDATE + QStringLiteral(":30.12.1899")));
    QCOMPARE(lines.at(4), zeile(1, 5, 0, MSG_AVERAGEDENSITY + QStringLiteral(":0,000000 % BLACK  0,000000 % ") + MSG_COLOR));
    QCOMPARE(lines.at(7), zeile(1, 8, 0, MSG_AVERAGEPAGEPRICE + QStringLiteral(":0,0000 EUR")));
}

QTEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
