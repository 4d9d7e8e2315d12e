#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The demonstration of the client installation: a progress bar that runs
// through once.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    void BitBtn1Click();
    void Timer1Timer();

    QLabel *Image1;
    QPushButton *BitBtn1;
    QProgressBar *ProgressBar1;
    QLabel *Label1;
    QTimer *Timer1;
};
