#pragma once

#include "platform/ReportWriter.h"

#include <QWidget>

class QScrollArea;

// One recorded page on screen at 100 %: its own pictures at their own pixel
// size, on white paper.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double dotsPerInch = ReportWriter::picturePixelsPerInch;

    ReportPageView(ReportPage page, const QSizeF &pageSize, QWidget *parent = nullptr);
    const ReportPage &page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ReportPage m_page;
    QSizeF m_pageSize;
};

// Shows page `pageNumber` (counted from 1, kept within the pages there are) of
// the recording in the scroll box, in place of what it showed before. The
// page stays when the recording goes.
void renderReportPreview(const ReportRecording &recording, int pageNumber, QScrollArea *scrollBox);
