#pragma once

#include "platform/ReportWriter.h"

#include <QString>

// Writes the recorded pages as one PDF file, fonts embedded.
void renderReportPdf(const ReportRecording &recording, const QString &fileName);
