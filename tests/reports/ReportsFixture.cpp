/*
 * Turns a recorded report into lists of strings that tests can compare. Texts at x 0 count as body
 * lines and all others as placed texts, while y coordinates become line numbers on the frame's
 * grid. zeile and icon build expected values in the same form as bodyLines and treeIcons, so a
 * change of format reaches both sides. The fixture's constructor sets global values such as the
 * language, the message texts and the reference paper, so it has to run before a report is
 * printed.
 */
#include "ReportsFixture.h"

#include "EventWait.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "platform/ReportPainter.h"
#include "settings/INIUnit.h"
#include "widgets/Pictures.h"

#include <QDesktopServices>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QUrl>
#include <cmath>

namespace {

// The frame's grid: line 1 at 1.58 inch, 0.168 inch a line, images 0.23 inch
// further right per level from 0.7 inch.
constexpr double gridTop = 1.58, gridLine = 0.168, iconLeft = 0.7, iconLevel = 0.23;

// The line of the grid whose box holds y.
int gridLineAt(double y)
{
    return int(std::floor((y - gridTop) / gridLine)) + 1;
}

QString lineLabel(int page, int line, bool bold)
{
    return QStringLiteral("%1/%2%3 ").arg(page).arg(line).arg(bold ? QStringLiteral("*") : QString());
}

} // namespace

ReportsFixture::ReportsFixture() : clock(fixtureNow())
{
    // QFile::copy does not overwrite, so this also stops when the folder already holds one of the
    // files.
    if (!QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini"),
                     db.folder().filePath(QStringLiteral("zam_messages.ini")))
        || !QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zamlogo.bmp"),
                        db.folder().filePath(QStringLiteral("zamlogo.bmp"))))
        qFatal("Cannot copy the resources");
    iniLanguage = 1;
    readIniMessages();
    createCurrentElements();
    refPaperSize = getPaperSize(query(), 9, 0, 0);
    defaultsEinbeziehen = true;
}

ReportsFixture::~ReportsFixture()
{
    // Tests may switch this global off, so it is put back for whatever runs next.
    defaultsEinbeziehen = true;
}

ReportRecording ReportsFixture::record(const std::function<void(ReportWriter &report)> &print)
{
    ReportWriter writer;
    writer.onPrint = print;
    return writer.execute();
}

QStringList bodyLines(const ReportRecording &recording)
{
    QStringList lines;
    for (qsizetype p = 0; p < recording.pages.size(); ++p) {
        for (const ReportText &text : recording.pages.at(p).texts) {
            if (text.x == 0)
                lines << lineLabel(int(p) + 1, gridLineAt(text.y), text.bold) + text.text;
        }
    }
    return lines;
}

QStringList treeIcons(const ReportRecording &recording)
{
    QList<QImage> images;
    for (int i = 0; i < Pictures::nodeImageCount; ++i)
        images << Pictures::nodeImage(i, 4).toImage();
    QStringList icons;
    for (qsizetype p = 0; p < recording.pages.size(); ++p) {
        for (const ReportPicture &picture : recording.pages.at(p).pictures) {
            // QImage compares by content, so the index found is the image number and a picture
            // equal to no node image gives -1.
            const qsizetype image = images.indexOf(picture.image);
            if (image >= 0) {
                // The picture's vertical middle picks the line. An x of 1.16 gives (1.16 - 0.7) /
                // 0.23 = 2, so level 2.
                icons << icon(int(p) + 1, gridLineAt(picture.y + picture.height / 2),
                              int(std::lround((picture.x - iconLeft) / iconLevel)), int(image));
            }
        }
    }
    return icons;
}

QStringList placedTexts(const ReportRecording &recording)
{
    QStringList texts;
    for (qsizetype p = 0; p < recording.pages.size(); ++p) {
        for (const ReportText &text : recording.pages.at(p).texts) {
            if (text.x != 0)
                texts << QStringLiteral("%1 %2").arg(p + 1).arg(text.text);
        }
    }
    return texts;
}

QStringList unreadableTexts(const ReportRecording &recording)
{
    const double pageWidth = recording.pageSize.width();
    QStringList texts;
    for (qsizetype p = 0; p < recording.pages.size(); ++p) {
        for (const ReportText &text : recording.pages.at(p).texts) {
            const ReportTextPlacement placed = placeReportText(text, pageWidth);
            const double width = QFontMetricsF(reportFont(text)).horizontalAdvance(placed.text) / reportUnitsPerInch;
            // The small tolerance lets a text end exactly at the margin despite rounding.
            if (placed.scaleX < 0.7 || placed.x + width * placed.scaleX > pageWidth - reportRightMargin + 1e-6)
                texts << QStringLiteral("%1 %2").arg(p + 1).arg(text.text);
        }
    }
    return texts;
}

QString zeile(int page, int line, int level, const QString &text, bool bold)
{
    // Level 2 gives 25 + 12 = 37 blanks before the text.
    return lineLabel(page, line, bold) + QString(25 + 6 * level, QLatin1Char(' ')) + text;
}

QString icon(int page, int line, int level, int image)
{
    return QStringLiteral("%1/%2 L%3 #%4").arg(page).arg(line).arg(level).arg(image);
}

FileOpener::FileOpener()
{
    // The handler is called by its name, so open must stay a slot taking a QUrl.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

FileOpener::~FileOpener()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void FileOpener::open(const QUrl &url)
{
    opened << QDir::current().relativeFilePath(url.toLocalFile());
}

QString pdfText(const QString &fileName)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so a missing
    // pdftotext ends here too.
    if (!pdftotext.waitForFinished(eventWaitMs) || pdftotext.exitCode() != 0)
        qFatal("pdftotext (poppler-utils) cannot read %s", qPrintable(fileName));
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
