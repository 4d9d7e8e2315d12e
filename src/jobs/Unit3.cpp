/*
 * Builds an empty, frameless dialog whose size cannot be changed.
 */
#include "jobs/Unit3.h"

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(433, 169);
}
