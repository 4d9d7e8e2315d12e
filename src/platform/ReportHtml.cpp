/*
 * Turns a recorded report into HTML, one numbered file for each page, with every position given in
 * inches. renderReportHtml builds each page with pageDocument and writes it through a ReportFile,
 * then commits them all, and only then clears away surplus pages of an earlier run.
 * htmlPageFileName gives the names for writing and for the links between pages, and
 * removePagesAfter matches the same pattern, so the naming must change in both together.
 */
#include "platform/ReportHtml.h"

#include "base/Errors.h"
#include "platform/ReportFile.h"
#include "platform/ReportPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <memory>
#include <vector>

namespace {

// Line boxes exactly as high as Arial's glyphs, so that a text's baseline lies
// one ascent below the top of its box.
constexpr double arialAscent = 0.905;
constexpr double arialLineHeight = 1.117;

// Fixed notation with a decimal point whatever the locale, as CSS needs it: 0.5 becomes 0.5000in.
QString inches(double value)
{
    return QString::number(value, 'f', 4) + QStringLiteral("in");
}

QByteArray pngData(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// One page as a document of its own. Each distinct picture is embedded once,
// as a style class, however often the page shows it.
QString pageDocument(const ReportRecording &recording, int pageIndex, const QString &fileName)
{
    const ReportPage &page = recording.pages.at(pageIndex);
    QString pictureStyles;
    QString body;
    QHash<QByteArray, int> pictureClasses;
    // Pictures enter the body before the texts; both are positioned absolutely, so the later texts
    // are painted on top.
    for (const ReportPicture &picture : page.pictures) {
        const QByteArray png = pngData(picture.image);
        auto found = pictureClasses.constFind(png);
        if (found == pictureClasses.cend()) {
            // The PNG bytes are the key, and the size before the insertion is the new class
            // number: pictures A, B, A get the classes 0, 1, 0.
            found = pictureClasses.insert(png, int(pictureClasses.size()));
            pictureStyles += QStringLiteral(".p%1{background-image:url(data:image/png;base64,%2)}\n")
                                 .arg(*found)
                                 .arg(QString::fromLatin1(png.toBase64()));
        }
        body += QStringLiteral("<div class=\"p p%1\" style=\"left:%2;top:%3;width:%4;height:%5\"></div>\n")
                    .arg(*found)
                    .arg(inches(picture.x), inches(picture.y), inches(picture.width), inches(picture.height));
    }
    for (const ReportText &text : page.texts) {
        const ReportTextPlacement placed = placeReportText(text, recording.pageSize.width());
        // text.y is the baseline, so the box starts one ascent higher: 9.05pt above it for a 10pt
        // text. Single quotes are dropped from the font name because they would end the quoted CSS
        // string, and toHtmlEscaped leaves them as they are.
        QString style = QStringLiteral("left:%1;top:calc(%2 - %3em);font-family:'%4',sans-serif;font-size:%5pt")
                            .arg(inches(placed.x), inches(text.y))
                            .arg(arialAscent)
                            .arg(text.fontName.toHtmlEscaped().remove(QLatin1Char('\'')))
                            .arg(text.pointSize);
        if (text.bold)
            style += QStringLiteral(";font-weight:bold");
        // The style class .t sets the transform origin to the left top corner, so scaling changes
        // the width but not where the text begins.
        if (placed.scaleX != 1)
            style += QStringLiteral(";transform:scaleX(%1)").arg(placed.scaleX, 0, 'f', 4);
        body += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(style, placed.text.toHtmlEscaped());
    }

    // Links to the other pages of the report.
    QString links;
    const QString name = QFileInfo(fileName).completeBaseName();
    for (int n = 1; n <= recording.pages.size(); ++n) {
        // n counts from 1 and pageIndex from 0. The link holds the bare file name, so it works as
        // long as the pages lie in one folder.
        links += n == pageIndex + 1
            ? QStringLiteral("<b>%1</b> ").arg(n)
            : QStringLiteral("<a href=\"%1\">%2</a> ")
                  .arg(QFileInfo(htmlPageFileName(fileName, n)).fileName().toHtmlEscaped())
                  .arg(n);
    }

    // Styles, links and body are filled in last and by one call, so a report text that contains
    // something like %1 is not taken for a placeholder.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1 - %2</title>\n"
                          "<style>\n"
                          "body{margin:0;background:#808080;font-family:Arial,sans-serif}\n"
                          "nav{text-align:center;padding:8px;font-size:10pt}\n"
                          "nav a,nav b{color:#fff;margin:0 4px}\n"
                          ".page{position:relative;margin:0 auto 16px;background:#fff;overflow:hidden;"
                          "width:%3;height:%4}\n"
                          ".t{position:absolute;white-space:pre;color:#000;line-height:%5;transform-origin:0 0}\n"
                          ".p{position:absolute;background-size:100% 100%;background-repeat:no-repeat}\n"
                          "%6</style>\n</head>\n<body>\n<nav>%7</nav>\n<div class=\"page\">\n%8</div>\n"
                          "</body>\n</html>\n")
        .arg(name.toHtmlEscaped())
        .arg(pageIndex + 1)
        .arg(inches(recording.pageSize.width()), inches(recording.pageSize.height()))
        .arg(arialLineHeight)
        .arg(pictureStyles, links, body);
}

// Removes the pages that an earlier, longer run of the report left behind
// after page `pages`: only files named as its pages are, nothing else.
void removePagesAfter(const QString &fileName, int pages)
{
    const QFileInfo first(htmlPageFileName(fileName, 1));
    const QString suffix = QFileInfo(fileName).suffix();
    const QString stem = QFileInfo(fileName).completeBaseName();
    // The number has no leading zero, as htmlPageFileName writes none. With report.html and 3
    // pages, report4.html is removed, while report3.html, report04.html and report4.txt stay.
    const QRegularExpression pageName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(stem) + QStringLiteral("([1-9][0-9]*)")
        + (suffix.isEmpty() ? QString() : QRegularExpression::escape(QLatin1Char('.') + suffix))));
    const QDir folder = first.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch page = pageName.match(name);
        // A number too large for toLongLong reads as 0, so such a file is kept.
        if (!page.hasMatch() || page.captured(1).toLongLong() <= pages)
            continue;
        QFile stale(folder.filePath(name));
        if (!stale.remove()) {
            throw ZamError(QStringLiteral("The old page \"%1\" of the report cannot be removed: %2")
                               .arg(QDir::toNativeSeparators(stale.fileName()), stale.errorString()));
        }
    }
}

} // namespace

// Puts the page number before the suffix, or at the end when there is none: for report.html and
// page 2 the stem is 11 - 4 - 1 = 6 characters long, which gives report2.html.
QString htmlPageFileName(const QString &fileName, int page)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const qsizetype stem = suffix.isEmpty() ? fileName.size() : fileName.size() - suffix.size() - 1;
    return fileName.left(stem) + QString::number(page) + fileName.mid(stem);
}

void renderReportHtml(const ReportRecording &recording, const QString &fileName)
{
    // One page open at a time, however many pages there are; every page is
    // written before any takes its name.
    std::vector<std::unique_ptr<ReportFile>> files;
    for (int i = 0; i < recording.pages.size(); ++i) {
        auto &file = files.emplace_back(std::make_unique<ReportFile>(htmlPageFileName(fileName, i + 1)));
        {
            // The stream must be gone before close(): its destructor flushes the text it still
            // holds into the file.
            QTextStream out(&file->device());
            out.setEncoding(QStringConverter::Utf8);
            out << pageDocument(recording, i, fileName);
        }
        file->close();
    }
    for (const auto &file : files)
        file->commit();
    // Done last, so a run that fails before this leaves the surplus old pages alone. A recording
    // without pages removes every numbered page.
    removePagesAfter(fileName, int(recording.pages.size()));
}
