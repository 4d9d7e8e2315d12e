#pragma once

// The seven list reports of the element tree and how a report run is
// delivered: as a PDF file or HTML page files under "Reports/" in the working
// folder, opened afterwards, or as page 1 in the preview.

#include "platform/Query.h"
#include "platform/ReportWriter.h"

#include <QString>

class QScrollArea;

// The list reports by the code that the report buttons set.
enum TReportTyp : int {
    rtPrinters = 1,
    rtPrintersWsups = 2,
    rtPrintersWUsedSups = 22,
    rtComputers = 3,
    rtUsersWgroups = 5,
    rtCostcentres = 6,
    rtLocBuildRoom = 10,
};

// The base of the report's file names ("printers", ...); empty for a code
// that names no report.
QString reportName(int reportTyp);

// Runs the writer (its print event draws the report) and delivers what it
// recorded: pdf writes "Reports/<name>.pdf" and opens it, html writes the page
// files "Reports/<name>1.html", ... and opens the first; neither shows page 1
// in `previewBox`. Where the desktop has no program to open the file, a
// message says where it was written. An error leaves at once: nothing is
// opened, and a file of the same name stays as it was.
void reportNDRGenerate(bool html, bool pdf, const QString &reportName, ReportWriter &writer, QScrollArea *previewBox);

// Draws the list report of the code; any other code draws nothing.
void printReportByType(int reportTyp, ReportWriter &report, TQuery &q);

// The text after the first colon of a list item; the whole text without one.
QString getEintragName(const QString &item);

// Each draws its whole report, from the first header to the last footer,
// reading through `q`.
void reportPrinters(ReportWriter &report, TQuery &q);
void reportPrintersWsups(ReportWriter &report, TQuery &q);
void reportPrintersWUsedSups(ReportWriter &report, TQuery &q);
void reportComputers(ReportWriter &report, TQuery &q);
void reportUsersWgroups(ReportWriter &report, TQuery &q);
void reportCostcentres(ReportWriter &report, TQuery &q);
void reportLocBuildRoom(ReportWriter &report, TQuery &q);
