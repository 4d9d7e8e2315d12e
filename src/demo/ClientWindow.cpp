/*
 * Plays a scripted demonstration of printing on top of one painted desktop picture. The
 * constructor creates every label and picture at its final place and hides those that appear
 * later; Button1Click then shows and hides them in turn, with waitPainting between the steps, and
 * closes the dialog. Timer1 runs independently of that and blinks the icon in the taskbar.
 */
#include "demo/ClientWindow.h"

#include "demo/DemoLook.h"
#include "demo/PrintDialogWindow.h"
#include "demo/DemoPictures.h"
#include "widgets/FormBuilder.h"
#include "widgets/ModalWindows.h"
#include "widgets/Pictures.h"
#include "widgets/Waits.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

TForm1::TForm1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Windows 2000/XP  (CLIENT)"));
    setFixedSize(640, 460);
    Form::setDialogFont(this);
    const qreal ratio = devicePixelRatioF();

    Image1 = Form::picture(this, "Image1", Pictures::clientDesktopPicture(ratio), {0, 0});
    Label1 = DemoLook::text(this, "Label1", {100, 8, 420, 20}, QStringLiteral("This is demo by Windows NT4.0 / 2000 / XP"),
                            DemoLook::white, 14);
    Button1 = Form::button(this, "Button1", {100, 300, 150, 30}, QStringLiteral("Print / Drucken"));
    Button1->setIcon(Pictures::nodeIcon(2));

    // The four screens lie on the same spot, so only one may be visible at a time. Index 0 holds
    // the object named ImageSC1 and picture 1.
    for (int i = 0; i < int(ImageSC.size()); ++i) {
        ImageSC[i] = Form::picture(this, QStringLiteral("ImageSC%1").arg(i + 1),
                                   Pictures::analysisScreenPicture(i + 1, ratio), {420, 40});
        ImageSC[i]->hide();
    }
    Label2 = DemoLook::text(this, "Label2", {420, 186, 210, 36},
                            QStringLiteral("OPTIONAL WINDOW! Can analyse in background to!"), DemoLook::warning);
    Label3 = DemoLook::text(this, "Label3", {330, 38, 300, 18},
                            QStringLiteral("See costs for this printjob before you print"), DemoLook::white);
    Image2 = Form::picture(this, "Image2", Pictures::costWindowPicture(ratio), {330, 60});
    Label4 = DemoLook::text(this, "Label4", {330, 236, 300, 36},
                            QStringLiteral("OPTIONAL WINDOW! ONLY by COSTCONTROLL or ROUTING !!!"), DemoLook::warning);
    Label5 = DemoLook::text(this, "Label5", {330, 274, 300, 18}, QStringLiteral("for all installed printers !"),
                            DemoLook::warning);
    for (QWidget *hidden : {Label2, Label3, Label4, Label5, Image2})
        hidden->hide();

    // The client's icon in the notification area of the taskbar.
    Image10 = Form::picture(this, "Image10", Pictures::logoPicture(16, ratio), {548, 438});
    Image10->hide();

    // The timer runs from construction on, not only during the demonstration.
    Timer1 = Form::timer(this, "Timer1", 300);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::Timer1Timer()
{
    Form::toggleShown(Image10);
}

void TForm1::Button1Click()
{
    // Without setPrintDialog the pointer is null and the sequence starts directly. The dialog's
    // result is not looked at, so the sequence also follows a cancelled dialog.
    if (m_printDialog)
        showModal(*m_printDialog);

    waitPainting(500);
    Label2->show();
    for (int i = 0; i < 3; ++i) {
        ImageSC[i]->show();
        waitPainting(500);
        ImageSC[i]->hide();
    }
    // The last screen, with the finished analysis, stays four times as long as the others (2000
    // against 500). It and Label2 must be hidden before the cost labels appear, because both
    // overlap the area of Image2.
    ImageSC[3]->show();
    waitPainting(2000);
    Label2->hide();
    ImageSC[3]->hide();
    waitPainting(1000);

    for (QLabel *costs : {Image2, Label3, Label4, Label5})
        costs->show();
    waitPainting(500);
    waitPainting(6000);
    for (QLabel *costs : {Image2, Label3, Label4, Label5})
        costs->hide();
    waitPainting(500);
    accept();
}
