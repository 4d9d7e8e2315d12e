#pragma once

#include "platform/ReportWriter.h"

#include <QFont>

class QPainter;

// How the renderers set a recorded text on its page. The leading blanks keep
// their width, so that the text begins where its indentation puts it; a text
// that would run past the right margin is set narrower to end there, but never
// narrower than reportMinimumSqueeze of its width, so that it stays readable.
struct ReportTextPlacement
{
    // Where the text after its leading blanks begins, inches.
    double x = 0;
    QString text;
    // Horizontal scale of the text, 1 when it fits as it is.
    double scaleX = 1;
};

inline constexpr double reportRightMargin = 0.25;
inline constexpr double reportMinimumSqueeze = 0.7;

// The font of a text for a painter that paints in reportUnitsPerInch.
inline constexpr double reportUnitsPerInch = 720;
QFont reportFont(const ReportText &text);
ReportTextPlacement placeReportText(const ReportText &text, double pageWidth);

// The lines that a text takes when it is to stay readable on its page: the
// text itself when it fits, set narrower down to reportMinimumSqueeze;
// otherwise it is broken into lines that each fit so, between words or after a
// path's separator where one lies near the end of the line, and every one
// indented as the text is.
QStringList breakReportText(const ReportText &text, double pageWidth);

// Paints one recorded page onto a painter whose device has `dotsPerInch`
// dots per inch, its top left corner at the painter's origin. Pictures first,
// texts over them, in black on what the caller painted as the paper. Texts
// are laid out the same at every resolution, so a page looks the same in the
// preview as in the PDF.
void paintReportPage(QPainter &painter, const ReportPage &page, const QSizeF &pageSize, double dotsPerInch);
