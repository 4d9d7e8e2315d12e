#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: product, version and build date, and where to get help.
class TInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TInfoForm(QWidget *parent = nullptr);

    // Closes the box.
    void BitBtn1Click();

    QLabel *Label1;
    QLabel *Label6;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Label2;
    QLabel *Label4; // the version
    QLabel *Label3;
    QLabel *Label5; // the date
    QFrame *Panel1;
    QLabel *Label7; // the contact lines
    QPushButton *BitBtn1;
};
