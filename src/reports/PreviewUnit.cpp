#include "reports/PreviewUnit.h"

#include "widgets/Pictures.h"

#include <QScrollArea>

namespace {

// The window's frame around its client area in the design: 8 pixels across,
// 27 down (borders and title bar). The design's sizes count it.
constexpr QSize frame(8, 27);

} // namespace

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));
    Pictures::setWindowColour(this, Pictures::silverColour());

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->move(8, 8);
    // 522 x 637 with the frame.
    resize(QSize(522, 637) - frame);
    FormResize();
}

void TPreviewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TPreviewForm::FormResize()
{
    const QSize window = size() + frame;
    ScrollBox1->resize(window.width() - 25, window.height() - 43);
}
