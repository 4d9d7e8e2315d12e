#include "platform/ReportPainter.h"

#include <QFontMetricsF>
#include <QPainter>

QFont reportFont(const ReportText &text)
{
    // In tenths of a point, font sizes come out as whole pixel sizes.
    QFont font(text.fontName);
    font.setPixelSize(qRound(text.pointSize * reportUnitsPerInch / 72));
    font.setBold(text.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

ReportTextPlacement placeReportText(const ReportText &text, double pageWidth)
{
    const QFontMetricsF metrics(reportFont(text));
    qsizetype blanks = 0;
    while (blanks < text.text.size() && text.text.at(blanks) == QLatin1Char(' '))
        ++blanks;
    ReportTextPlacement placed;
    placed.x = text.x + metrics.horizontalAdvance(text.text.left(blanks)) / reportUnitsPerInch;
    placed.text = text.text.mid(blanks);
    const double width = metrics.horizontalAdvance(placed.text) / reportUnitsPerInch;
    const double room = pageWidth - reportRightMargin - placed.x;
    if (width > room && room > 0)
        placed.scaleX = room / width;
    return placed;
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
