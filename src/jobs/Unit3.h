#pragma once

#include <QDialog>

// The demonstration of the client installation.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
};
