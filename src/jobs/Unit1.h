#pragma once

#include <QDialog>

// The demonstration of a client desktop with its print sequence.
class TForm1 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
};
