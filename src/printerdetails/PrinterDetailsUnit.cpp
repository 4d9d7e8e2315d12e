/*
 * Sets up the dialog's bare shell at a fixed size, 8 pixels beyond the right column (548 + 237)
 * and columnBottom.
 */
#include "printerdetails/PrinterDetailsUnit.h"

#include "widgets/Pictures.h"

TPrinterDetailsForm::TPrinterDetailsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterDetailsForm"));
    setWindowTitle(QStringLiteral("Printer details"));
    setFixedSize(793, 681);
    Pictures::setWindowColour(this, Pictures::silverColour());
}
