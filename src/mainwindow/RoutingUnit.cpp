#include "mainwindow/RoutingUnit.h"

#include "widgets/Pictures.h"

TRoutingForm::TRoutingForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("RoutingForm"));
    setWindowTitle(QStringLiteral("Routing"));
    setFixedSize(489, 475);
    Pictures::setWindowColour(this, Pictures::silverColour());
}
