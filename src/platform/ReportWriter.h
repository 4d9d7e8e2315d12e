#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

// Our report writer: the drawing operations that the reports use, recorded
// into pages that the renderers (PDF, HTML, preview) then read. Every position
// and size is in inches from the top left corner of the page.

// A text as it was printed; its baseline runs at y.
struct ReportText
{
    double x = 0;
    double y = 0;
    QString text;
    QString fontName;
    double pointSize = 0;
    bool bold = false;
};

// A picture as it was drawn, with its top left corner at (x, y).
struct ReportPicture
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QImage image;
};

struct ReportPage
{
    QList<ReportText> texts;
    QList<ReportPicture> pictures;
};

// What one run of the writer recorded: its pages, first to last.
struct ReportRecording
{
    QSizeF pageSize;
    QList<ReportPage> pages;
};

class ReportWriter
{
public:
    // A4 portrait.
    static constexpr QSizeF pageSize{8.27, 11.69};
    // A picture's own size: its pixels at the screen's 96 per inch.
    static constexpr double picturePixelsPerInch = 96;

    // Draws the whole report onto the writer; run once by execute().
    std::function<void(ReportWriter &report)> onPrint;

    // Runs the print event on one empty page and hands over what it recorded.
    // An error of the print event leaves here, and the recording goes with it.
    ReportRecording execute();

    // The font by name and size in points, neither bold nor anything else.
    void setFont(const QString &name, double pointSize);
    void setBold(bool bold);
    // Fits the line height to the current font; line feeds keep the height
    // of the last fit.
    void adjustLine();
    // How far a line feed moves down, inches.
    double lineHeight() const { return m_lineHeight; }

    void printXY(double x, double y, const QString &text);
    // The text as the current line at the left margin; then the line below.
    void println(const QString &text);
    // The lines that println needs for the text in the current font so that
    // every one stays readable (breakReportText): the text itself when it
    // fits, else its parts, each indented as the text is.
    QStringList breakLine(const QString &text) const;
    // An empty line.
    void newLine();
    // Ends the page and starts a new one, with the lines from its top again.
    void newPage();

    // A picture at its own size.
    void draw(double x, double y, const QImage &graphic);
    // A picture at its own size times the scale factors.
    void printBitmap(double x, double y, double scaleX, double scaleY, const QImage &bitmap);

private:
    void reset();
    ReportPage &page() { return m_recording.pages.last(); }

    ReportRecording m_recording;
    QString m_fontName;
    double m_pointSize = 0;
    bool m_bold = false;
    double m_lineHeight = 0;
    // The top of the current line.
    double m_lineTop = 0;
};
