#include "reports/PreviewUnit.h"

#include "widgets/Pictures.h"

#include <QScrollArea>

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));
    // 522 x 637 with the window frame.
    resize(514, 610);
    Pictures::setWindowColour(this, Pictures::silverColour());

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(8, 8, 497, 593);
}
