#pragma once

#include "platform/ReportWriter.h"

#include <QString>

// Writes the recorded pages as HTML files, one per page, each complete in
// itself (its pictures embedded): "Reports/printers.html" gives
// "Reports/printers1.html", "Reports/printers2.html", ... Texts stand where the
// page puts them and are escaped, so whatever a stored name holds shows as text.
// The pages of an earlier, longer rendering to the same name that this one
// does not replace are removed, so the folder holds exactly the pages of the
// last run; other files stay.
void renderReportHtml(const ReportRecording &recording, const QString &fileName);

// The file of page `page` (from 1) of an HTML rendering to `fileName`.
QString htmlPageFileName(const QString &fileName, int page);
