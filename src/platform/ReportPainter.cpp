#include "platform/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>

QFont reportFont(const ReportText &text)
{
    // In tenths of a point, font sizes come out as whole pixel sizes.
    QFont font(text.fontName);
    font.setPixelSize(qRound(text.pointSize * reportUnitsPerInch / 72));
    font.setBold(text.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

qsizetype leadingBlanks(const QString &text)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
        ++blanks;
    return blanks;
}

// The width of a text in inches.
double inchWidth(const QFontMetricsF &metrics, QStringView text)
{
    return metrics.horizontalAdvance(text.toString()) / reportUnitsPerInch;
}

// How many characters of `text` fit into `width`, at least one; never half of
// a character that takes two code units.
qsizetype fittingLength(const QFontMetricsF &metrics, QStringView text, double width)
{
    qsizetype low = 1, high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (inchWidth(metrics, text.left(middle)) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    if (low < text.size() && text.at(low).isLowSurrogate() && low > 1)
        --low;
    return low;
}

// The last place at or before `length` where a line of `text` may end:
// before a blank, or after a path's separator; 0 for none. Not after a
// hyphen, which at the end of a line reads as one that splits a word.
qsizetype lastBreak(QStringView text, qsizetype length)
{
    for (qsizetype p = std::min(length, text.size() - 1); p > 0; --p) {
        if (text.at(p) == QLatin1Char(' ') || QStringView(u"\\/").contains(text.at(p - 1)))
            return p;
    }
    return 0;
}

} // namespace

ReportTextPlacement placeReportText(const ReportText &text, double pageWidth)
{
    const QFontMetricsF metrics(reportFont(text));
    const qsizetype blanks = leadingBlanks(text.text);
    ReportTextPlacement placed;
    placed.x = text.x + inchWidth(metrics, QStringView(text.text).left(blanks));
    placed.text = text.text.mid(blanks);
    const double width = inchWidth(metrics, placed.text);
    const double room = pageWidth - reportRightMargin - placed.x;
    if (width > room && room > 0)
        placed.scaleX = std::max(room / width, reportMinimumSqueeze);
    return placed;
}

QStringList breakReportText(const ReportText &text, double pageWidth)
{
    const QFontMetricsF metrics(reportFont(text));
    const qsizetype blanks = leadingBlanks(text.text);
    const QString indent = text.text.left(blanks);
    const double room =
        (pageWidth - reportRightMargin - text.x - inchWidth(metrics, indent)) / reportMinimumSqueeze;
    QStringView rest = QStringView(text.text).mid(blanks);
    if (room <= 0 || inchWidth(metrics, rest) <= room)
        return {text.text};

    QStringList lines;
    while (inchWidth(metrics, rest) > room) {
        qsizetype length = fittingLength(metrics, rest, room);
        // Words stay whole where the line can end in its last third.
        if (const qsizetype end = lastBreak(rest, length); end >= length * 2 / 3 && end > 0)
            length = end;
        lines << indent + rest.left(length).trimmed().toString();
        rest = rest.mid(length).trimmed();
    }
    if (!rest.isEmpty())
        lines << indent + rest.toString();
    return lines;
}

void paintReportPage(QPainter &painter, const ReportPage &page, const QSizeF &pageSize, double dotsPerInch)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(dotsPerInch / reportUnitsPerInch, dotsPerInch / reportUnitsPerInch);

    for (const ReportPicture &picture : page.pictures) {
        const QRectF target(picture.x * reportUnitsPerInch, picture.y * reportUnitsPerInch,
                            picture.width * reportUnitsPerInch, picture.height * reportUnitsPerInch);
        painter.drawImage(target, picture.image);
    }
    painter.setPen(Qt::black);
    for (const ReportText &text : page.texts) {
        const ReportTextPlacement placed = placeReportText(text, pageSize.width());
        painter.save();
        painter.setFont(reportFont(text));
        painter.translate(placed.x * reportUnitsPerInch, text.y * reportUnitsPerInch);
        painter.scale(placed.scaleX, 1);
        painter.drawText(QPointF(0, 0), placed.text);
        painter.restore();
    }
    painter.restore();
}
