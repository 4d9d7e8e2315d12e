#pragma once

#include <QDialog>

// The window in which the administrator looks after one printer: its counters,
// the consumable units installed in it and used up, and the catalogue of
// consumable types.
class TPrinterDetailsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPrinterDetailsForm(QWidget *parent = nullptr);
};
