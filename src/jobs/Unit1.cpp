/*
 * Builds an empty dialog of fixed size with its title.
 */
#include "jobs/Unit1.h"

TForm1::TForm1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Windows 2000/XP  (CLIENT)"));
    setFixedSize(640, 460);
}
