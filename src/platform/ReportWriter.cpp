#include "platform/ReportWriter.h"

#include "platform/ReportPainter.h"

namespace {

// Lines begin at the page's left edge; reports indent them with blanks.
constexpr double leftMargin = 0;
// A line is 0.0168 inch high per point of its font, and the first line of a
// page starts 0.236 inch below the top edge. So Arial 10 lines lie 0.168 inch
// apart, and after a list report's page header (eight such lines) the body
// starts at 1.58 inch: on the grid where the reports place their images.
constexpr double lineHeightPerPoint = 0.0168;
constexpr double topMargin = 0.236;
// The baseline of a line lies this share of the line height below its top, so
// that the glyphs of an Arial line sit in its middle.
constexpr double baselineShare = 0.7865;

constexpr const char *defaultFont = "Arial";
constexpr double defaultPointSize = 10;

} // namespace

ReportRecording ReportWriter::execute()
{
    reset();
    if (onPrint)
        onPrint(*this);
    ReportRecording recording = std::move(m_recording);
    reset();
    return recording;
}

void ReportWriter::reset()
{
    m_recording = ReportRecording{pageSize, {ReportPage{}}};
    setFont(QLatin1String(defaultFont), defaultPointSize);
    adjustLine();
    m_lineTop = topMargin;
}

void ReportWriter::setFont(const QString &name, double pointSize)
{
    m_fontName = name;
    m_pointSize = pointSize;
    m_bold = false;
}

void ReportWriter::setBold(bool bold)
{
    m_bold = bold;
}

void ReportWriter::adjustLine()
{
    m_lineHeight = m_pointSize * lineHeightPerPoint;
}

void ReportWriter::printXY(double x, double y, const QString &text)
{
    page().texts << ReportText{x, y, text, m_fontName, m_pointSize, m_bold};
}

void ReportWriter::println(const QString &text)
{
    printXY(leftMargin, m_lineTop + baselineShare * m_lineHeight, text);
    newLine();
}

QStringList ReportWriter::breakLine(const QString &text) const
{
    return breakReportText(ReportText{leftMargin, 0, text, m_fontName, m_pointSize, m_bold}, pageSize.width());
}

void ReportWriter::newLine()
{
    m_lineTop += m_lineHeight;
}

void ReportWriter::newPage()
{
    m_recording.pages << ReportPage{};
    m_lineTop = topMargin;
}

void ReportWriter::draw(double x, double y, const QImage &graphic)
{
    printBitmap(x, y, 1.0, 1.0, graphic);
}

void ReportWriter::printBitmap(double x, double y, double scaleX, double scaleY, const QImage &bitmap)
{
    if (bitmap.isNull())
        return;
    const QSizeF own = bitmap.deviceIndependentSize() / picturePixelsPerInch;
    page().pictures << ReportPicture{x, y, own.width() * scaleX, own.height() * scaleY, bitmap};
}
