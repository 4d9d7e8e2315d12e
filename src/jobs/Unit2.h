#pragma once

#include <QDialog>

// The demonstration of a client's print dialog.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
};
