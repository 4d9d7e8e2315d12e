#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTimer;
class TForm2;

// The demonstration of a client desktop: printing shows the print dialog,
// then how the client analyses the job and what it costs on each printer.
class TForm1 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The print dialog that printing shows first.
    void setPrintDialog(TForm2 &printDialog) { m_printDialog = &printDialog; }

    void Button1Click();
    void Timer1Timer();

    QLabel *Image1;
    QPushButton *Button1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    // ImageSC1 .. ImageSC4, the analysis screens.
    std::array<QLabel *, 4> ImageSC;
    QLabel *Image2, *Image10;
    QTimer *Timer1;

private:
    TForm2 *m_printDialog = nullptr;
};
