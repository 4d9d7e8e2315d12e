/*
 * Replays a recording page by page through paintReportPage() into a PDF writer on a ReportFile's
 * device, and commits that file after the last page.
 */
#include "platform/ReportPdf.h"

#include "platform/ReportFile.h"
#include "platform/ReportPainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int pdfResolution = 1200;

} // namespace

void renderReportPdf(const ReportRecording &recording, const QString &fileName)
{
    ReportFile file(fileName);
    {
        // The block ends the painter and then the writer, so the PDF is written to its end before
        // commit().
        QPdfWriter pdf(&file.device());
        pdf.setPageSize(QPageSize(recording.pageSize, QPageSize::Inch));
        pdf.setPageMargins(QMarginsF());
        pdf.setResolution(pdfResolution);
        QPainter painter(&pdf);
        for (qsizetype i = 0; i < recording.pages.size(); ++i) {
            if (i > 0)
                pdf.newPage();
            paintReportPage(painter, recording.pages.at(i), recording.pageSize, pdfResolution);
        }
    }
    file.commit();
}
