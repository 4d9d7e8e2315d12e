#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// The animation of how the system works: a job printed by an application
// passes the client's routing and cost control on its way to the printer, is
// counted into a file that travels over the FTP server to the receiver and
// ends in the database. Once started it repeats every 40 steps.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    static constexpr int lastStep = 40;
    // The top at which the job's file appears; it moves down from there.
    static constexpr int fileTop = 184;
    static constexpr int fileStep = 35;

    void FormShow();
    void BitBtn1Click();
    void Timer1Timer();
    void Timer2Timer();
    // Hides every stage control and puts the file back to its first place.
    void clearAll();

    // The step reached, 0 to 40; kept between showings.
    int animationsSchritt() const { return m_animationsSchritt; }

    QLabel *Image1;
    QPushButton *BitBtn1;
    QLabel *Image2;
    // ImageD1 .. ImageD5, the printing application's five stages.
    std::array<QLabel *, 5> ImageD;
    QLabel *CMYKLabel, *ImageZeiger, *RoutingLabel, *CostContrlLabel, *ImageZeiger2;
    QLabel *ImageDruckerVor, *ImageDruckerNach, *ImageZeigerUnten, *CountingLabel;
    QLabel *Image3, *LabelZAMDatei;
    QLabel *Label1, *Label4;
    QFrame *Panel1, *Panel2, *Panel3;
    QLabel *Image5, *Label3, *Image8, *Image9, *Image4, *Label2, *Image6, *Image7;
    QLabel *Image10, *Label5;
    QTimer *Timer1, *Timer2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void performStep(int step);
    void moveFileDown();
    QList<QWidget *> stageControls() const;

    int m_animationsSchritt = 0;
};
