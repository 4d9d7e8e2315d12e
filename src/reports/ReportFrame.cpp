/*
 * Keeps the page layout of the list reports: fonts, header, footer, indents, images and the
 * account block. Their body lines, empty ones included, go through zeileWeiter, which counts them
 * and, when one does not fit, ends the page with its footer and begins the next with the header.
 * The text functions return the line they began on, and printTreeIcon turns that number into a
 * position, so the image follows its text.
 */
#include "reports/ReportFrame.h"

#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/UnitVariables.h"
#include "jobs/KontoFigures.h"
#include "platform/BitmapFile.h"
#include "widgets/Pictures.h"

#include <QFileInfo>

namespace {

const QString fontName = QStringLiteral("Arial");
constexpr double koerperSchrift = 10, kopfSchrift = 8, titelSchrift = 18;

// The images sit on a grid of their own: line 1 at 1.58 inch, 0.168 inch a
// line, 0.23 inch further right per level.
constexpr double iconLeft = 0.7, iconLevelStep = 0.23, iconTop = 1.58, iconLineStep = 0.168;
// The tree's images are drawn at this many times their pixels, so they stay
// sharp in a PDF at their own size.
constexpr qreal iconSharpness = 4;

// A body line in bold or not. The parts of a text too long for one line stay
// together on one page; the advance may break the page, which sets the body
// font anew, so bold is switched on after it.
int printTeile(ReportWriter &report, int &line, int &page, const QString &text, int reserve, bool bold)
{
    // Measured in the weight it will be printed in, since bold text runs wider.
    report.setBold(bold);
    const QStringList parts = report.breakLine(text);
    report.setBold(false);
    int first = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Only the first part asks for room: three parts with a reserve of 9 ask for 9 + 3 - 1 =
        // 11 lines after it.
        zeileWeiter(report, line, page, i == 0 ? reserve + int(parts.size()) - 1 : 0);
        if (i == 0)
            first = line;
        report.setBold(bold);
        report.adjustLine();
        report.println(parts.at(i));
        report.setBold(false);
        report.adjustLine();
    }
    return first;
}

} // namespace

void schrift(ReportWriter &report, double size, bool bold)
{
    report.setFont(fontName, size);
    report.setBold(bold);
    report.adjustLine();
}

void zeilenvorschub(ReportWriter &report, int lines)
{
    for (int i = 0; i < lines; ++i)
        report.newLine();
}

QImage zamLogo()
{
    // A relative name, looked up in the current directory; the error gives the full path, so the
    // directory is visible. The file is read again for each page header.
    const QString fileName = QStringLiteral("zamlogo.bmp");
    const QImage logo = readBitmapFile(fileName);
    if (logo.isNull())
        throw ZamError(QStringLiteral("The picture \"%1\" cannot be read.").arg(QFileInfo(fileName).absoluteFilePath()));
    return logo;
}

QString reportDatumZeit(TDateTime value)
{
    const DateTimeParts parts = decodeDateTime(value);
    // Milliseconds count too: half a second after midnight still prints with a time, as 00:00:00.
    const bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.msec == 0;
    return formatDateTime(midnight ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

QString reportDatum(TDateTime value)
{
    return formatDateTime(QStringLiteral("dd.mm.yyyy"), value);
}

QString einzug(int level)
{
    // Levels 0 to 3 give 25, 31, 37 and 43 spaces. Six spaces of Arial at size 10 measure about
    // 0.23 inch, the step of the images per level, so the two have to change together.
    return QString(25 + 6 * level, QLatin1Char(' '));
}

void printReportKopf(ReportWriter &report)
{
    report.draw(6.5, 0.3, zamLogo());
    schrift(report, kopfSchrift, true);
    report.printXY(1.0, 1.0, reportDatumZeit(nowDateTime()));
    schrift(report, koerperSchrift, false);
    zeilenvorschub(report, 5);
    schrift(report, titelSchrift, true);
    report.printXY(1.0, 1.32, QStringLiteral("Zamolin Analyser report"));
    schrift(report, koerperSchrift, false);
    zeilenvorschub(report, 3);
}

void printSeitenFuss(ReportWriter &report, int page)
{
    schrift(report, kopfSchrift, false);
    report.printXY(4.0, 11.0, MSG_PAGE + QLatin1Char(' ') + QString::number(page));
}

void neueSeite(ReportWriter &report, int page)
{
    printSeitenFuss(report, page);
    // The footer leaves its small font set, so the body font is restored before the new page.
    schrift(report, koerperSchrift, false);
    report.newPage();
    printReportKopf(report);
}

void zeileWeiter(ReportWriter &report, int &line, int &page, int reserve)
{
    ++line;
    if (line + reserve > zeilenProSeite) {
        neueSeite(report, page);
        line = 1;
        ++page;
    }
}

void printTreeIcon(ReportWriter &report, int line, int level, int image)
{
    const QPixmap icon = Pictures::nodeImage(image, iconSharpness);
    if (!icon.isNull())
        report.draw(level * iconLevelStep + iconLeft, (line - 1) * iconLineStep + iconTop, icon.toImage());
}

void printKontoBlock(std::unique_ptr<TKonto> konto, int level, ReportWriter &report, int &line, int &page)
{
    // The block owns the account and frees it at the end; it must not be null.
    const TKonto &k = *konto;
    const TPaperSize &ref = *refPaperSize;
    const KontoFigures f = kontoFigures(k, ref, nowDateTime());

    const QString p = einzug(level);
    const QString q = p + QString(12, QLatin1Char(' '));
    const QString currency = QLatin1Char(' ') + MSG_CURRENCY;
    printTreeIcon(report,
                  printZeile(report, line, page, p + MSG_COUNTSTARTDATE + QLatin1Char(':') + reportDatumZeit(k.startDatum)),
                  level, 9);
    printZeile(report, line, page, p + MSG_MONTHLYCLICKS + QLatin1Char(':') + QString::number(f.seitenProMonat));
    printZeile(report, line, page, p + MSG_COUNTCLICK + QLatin1Char(':') + QString::number(k.seiten));
    printZeile(report, line, page,
               p + MSG_COUNTSITE + QLatin1Char(':') + QString::number(f.blaetter) + QStringLiteral("  ")
                   + MSG_CALCULATINGBASIS + QStringLiteral(": ") + ref.anzeigeName);
    printZeile(report, line, page,
               p + MSG_AVERAGEDENSITY + QLatin1Char(':') + formatFixed(f.schwarzDeckung, 6) + QStringLiteral(" % BLACK  ")
                   + formatFixed(f.farbDeckung, 6) + QStringLiteral(" % ") + MSG_COLOR);
    printZeile(report, line, page, p + MSG_MONTHLYCOSTS + QLatin1Char(':') + formatFixed(f.kostenProMonat, 4) + currency);
    printZeile(report, line, page, p + MSG_TOTALCOSTS + QLatin1Char(':') + formatFixed(k.kosten, 4) + currency);
    printZeile(report, line, page, p + MSG_AVERAGEPAGEPRICE + QLatin1Char(':') + formatFixed(f.seitenPreis, 4) + currency);
    printZeile(report, line, page, q + MSG_COUNTERSPAPERSIZE + QLatin1Char(':'));
    // Slots count from 1 and end at the first id that is not positive: ids 4, 7, 0, 9 print two
    // lines. The limit is tested before the slot is read.
    for (int i = 1; i <= kontoFormatSlots && k.formatIds[i] > 0; ++i) {
        printZeile(report, line, page,
                   q + QString::number(k.formatSeiten[i]) + QLatin1Char(' ') + MSG_CLICKS + QLatin1Char(' ')
                       + k.formatNamen[i]);
    }
    printLeerZeile(report, line, page);
}

int printZeile(ReportWriter &report, int &line, int &page, const QString &text, int reserve)
{
    return printTeile(report, line, page, text, reserve, false);
}

int printFettZeile(ReportWriter &report, int &line, int &page, const QString &text, int reserve)
{
    return printTeile(report, line, page, text, reserve, true);
}

void printLeerZeile(ReportWriter &report, int &line, int &page)
{
    zeileWeiter(report, line, page, 0);
    report.newLine();
}
