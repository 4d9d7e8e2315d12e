/*
 * Builds an empty, titled dialog whose size cannot be changed.
 */
#include "jobs/Unit4.h"

TForm4::TForm4(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    setFixedSize(790, 540);
}
