/*
 * Delivers list reports: one table ties each report code to its file name and drawing function,
 * and a run of the writer yields a recording that is rendered to PDF, HTML or the preview. Name
 * lookup and drawing go through the same search, so a code missing from the table gives an empty
 * name and draws nothing. All rendering finishes before a program is started to open a result.
 */
#include "reports/ZAMReportUnit.h"

#include "data/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/ReportHtml.h"
#include "platform/ReportPdf.h"
#include "widgets/ReportPreview.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct ListReport
{
    int typ;
    const char *name;
    void (*print)(ReportWriter &, TQuery &);
};

// The codes have gaps (22 stands next to 2 and 3), so rows are found by comparing typ, not by
// index.
constexpr ListReport listReports[] = {
    {rtPrinters, "printers", reportPrinters},
    {rtPrintersWsups, "printersWsups", reportPrintersWsups},
    {rtPrintersWUsedSups, "printersWUsedSups", reportPrintersWUsedSups},
    {rtComputers, "computers", reportComputers},
    {rtUsersWgroups, "usersWgroups", reportUsersWgroups},
    {rtCostcentres, "costcentres", reportCostcentres},
    {rtLocBuildRoom, "locbuildroom", reportLocBuildRoom},
};

const ListReport *findListReport(int reportTyp)
{
    for (const ListReport &report : listReports) {
        if (report.typ == reportTyp)
            return &report;
    }
    return nullptr;
}

// Opens a written report with the desktop's program for its type; where there
// is none, says where the report is, which the user would not learn otherwise.
void openReport(const QString &fileName)
{
    if (!shellOpen(nullptr, fileName)) {
        dialogs().showMessage(QStringLiteral("The report was written to \"%1\", but no program is there to open it.")
                                  .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())));
    }
}

} // namespace

QString reportName(int reportTyp)
{
    const ListReport *report = findListReport(reportTyp);
    return report ? QLatin1String(report->name) : QString();
}

void reportNDRGenerate(bool html, bool pdf, const QString &reportName, ReportWriter &writer, QScrollArea *previewBox)
{
    const QString base = QStringLiteral("Reports/") + reportName;
    {
        // One recording serves both formats when html and pdf are set; it is released at the end
        // of this block, before a viewer starts.
        const ReportRecording recording = writer.execute();
        if (pdf)
            renderReportPdf(recording, base + QStringLiteral(".pdf"));
        if (html)
            renderReportHtml(recording, base + QStringLiteral(".html"));
        if (!pdf && !html)
            renderReportPreview(recording, 1, previewBox);
    }
    if (pdf)
        openReport(base + QStringLiteral(".pdf"));
    if (html)
        openReport(htmlPageFileName(base + QStringLiteral(".html"), 1));
}

void printReportByType(int reportTyp, ReportWriter &report, TQuery &q)
{
    if (const ListReport *listReport = findListReport(reportTyp))
        listReport->print(report, q);
}

QString getEintragName(const QString &item)
{
    // Only the first colon splits: "12:Room:A" has it at index 2, so the text from index 3,
    // "Room:A", is returned.
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    return colon < 0 ? item : item.mid(colon + 1);
}
