/*
 * Puts one page of a recorded report on screen as a fixed-size widget that replays the page at
 * each paint, and swaps that widget into a scroll box.
 */
#include "widgets/ReportPreview.h"

#include "platform/ReportPainter.h"

#include <QPainter>
#include <QScrollArea>
#include <algorithm>

ReportPageView::ReportPageView(ReportPage page, const QSizeF &pageSize, QWidget *parent)
    : QWidget(parent), m_page(std::move(page)), m_pageSize(pageSize)
{
    setObjectName(QStringLiteral("ReportPageView"));
    setFixedSize((pageSize * dotsPerInch).toSize());
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintReportPage(painter, m_page, m_pageSize, dotsPerInch);
}

void renderReportPreview(const ReportRecording &recording, int pageNumber, QScrollArea *scrollBox)
{
    // Must come before the clamp, whose upper bound would fall below its lower one; the box keeps
    // what it showed.
    if (recording.pages.isEmpty())
        return;
    const int index = std::clamp(pageNumber, 1, int(recording.pages.size())) - 1;
    // The scroll box deletes the page it showed before.
    scrollBox->setWidget(new ReportPageView(recording.pages.at(index), recording.pageSize));
}
