#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// The demonstration of a client's print dialog, with a blinking note of what
// the client works with.
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void BitBtn1Click();
    void Timer1Timer();

    QLabel *Image1;
    QLabel *Label1, *Label2;
    QPushButton *BitBtn1;
    QFrame *Panel1;
    QLabel *Label3, *Label4, *Label5;
    QTimer *Timer1;
};
