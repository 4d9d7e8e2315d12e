#include "KontoInfoUnit.h"

#include "Pictures.h"

TKontoInfoForm::TKontoInfoForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("KontoInfoForm"));
    setWindowTitle(QStringLiteral("Konto Info"));
    setFixedSize(330, 288);
    Pictures::setWindowColour(this, Pictures::silverColour());
}
