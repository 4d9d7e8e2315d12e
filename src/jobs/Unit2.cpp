/*
 * Builds an empty dialog of fixed size without a frame.
 */
#include "jobs/Unit2.h"

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(389, 233);
}
