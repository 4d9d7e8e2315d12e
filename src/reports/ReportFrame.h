#pragma once

// The page frame of the list reports: header with logo, date and title; the
// line advance that counts the lines of a page and breaks the page with its
// footer; the images beside the lines; and the account block of an element.
// The counters belong to the report that runs: `line` is the line of the
// current page just printed (0 before the first), `page` the current page.

#include "base/DateTime.h"
#include "data/Records.h"
#include "platform/ReportWriter.h"

#include <QImage>
#include <QString>
#include <memory>

inline constexpr int zeilenProSeite = 55;

// The reports' font "Arial" at a size, bold or not, with the line height fitted to it.
void schrift(ReportWriter &report, double size, bool bold);
// Empty lines.
void zeilenvorschub(ReportWriter &report, int lines);

// The logo "zamlogo.bmp" of the working folder, a Windows bitmap; a ZamError
// when it cannot be read or is damaged.
QImage zamLogo();
// A date and time as the reports write them: day.month.year and the time,
// which is left out at exactly midnight.
QString reportDatumZeit(TDateTime value);
// A date alone, day.month.year.
QString reportDatum(TDateTime value);
// The blanks that indent a text line to `level` (25 at level 0, 6 more per level).
QString einzug(int level);

void printReportKopf(ReportWriter &report);
// The footer of page `page`, at the bottom of the current page.
void printSeitenFuss(ReportWriter &report, int page);
// Closes page `page` with its footer and starts the next one with its header.
void neueSeite(ReportWriter &report, int page);
// Advances to the next line; breaks the page first when this line and the
// `reserve` lines the caller wants after it would not fit on this one.
void zeileWeiter(ReportWriter &report, int &line, int &page, int reserve);
// Image `image` of the tree's images beside line `line` at indentation `level`.
void printTreeIcon(ReportWriter &report, int line, int level, int image);
// The account block at `level`: nine lines and one per paper size, then an
// empty line. Takes the account and frees it.
void printKontoBlock(std::unique_ptr<TKonto> konto, int level, ReportWriter &report, int &line, int &page);

// A body line: the advance with `reserve`, then the text (in bold when asked).
// A text too long to stay readable on one line goes on over the next lines
// (ReportWriter::breakLine), each counted as a line of the page, and the
// reserve keeps them all on one page. Gives the line on which the text begins,
// the one its image stands beside.
int printZeile(ReportWriter &report, int &line, int &page, const QString &text, int reserve = 0);
int printFettZeile(ReportWriter &report, int &line, int &page, const QString &text, int reserve = 0);
// The advance and an empty line.
void printLeerZeile(ReportWriter &report, int &line, int &page);
